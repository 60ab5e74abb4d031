#include "kit/WeaponFireRule.h"

#include <algorithm>

FireStep StepTrigger(const WeaponStats& stats, const WeaponState& state,
                     const TriggerInput& input) {
    FireStep step{FireAction::None, state};
    WeaponState& s = step.state;

    if (s.reloading) {
        if (input.now < s.reloadEndsAt) return step;
        int moved = std::min(stats.magazineSize - s.ammoInMagazine, s.reserveAmmo);
        s.ammoInMagazine += moved;
        s.reserveAmmo -= moved;
        s.reloading = false;
        step.action = FireAction::FinishReload;
        return step;
    }

    bool roomToLoad = !stats.melee && s.ammoInMagazine < stats.magazineSize && s.reserveAmmo > 0;
    if (roomToLoad && (input.reloadPressed || s.ammoInMagazine <= 0)) {
        s.reloading = true;
        s.reloadEndsAt = input.now + stats.reloadTime;
        step.action = FireAction::StartReload;
        return step;
    }

    bool wantsToFire = stats.automatic ? input.held : input.pressed;
    // The interval is a float in the catalogue; without the slack a shot due exactly on a frame
    // boundary slips a whole frame and a held trigger falls behind the weapon's rate.
    constexpr double kTimeSlack = 1e-6;
    bool intervalPassed = input.now + kTimeSlack >= s.lastShotTime + stats.fireInterval;
    if (!wantsToFire || input.now < s.readyAt || !intervalPassed) return step;
    if (!stats.melee && s.ammoInMagazine <= 0) {
        if (!input.pressed) return step;
        // Paced like shots, so a trigger pulled every frame clicks at the weapon's rate.
        s.lastShotTime = input.now;
        step.action = FireAction::DryFire;
        return step;
    }
    if (!stats.melee) --s.ammoInMagazine;
    s.lastShotTime = input.now;
    step.action = FireAction::Fire;
    return step;
}
