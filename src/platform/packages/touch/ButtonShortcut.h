#pragma once

#include <string>

#include "platform/runtime/Component.h"

class TouchInput;

// Presses the Button on its own object when a named input goes down: a key or pad button for an
// on-screen button (G for the HUD's grenade button), so the shortcut does exactly what a tap
// would. Like a tap, it presses only a button a player could tap now: active, interactable and
// not covered at its centre by anything drawn over it (a pause screen).
class ButtonShortcut : public Component {
public:
    // A Button input ("Grenade").
    std::string buttonName;

    // Finds the touch-controls service, so a faulty name shows in the log when the scene starts.
    void Start() override;
    // Presses the button in the frame the input goes down.
    void Update() override;

private:
    TouchInput* input = nullptr;
};
