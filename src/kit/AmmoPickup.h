#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/UiEvent.h"

class Transform;

// Rounds lying about — the gun a fallen soldier dropped: the player walking within reach takes
// them into the reserve of the weapon in hand, and the pick-up is gone. A blade in hand takes
// nothing and leaves it lying.
class AmmoPickup : public Component {
public:
    int rounds = 30;
    // Metres from the player's body.
    float reach = 1.6f;
    // Called once, when the rounds are taken (bindings set by the scene).
    UiEvent<> onPickedUp;

    void Update() override;

private:
    Ref<Transform> player;
};
