/*
 * Turns the shot impacts reported by CombatFeedback into short-lived bits held in a fixed pool.
 * Update spawns bits for the impact numbers it has not seen yet, then rebuilds the drawable list
 * from nothing. Each position is computed from the birth values and the clock instead of being
 * stepped, so the frame rate does not bend the arc.
 */
#include "desktop/ImpactParticles.h"

#include <algorithm>
#include <random>

#include "desktop/RenderMath.h"
#include "kit/CombatFeedback.h"

namespace {

struct Kind {
    int count;
    // Metres per second out of the surface, and scattered across it.
    float speed, scatter;
    float size, gravity;
    double life;
    glm::vec4 color;
    float emission;
};

Kind KindOf(ImpactSurface surface) {
    switch (surface) {
        case ImpactSurface::Flesh:
            return {7, 1.6f, 1.4f, 0.08f, 9.8f, 0.45, {0.55f, 0.03f, 0.03f, 1}, 0};
        case ImpactSurface::Metal:
            return {8, 4.5f, 3.0f, 0.045f, 9.8f, 0.22, {1.0f, 0.85f, 0.4f, 1}, 1.5f};
        case ImpactSurface::Ground:
            break;
    }
    return {6, 0.9f, 0.8f, 0.16f, 2.5f, 0.6, {0.55f, 0.5f, 0.43f, 0.85f}, 0};
}

}  // namespace

void ImpactParticles::Update(const CombatFeedback& feedback, double now) {
    if (now < lastNow || feedback.impactCount() < seen) {
        pool = {};
        seen = 0;
    }
    lastNow = now;
    // Only the newest are still in the feedback's ring.
    uint64_t count = feedback.impactCount();
    // Numbers that have left the ring are skipped: were its capacity 32, with seen at 10 and count
    // at 100, spawning would resume at 68.
    seen = std::max(seen, count > CombatFeedback::kImpactCapacity
                              ? count - CombatFeedback::kImpactCapacity
                              : uint64_t(0));
    for (; seen < count; ++seen) Spawn(feedback.impact(seen), seen);

    bits_.clear();
    for (Particle& p : pool) {
        double age = now - p.born;
        // A life of 0 marks a free slot, which is what alive() tests; checking it here also keeps
        // the division below from dividing by zero.
        if (p.life <= 0 || age > p.life) {
            p.life = 0;
            continue;
        }
        auto t = float(age);
        // Runs from 1 at birth to 0 at the end. Halfway through, a bit has 0.8 of its starting
        // size and half its alpha.
        float left = 1 - float(age / p.life);
        glm::vec3 at = p.origin + p.velocity * t + glm::vec3(0, -0.5f * p.gravity * t * t, 0);
        bits_.push_back({at,
                         p.size * (0.6f + 0.4f * left),
                         {p.color.r, p.color.g, p.color.b, p.color.a * left},
                         p.emission});
    }
}

size_t ImpactParticles::alive() const {
    return size_t(
        std::count_if(pool.begin(), pool.end(), [](const Particle& p) { return p.life > 0; }));
}

void ImpactParticles::Spawn(const ShotImpact& impact, uint64_t number) {
    Kind kind = KindOf(impact.surface);
    std::minstd_rand scatter(uint32_t(number * 2654435761u + 1));
    std::uniform_real_distribution<float> unit(-1, 1);
    // The tiny upward nudge makes a zero normal point straight up instead of normalizing to NaN.
    glm::vec3 normal = glm::normalize(ToGlm(impact.normal) + glm::vec3(0, 1e-4f, 0));
    // A hair off the surface, so the first frame of a bit is not buried in the wall.
    glm::vec3 origin = ToGlm(impact.point) + normal * 0.02f;
    for (int i = 0; i < kind.count; ++i) {
        glm::vec3 across(unit(scatter), unit(scatter), unit(scatter));
        // Takes out the part along the normal, leaving scatter within the surface only.
        across -= normal * glm::dot(across, normal);
        // Between half and all of the kind's speed: 2.25 to 4.5 for metal.
        float out = kind.speed * (0.5f + 0.5f * (unit(scatter) + 1) * 0.5f);
        Particle& p = pool[next];
        next = (next + 1) % kCapacity;
        // Born at the impact's own time, not at this Update, so a bit spawned late starts partway
        // along its arc.
        p = Particle{origin,        normal * out + across * kind.scatter,
                     kind.color,    kind.size * (0.7f + 0.3f * unit(scatter)),
                     kind.emission, kind.gravity,
                     impact.time,   kind.life * (0.8 + 0.2 * double(unit(scatter)))};
    }
}
