#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

class Animator;

// Slides a HUD piece in from `offset` while the animator's bool `parameter` is set, and back
// out while it is clear: the dialogue box and the objective banner come and go this way. It
// runs on real time, so a card that stops the game does not freeze a box halfway.
class UiSlideIn : public Component {
public:
    Ref<Animator> animator;
    std::string parameter;
    // Where the piece rests when out, reference pixels from where the scene placed it.
    Vector2 offset{0, 90};
    // Real seconds for the whole way.
    float seconds = 0.25f;

    void Awake() override;
    // Starts from the out position each time the piece is shown.
    void OnEnable() override;
    void Update() override;

private:
    Vector2 home;
};
