#pragma once

#include <string>

#include "platform/ui/UiControl.h"

class TouchInput;

// The on-screen movement stick: a finger's offset from the centre of its rect sets two axes,
// reaching ±1 at `radius` and held inside the unit circle; lifting the finger centres it.
class TouchStick : public UiControl {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    // Reference pixels from the centre to full deflection; 0 or less: half the rect's smaller side.
    float radius = 0;

    // The deflection now, each −1–1 and inside the unit circle: where the knob is drawn.
    Vector2 knob() const { return knob_; }

    // Finds the touch-controls service, so a faulty name shows in the log when the scene starts.
    void Start() override;

protected:
    void OnPress(Vector2 point) override;
    void OnDrag(Vector2 point) override;
    void OnRelease(Vector2 point, bool over) override;

private:
    void Deflect(Vector2 knob);

    // Looked up on first use: a tap may come before the first frame has started the control.
    TouchInput* Input();

    TouchInput* input = nullptr;
    bool lookedUp = false;
    Vector2 knob_;
};
