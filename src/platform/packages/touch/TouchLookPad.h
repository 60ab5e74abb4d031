#pragma once

#include <string>

#include "platform/ui/UiControl.h"

class TouchInput;

// The look pad: an area of the screen where dragging a finger turns the view. Each frame's
// drag adds to two look inputs for that frame only, like mouse movement.
class TouchLookPad : public UiControl {
public:
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    // Look units per reference pixel dragged: the mouse's rate per pixel by default, so both
    // turn the view alike.
    float sensitivity = 0.1f;

    // Finds the touch-controls service, so a faulty name shows in the log when the scene starts.
    void Start() override;

protected:
    void OnPress(Vector2 point) override { last = point; }
    void OnDrag(Vector2 point) override;

private:
    // Looked up on first use: a tap may come before the first frame has started the control.
    TouchInput* Input();

    TouchInput* input = nullptr;
    bool lookedUp = false;
    Vector2 last;
};
