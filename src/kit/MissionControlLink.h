#pragma once

#include "platform/runtime/Component.h"

// Layer crossing: the kit's input and weapon controllers read the mission controller's grenade
// request and fire mode, but the mission controller lives above the kit. It derives from this
// link, so `GameplayManager.grenade` and `GameplayManager.fireType` are these very fields, and
// the kit finds it with GetComponent<MissionControlLink>() on the object tagged "GameUI".
class MissionControlLink : public Component {
public:
    // A grenade-throw request from the HUD button: the input controller reads it every frame,
    // turns it into one throw request and clears it.
    bool grenade = false;
    // The fire mode: 1 automatic (the weapon fires by itself when its aim ray meets "Metal",
    // "Flesh" or "HitBox"), 2 manual, 0 before the first switch.
    int fireType = 0;
};
