#pragma once

#include <string>

#include "platform/ui/UiControl.h"

class TouchInput;

// An on-screen button that holds a named input while a finger is on it: the HUD's fire, zoom
// and grenade buttons. A press shorter than a frame still shows the input held for one frame.
class TouchButton : public UiControl {
public:
    // A Button input ("Fire").
    std::string buttonName;

    // Finds the touch-controls service, so a faulty name shows in the log when the scene starts.
    void Start() override;

protected:
    void OnPress(Vector2 point) override;
    // Lets go wherever the finger lifts: sliding off a fire button stops the fire.
    void OnRelease(Vector2 point, bool over) override;

private:
    // Looked up on first use: a tap may come before the first frame has started the control.
    TouchInput* Input();

    TouchInput* input = nullptr;
    bool lookedUp = false;
};
