// Sight, hearing and the choice of target of `AI`.

#include <cmath>

#include "Scripts/AI/AI.h"
#include "kit/NpcDirectory.h"
#include "kit/PlayerMotor.h"
#include "kit/WeaponController.h"
#include "kit/WeaponInventory.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Runtime.h"

namespace {

// Heard gunfire and a heard attack keep a target pursued this long; so does a sighting.
constexpr float kPursuit = 6;
// Seconds a shot stays audible, and seconds after a drop during which nothing is heard.
constexpr float kShotHeard = 2;
constexpr float kDropMasksShots = 2.5f;
// Below this dot product of the facing and the direction to the player, the player is behind
// (about 117 degrees off the facing).
constexpr float kBehindDot = -0.45f;
// Within this distance, or with less lean than this, the player is looked at as a body.
constexpr float kLeanNear = 2;
constexpr float kLeanMin = 0.1f;

bool PartOf(const Collider& collider, const Transform* object) {
    return object && collider.transform().IsChildOf(*object);
}

}  // namespace

void AI::CanSeeTarget() {
    float now = Now();
    // 1. The grace second after reaching the navmesh.
    if (now < spawnTime + 1) return;

    // 2. A target that is gone, or a character whose behaviour stopped (it died).
    AI* other = TargetAIComponent.get();
    if ((other && !other->enabled()) || (target && !target->gameObject().activeInHierarchy())) {
        target = nullptr;
        TargetAIComponent = nullptr;
        targetVisible = false;
        heardTarget = false;
        return;
    }

    // 3. The player: gunfire, the hunt, leaning out from cover.
    PlayerMotor* motor = FPSWalker.get();
    CapsuleCollider* capsule = motor ? motor->capsule.get() : nullptr;
    Transform* lean = LeanPoint();
    if ((factionNum != 1 || playerAttacked) && capsule && playerTransform) {
        Vector3 bodyPoint = playerTransform->position() + upVec * PlayerEyeHeight();
        float d = Distance(Eye(), bodyPoint);
        WeaponInventory* weapons = PlayerWeaponsComponent.get();
        WeaponController* weapon = weapons ? weapons->currentWeapon() : nullptr;
        if (!heardPlayer && !huntPlayer && now > motor->dropTime + kDropMasksShots &&
            d < listenRange && TargetIsPlayerOrNone() && weapon) {
            WeaponBehaviorComponent = weapon;
            if (now < weapon->shootStartTime + kShotHeard && !weapon->silentShots) {
                if (TargetIsLeanPoint()) {
                    targetEyeHeight = 0;
                    target = lean;
                    pursueTarget = true;
                } else {
                    targetEyeHeight = PlayerEyeHeight();
                    target = playerTransform;
                }
                timeout = now + kPursuit;
                heardPlayer = true;
                return;
            }
        }
        if (huntPlayer) {
            targetEyeHeight = PlayerEyeHeight();
            target = playerTransform;
        }
        if (d < attackRangeAmt) {
            float leanAmount = std::fabs(motor->leanAmt);
            if (d > kLeanNear && leanAmount > kLeanMin && TargetIsPlayer() && lean &&
                (now < attackedTime + kPursuit || heardPlayer)) {
                targetEyeHeight = 0;
                target = lean;
            }
            if ((d < kLeanNear || leanAmount < kLeanMin) && TargetIsLeanPoint()) {
                targetEyeHeight = PlayerEyeHeight();
                target = playerTransform;
            }
        }
    }

    // 4. The sight ray, at most one per pass.
    other = TargetAIComponent.get();
    Transform* looked = target.get();
    if (!looked || !(TargetIsPlayer() || TargetIsLeanPoint() || (other && other->enabled()))) {
        targetVisible = false;
        return;
    }
    Vector3 eye = Eye();
    targetPos = looked->position() + looked->up() * targetEyeHeight;
    targetDistance = Distance(eye, targetPos);
    targetDirection =
        targetDistance > 0.00001f ? (targetPos - eye) / targetDistance : Vector3::zero();
    if (targetDistance > attackRangeAmt) {
        sightBlocked = true;
        targetVisible = false;
        return;
    }
    // The character's own colliders are left out by the cast; the rest are examined in the
    // order it returns them.
    auto* physics = runtime().GetService<Physics>();
    hits = physics ? physics->RaycastAll(eye, targetDirection, targetDistance, searchMask,
                                         &gameObject())
                   : std::vector<RaycastHit>{};
    sightBlocked = false;

    if (!huntPlayer && timeout < now && now > attackedTime + kPursuit && TargetIsPlayer() &&
        !heardPlayer && !(motor && motor->sprintActive) &&
        Dot(targetDirection, transform().forward()) < kBehindDot) {
        sightBlocked = true;
        playerIsBehind = true;
        targetVisible = false;
        return;
    }
    playerIsBehind = false;

    bool blocked = false;
    Collider* leanCollider = motor ? motor->leanCol.get() : nullptr;
    for (const RaycastHit& hit : hits) {
        const Collider& collider = *hit.collider;
        bool ofTarget = PartOf(collider, looked);
        if (!ofTarget && !PartOf(collider, &transform())) {
            blocked = true;
            break;
        }
        // A friend never shoots through the player to reach its target.
        if (!playerAttacked && factionNum == 1 &&
            (&collider == capsule || &collider == leanCollider)) {
            blocked = true;
            break;
        }
        if (ofTarget) break;
    }
    if (!blocked) {
        pursueTarget = TargetIsLeanPoint();
        targetVisible = true;
        return;
    }

    sightBlocked = true;
    if (other && !huntPlayer && other->attackTime > now &&
        Distance(transform().position(), other->transform().position()) < listenRange) {
        timeout = now + kPursuit;
        heardTarget = true;
    }
    targetVisible = false;
}

void AI::ApplyClosestTarget() {
    NpcDirectory* directory = NPCRegistryComponent.get();
    if (!directory) return;
    PlayerMotor* motor = FPSWalker.get();
    NpcSearchPlayer player;
    if (playerTransform) {
        player.position = playerTransform->position();
        player.crouched = motor && motor->crouched;
        player.prone = motor && motor->prone;
    }
    NpcSearchResult found =
        directory->FindClosestTarget(*this, transform().position(), attackRangeAmt, factionNum,
                                     playerTransform ? &player : nullptr);
    if (found.kind == NpcSearchResult::Kind::Player) {
        target = playerTransform;
        TargetAIComponent = nullptr;
        targetEyeHeight = PlayerEyeHeight();
    } else if (auto* character = dynamic_cast<AI*>(found.npc)) {
        TargetAIComponent = character;
        targetEyeHeight = character->eyeHeight;
        target = &character->transform();
        lastVisibleTargetPosition = target->position() + target->up() * targetEyeHeight;
    }
}

void AI::SearchTarget(Vector3 /*position*/) {
    if (!attackFinished) return;
    AI* other = TargetAIComponent.get();
    if (!TargetIsPlayer() && !TargetIsLeanPoint() && (!other || !other->enabled())) {
        timeout = 0;
        damaged = false;
        return;
    }
    if (huntPlayer || !target) return;
    speedAmt = runSpeed;
    TravelToPoint(target->position());
}
