#pragma once

#include "platform/runtime/Component.h"

// Layer crossing: the player's weapon asks the mission's damage-number popup (`DamageTextPopup`,
// above the kit) for a number after a shot that meets "Metal", "Flesh" or "HitBox". The popup
// derives from this link, so these are its own fields, and a WeaponController holds it in its
// `DamageTextPopupManager` field.
class DamagePopupLink : public Component {
public:
    // Popups are wanted at all.
    bool showDamagePopUp = false;
    // Seconds of scaled time a weapon waits after one popup before it asks for the next.
    float DelayInTexts = 0.1f;

    // Shows one floating number now.
    virtual void ShowDamagePopUp() = 0;
};
