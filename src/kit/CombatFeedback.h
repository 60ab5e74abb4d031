#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Service.h"

class FirstPersonPlayer;

// What a shot met, for the sparks, dust or blood the front end shows where it landed.
enum class ImpactSurface { Ground, Metal, Flesh };

// The surface of what carries `tag`: "Flesh" and "HitBox" bleed, "Metal" sparks, the rest
// (level geometry, props) throws up dust.
ImpactSurface SurfaceOfTag(const std::string& tag);

struct ShotImpact {
    Vector3 point;
    // Unit, facing the shooter.
    Vector3 normal;
    ImpactSurface surface = ImpactSurface::Ground;
    // Scaled seconds.
    double time = 0;
};

// A shot of the player's that hurt a character: the crosshair's hit marker.
struct HitConfirm {
    // Scaled seconds; very early before the first.
    double time = -1e9;
    // Through a hit box that multiplies damage (the head).
    bool head = false;
    // The hit that took the character's last hit points.
    bool kill = false;
};

// A hit the player took: the red flash and the arrow towards where it came from.
struct PlayerWound {
    // Scaled seconds; very early before the first.
    double time = -1e9;
    // World metres.
    Vector3 attackerPosition;
    float damage = 0;
};

// The mission's recent combat as the player should see it: where the player's shots landed,
// whether they hurt someone, and where the player was hurt from. The weapons and the player body
// report here; the front end draws from it and never writes. A new scene starts it empty.
// (The player body registers itself when it starts.)
class CombatFeedback : public Service {
public:
    // The impacts kept; an older one is forgotten as a new one comes.
    static constexpr size_t kImpactCapacity = 64;

    // The scene's player body, from its start: the hit points the low-health warning reads.
    Ref<FirstPersonPlayer> player;

    void ReportImpact(const ShotImpact& impact);
    void ReportHit(const HitConfirm& hit) { lastHit_ = hit; }
    void ReportWound(const PlayerWound& wound) { lastWound_ = wound; }

    // Impacts reported since the scene started; the newest has number impactCount() − 1.
    uint64_t impactCount() const { return impactCount_; }
    // Impact number `n`, which must be one of the last kImpactCapacity reported.
    const ShotImpact& impact(uint64_t n) const { return impacts[n % kImpactCapacity]; }
    const HitConfirm& lastHit() const { return lastHit_; }
    const PlayerWound& lastWound() const { return lastWound_; }

    void OnSceneUnloaded(Runtime&) override;

private:
    std::array<ShotImpact, kImpactCapacity> impacts{};
    uint64_t impactCount_ = 0;
    HitConfirm lastHit_;
    PlayerWound lastWound_;
};
