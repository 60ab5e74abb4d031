#pragma once

#include <string>

#include "platform/runtime/Component.h"

// A hint's text in the words of the controls the player is using: it sits beside the hint's
// Text and rewrites it every frame from the device last used (see TouchInput::deviceInUse).
class ControlHint : public Component {
public:
    std::string keysText;
    std::string padText;
    std::string touchText;

    // Written as soon as the hint shows, and again every frame.
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
};
