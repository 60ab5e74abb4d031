/*
 * Burns a timed fuse, then sets off the blast, sound and effect where the grenade lies and
 * destroys its object.
 */
#include "kit/Grenade.h"

#include "kit/ClipAtPoint.h"
#include "platform/runtime/Runtime.h"

void Grenade::Start() {
    StartRoutine(Fuse());
}

TimedRoutine Grenade::Fuse() {
    co_await WaitForSeconds{fuseTime};
    Explode();
}

void Grenade::Explode() {
    if (exploded_) return;
    // Set before Detonate, so a second call during or after the blast does nothing.
    exploded_ = true;
    Vector3 centre = transform().position();
    Detonate(runtime(), centre, explosion, thrower.get(), thrownByPlayer);
    PlayClipAtPoint(runtime(), explosionSound, centre);
    if (explosionEffect) runtime().Instantiate(explosionEffect, centre, Quaternion::identity());
    runtime().Destroy(gameObject());
}
