#pragma once

#include "platform/runtime/Component.h"

// A pop-up that drifts up the screen and goes. It runs on real time: the cash pop-up comes
// with the win screen, when the game's time stands still.
class FloatingPopup : public Component {
public:
    // Reference pixels per second, upwards.
    float riseSpeed = 60;
    // Real seconds before it is destroyed.
    float lifetime = 1.2f;

    void Update() override;

private:
    float age = 0;
};
