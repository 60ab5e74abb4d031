/*
 * Fire lets a request through only when the weapon is idle, takes the first shot itself and hands
 * the rest of the burst to a routine. Shoot does the work for both: it spends a round, casts one
 * ray from the eyes and delivers the hit. The reloading_ and bursting flags hold off new requests,
 * so OnDisable has to clear them when the routines stop.
 */
#include "kit/NpcWeapon.h"

#include <algorithm>

#include "kit/HitDelivery.h"
#include "kit/NpcLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Runtime.h"

void NpcWeapon::Awake() {
    auto& source = gameObject().AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 1;
    source.maxDistance = 60;
    voice = &source;
}

void NpcWeapon::Start() {
    ammo_ = magazineSize;
}

void NpcWeapon::OnDisable() {
    // Its routines end with it; a reload cut short must not leave the gun jammed.
    bursting = false;
    if (reloading_) {
        reloading_ = false;
        ammo_ = magazineSize;
    }
}

void NpcWeapon::Fire() {
    if (reloading_ || bursting || time().time < lastShotTime + fireInterval) return;
    if (!link) link = gameObject().GetComponent<NpcLink>();
    if (!link) {
        if (!reportedNoLink)
            log().Line("NpcWeapon on \"" + gameObject().name +
                       "\": no AI to aim it, it cannot fire");
        reportedNoLink = true;
        return;
    }
    if (!Shoot() || melee) return;
    // With burstShots 3 and randomExtraShots 2 a burst has 3 to 5 shots; one is already fired, so
    // the routine gets 2 to 4.
    int shots = std::max(burstShots, 1) + random().Range(0, std::max(randomExtraShots, 0) + 1);
    if (shots > 1) StartRoutine(Burst(shots - 1));
}

TimedRoutine NpcWeapon::Burst(int shots) {
    bursting = true;
    for (; shots > 0; --shots) {
        co_await WaitForSeconds{fireInterval};
        // Tested afresh after each wait, since by then the character or its target may be gone or
        // a reload begun.
        if (reloading_ || !link || !link->HasLiveTarget() || !Shoot()) break;
    }
    bursting = false;
}

TimedRoutine NpcWeapon::Reload() {
    reloading_ = true;
    if (voice && reloadSound) voice->PlayOneShot(reloadSound, fireVolume);
    co_await WaitForSeconds{reloadTime};
    ammo_ = magazineSize;
    reloading_ = false;
}

// Uses link without testing it, so a caller must have checked it first, as Fire and Burst do.
bool NpcWeapon::Shoot() {
    if (!melee && magazineSize > 0 && ammo_ <= 0) {
        StartRoutine(Reload());
        return false;
    }
    lastShotTime = time().time;
    if (!melee && magazineSize > 0) --ammo_;
    if (voice && fireSound) voice->PlayOneShot(fireSound, fireVolume);

    Vector3 eye = transform().position() + Vector3::up() * link->eyeHeight;
    Vector3 aim = (link->lastVisibleTargetPosition - eye).normalized();
    if (!melee) aim = StrayDirection(aim, inaccuracy, random());

    RaycastHit hit;
    auto* physics = runtime().GetService<Physics>();
    float reach = melee ? meleeRange : range;
    if (physics && aim != Vector3::zero() &&
        physics->Raycast(eye, aim, reach, &hit, layerMask, &gameObject())) {
        DeliverHit(*hit.collider, Hit{damage, aim, eye, &gameObject(), false, false, force});
    }
    // The last round starts the reload at once, not at the next request; the shot still counts as
    // fired.
    if (!melee && magazineSize > 0 && ammo_ <= 0) StartRoutine(Reload());
    return true;
}
