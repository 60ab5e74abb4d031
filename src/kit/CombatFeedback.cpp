/*
 * Sorts object tags into impact surfaces and keeps the latest shot impacts in a ring buffer.
 */
#include "kit/CombatFeedback.h"

#include <string>

#include "platform/runtime/Tags.h"

ImpactSurface SurfaceOfTag(const std::string& tag) {
    if (tag == Tags::Flesh || tag == Tags::HitBox) return ImpactSurface::Flesh;
    if (tag == Tags::Metal) return ImpactSurface::Metal;
    return ImpactSurface::Ground;
}

void CombatFeedback::ReportImpact(const ShotImpact& impact) {
    // Once 64 are stored the oldest is overwritten: impact 64 lands in slot 0.
    impacts[impactCount_ % kImpactCapacity] = impact;
    ++impactCount_;
}

void CombatFeedback::OnSceneUnloaded(Runtime&) {
    player = nullptr;
    impactCount_ = 0;
    lastHit_ = {};
    lastWound_ = {};
}
