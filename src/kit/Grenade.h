#pragma once

#include "kit/Explosion.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Template.h"

struct AudioClip;

// A thrown grenade: its object is a small rigid body that bounces where it was thrown, and it
// blows up when its fuse has burnt down, hurting everyone in reach (see Detonate) and vanishing.
class Grenade : public Component {
public:
    // Seconds of scaled time from the moment it starts (the throw) to the blast.
    float fuseTime = 3;
    Explosion explosion;
    // Heard at the blast; null: silent. Not owned.
    const AudioClip* explosionSound = nullptr;
    // Optional: the flash and smoke left at the blast; it removes itself.
    Template explosionEffect;
    // Who threw it, for the characters it hits; optional.
    Ref<SceneObject> thrower;
    bool thrownByPlayer = true;

    bool exploded() const { return exploded_; }
    // Blows up now, if it has not already; the grenade's object goes at the end of the frame.
    void Explode();

    // Lights the fuse.
    void Start() override;

private:
    TimedRoutine Fuse();
    bool exploded_ = false;
};
