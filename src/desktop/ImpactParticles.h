#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

class CombatFeedback;

// Short-lived bits thrown up where the player's shots land: red drops on flesh, grey-brown dust
// on walls and ground, bright sparks on metal. Each follows a fixed arc from its birth, so it is
// a function of scaled time and costs nothing while the game is paused.
//
// The pool is bounded: at kCapacity bits alive the newest replace the oldest, however fast the
// guns fire. Nothing here touches the game's random draws: each impact's scatter comes from its
// own number.
class ImpactParticles {
public:
    static constexpr size_t kCapacity = 192;

    struct Bit {
        glm::vec3 position;
        // Metres across.
        float size;
        glm::vec4 color;
        // 0–1: sparks glow, dust and blood do not.
        float emission;
    };

    // Spawns the bits of every impact reported since the last call, then drops the bits whose
    // time is up. `now` is scaled seconds; a clock that went back (a new scene) starts afresh.
    void Update(const CombatFeedback& feedback, double now);
    // The bits alive at the last Update, where they are then.
    const std::vector<Bit>& bits() const { return bits_; }
    // Alive in the pool: at most kCapacity.
    size_t alive() const;

private:
    struct Particle {
        glm::vec3 origin, velocity;
        glm::vec4 color;
        float size = 0, emission = 0, gravity = 0;
        double born = 0, life = 0;
    };
    void Spawn(const struct ShotImpact& impact, uint64_t number);

    std::array<Particle, kCapacity> pool{};
    size_t next = 0;
    uint64_t seen = 0;
    double lastNow = 0;
    std::vector<Bit> bits_;
};
