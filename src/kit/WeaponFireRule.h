#pragma once

#include "kit/WeaponStats.h"

// A weapon's ammunition and timing between frames.
struct WeaponState {
    int ammoInMagazine = 0;
    int reserveAmmo = 0;
    bool reloading = false;
    // Scaled seconds: when the reload under way is done.
    double reloadEndsAt = 0;
    // Scaled seconds: the last shot, blow or click (a very early time before the first).
    double lastShotTime = -1e9;
    // Scaled seconds: the weapon is drawn and ready from then on.
    double readyAt = 0;
};

// The controls that matter to the trigger this frame.
struct TriggerInput {
    bool held = false;
    bool pressed = false;  // went down this frame
    bool reloadPressed = false;
    // Scaled seconds.
    double now = 0;
};

enum class FireAction {
    None,
    Fire,     // a shot (magazine one round lighter) or a blow
    DryFire,  // the trigger was pressed on an empty weapon with nothing to reload: a click,
              // paced by fireInterval like a shot
    StartReload,
    FinishReload,  // the magazine was topped up from the reserve
};

struct FireStep {
    FireAction action = FireAction::None;
    WeaponState state;
};

// One frame of the trigger, in this order:
//   1. a reload under way finishes once its time is up (nothing else happens that frame) and
//      until then the trigger does nothing;
//   2. a reload starts when asked for, or by itself when the magazine is empty, if the magazine
//      has room and the reserve has rounds (never for a blade);
//   3. the trigger fires — held for an automatic weapon, pressed for the others — once the
//      weapon is ready and fireInterval has passed since the last shot; a gun with an empty
//      magazine and no reserve clicks instead, on the press only.
FireStep StepTrigger(const WeaponStats& stats, const WeaponState& state, const TriggerInput& input);
