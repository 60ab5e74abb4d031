#pragma once

#include <array>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class SceneObject;

// Shows one of four weapon models by the stored "Rifle": 1, 2, 6 and 7 pick models 0–3; any
// other value leaves the models as they are. Nothing in the game stores "Rifle", so in play the
// models keep the look the scene gave them.
class WeaponSelection : public Component {
public:
    std::array<Ref<SceneObject>, 4> weapons;

    void Update() override;
};
