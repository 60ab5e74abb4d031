// The idle behaviours of `AI` (patrol, stand watch, follow), travel, turning, the model's yaw
// and footsteps.

#include "Scripts/AI/AI.h"
#include "kit/PlayerMotor.h"
#include "kit/WaypointRoute.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Runtime.h"

namespace {

// Hit in the last few seconds, a character looks six times as far.
constexpr float kHurtLooksFarFor = 6;
constexpr float kHurtRangeFactor = 6;
// A follower that had to run keeps running this long before it walks.
constexpr float kKeepRunning = 2;
// The model turns towards its standing or moving yaw at this many degrees per second.
constexpr float kModelTurnRate = 180;
// Seconds between two passes of the patrol and watch loops, so a new order or hunt can wait about
// this long before it is acted on, and longer while an attack is awaited.
constexpr float kPass = 0.3f;

}  // namespace

// ---- Shared rules of the idle behaviours
// ----------------------------------------------------------

void AI::RangeRule() {
    // Worked out afresh from attackRange on each call, so the factor cannot pile up: a range of 20
    // becomes 120 until 6 s after attackedTime, then drops back to 20.
    attackRangeAmt =
        Now() < attackedTime + kHurtLooksFarFor ? kHurtRangeFactor * attackRange : attackRange;
}

// Once, so the player can walk through friends and push past enemies without snagging.
void AI::CollisionRule() {
    // Leaving early keeps collisionState false, so later passes try again until the player is
    // active and both its capsule and the physics service exist.
    if (collisionState || !playerObj || !playerObj->activeInHierarchy()) return;
    PlayerMotor* motor = FPSWalker.get();
    CapsuleCollider* capsule = motor ? motor->capsule.get() : nullptr;
    auto* physics = runtime().GetService<Physics>();
    if (!capsule || !physics) return;
    for (const Ref<Collider>& collider : colliders) {
        if (collider) physics->IgnoreCollision(*collider, *capsule);
    }
    collisionState = true;
}

void AI::Stop() {
    speedAmt = 0;
    if (agent) agent->isStopped = true;
    SetSpeed(0);
    // The animation state is reset only when no attack is unfinished and attackTime has passed;
    // otherwise stopping would cut into an attack's animation.
    if (attackFinished && attackTime < Now()) {
        if (Animator* animator = AnimatorComponent.get()) animator->SetInteger("AnimState", 0);
    }
}

void AI::Follow() {
    if (!playerTransform) return;
    float now = Now();
    float dp = Distance(transform().position(), playerTransform->position());
    if (dp <= pickNextDestDist) {
        Stop();
        return;
    }
    // Two thresholds keep the pace from flickering. With a pickNextDestDist of 2 it stops within
    // 2, runs beyond 4, and in between leaves speedAmt alone until 2 s after it last had to run.
    if (dp > 2 * pickNextDestDist) {
        speedAmt = runSpeed;
        lastRunTime = now;
    } else if (now > lastRunTime + kKeepRunning) {
        speedAmt = walkSpeed;
    }
    TravelToPoint(playerTransform->position());
}

// One look around, shared by patrol and watch. The range is set first because CanSeeTarget
// measures against it. A coroutine has no plain return value here, so the answer goes through the
// pointer, which must stay valid until the routine ends; the callers pass a local and wait.
TimedRoutine AI::LookOut(bool* attacked, std::string_view backReason) {
    RangeRule();
    CollisionRule();
    CanSeeTarget();
    *attacked = (target && targetVisible) || heardPlayer || heardTarget;
    if (!*attacked) {
        // Searched only when there is nothing to attack, so a target being fought is not swapped.
        // Whatever is found here gets its sight check on the next pass.
        ApplyClosestTarget();
        co_return;
    }
    Note(AIBehaviour::Attacking, targetVisible ? "saw its target" : "heard its target");
    attackRoutine = StartRoutine(AttackTarget());
    // The caller waits on this routine, so its patrol or watch stands still for the whole attack
    // and does not steer the agent against it.
    co_await attackRoutine;
    Note(idleBehaviour, backReason);
}

// ---- Patrol and stand watch
// -------------------------------------------------------------------------

TimedRoutine AI::Patrol() {
    while (true) {
        // 1–2.
        if (huntPlayer) {
            // SpawnNPC takes over and this routine ends at once, so the two never steer the
            // character together.
            StartRoutine(SpawnNPC());
            co_return;
        }
        WaypointRoute* route = waypointGroup.get();
        if (!curWayPoint || !route) {
            StartIdle(AIBehaviour::StandingWatch, "no route to walk");
            co_return;
        }

        // 3–4. Where it is heading, and what to do on arrival.
        Vector3 wp = curWayPoint->position();
        int n = route->IndexOf(curWayPoint.get());
        int count = int(route->wayPoints.size());
        float d = Distance(wp, transform().position());
        bool standHere = false;
        // With patrolOnce the last waypoint ends the route; otherwise an arrival picks the next
        // one. A route of one point has no next, so it ends there in either case.
        if (patrolOnce && n == count - 1) {
            standHere = d < pickNextDestDist;
        } else if (d < pickNextDestDist) {
            if (count == 1) {
                standHere = true;
            } else {
                // The copy in wp still holds the point just reached, so this pass goes on using it
                // and the new waypoint takes effect on the next one.
                curWayPoint = PickNextWaypoint(curWayPoint.get(), n);
                if (spawned) walkOnPatrol = true;
            }
        }
        if (standHere) {
            speedAmt = 0;
            // StandWatch walks back to startPosition whenever it is too far from it, so the
            // route's end must become the new home before the switch.
            startPosition = wp;
            StartIdle(AIBehaviour::StandingWatch, "reached the end of its route");
            co_return;
        }

        // 5–7. Look and listen.
        bool attacked = false;
        co_await StartRoutine(LookOut(&attacked, "back on its route"));
        if (attacked) {
            co_await WaitForSeconds{kPass};
            // After an attack the pass starts over, since the position, the hunt flag and the
            // distance to the waypoint may all have changed.
            continue;
        }

        // 8. Right after an attack it stays put.
        if (attackTime >= Now()) {
            co_await WaitForSeconds{kPass};
            continue;
        }

        // 9. Move: follow, walk the route, or carry out an ordered move.
        if (!orderedMove && followPlayer) {
            Follow();
        } else if (orderedMove && !followPlayer) {
            // An ordered move has its goal in startPosition, which is also what StandWatch then
            // keeps to after arrival.
            if (Distance(transform().position(), startPosition) > pickNextDestDist) {
                speedAmt = runSpeed;
                TravelToPoint(startPosition);
            } else {
                Stop();
                StartIdle(AIBehaviour::StandingWatch, "arrived where it was ordered");
                co_return;
            }
        } else {
            // Also reached when followPlayer and orderedMove are both set: the two cancel out and
            // it walks its route.
            speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
            TravelToPoint(wp);
        }

        // 10.
        co_await WaitForSeconds{kPass};
    }
}

TimedRoutine AI::StandWatch() {
    while (true) {
        // 1–4.
        if (huntPlayer) {
            StartRoutine(SpawnNPC());
            co_return;
        }
        bool attacked = false;
        co_await StartRoutine(LookOut(&attacked, "back on watch"));

        // 5. Follow the player, or keep to its home, once its last attack is 2 s past.
        if (attackTime < Now()) {
            if (followPlayer && !orderedMove) {
                if (playerTransform && Distance(transform().position(),
                                                playerTransform->position()) > pickNextDestDist)
                    InitializeAnim();
                Follow();
            } else if (Distance(transform().position(), startPosition) > pickNextDestDist) {
                // It runs to a place it was ordered to, but walks when merely returning home. The
                // speed must be set before TravelToPoint, which hands speedAmt to the agent.
                speedAmt = orderedMove ? runSpeed : walkSpeed;
                InitializeAnim();
                TravelToPoint(startPosition);
            } else {
                Stop();
            }
        }

        // 6.
        if (animInit) {
            co_await NextFrame{};
        } else {
            co_await WaitForSeconds{kPass};
        }
    }
}

// Walks the route to and fro, with countBackwards remembering the direction between calls. Three
// points give 0, 1, 2, 1, 0, 1. It needs at least two points, as both turning points index a
// neighbour; Patrol handles a single point itself.
Transform* AI::PickNextWaypoint(Transform* /*currentWaypoint*/, int curWaypointNumber) {
    const auto& points = waypointGroup->wayPoints;
    int n = curWaypointNumber;
    int count = int(points.size());
    if (countBackwards) {
        if (n != 0) return points[size_t(n - 1)].get();
        countBackwards = false;
        return points[1].get();
    }
    if (n < count - 1) return points[size_t(n + 1)].get();
    countBackwards = true;
    return points[size_t(n - 1)].get();
}

// ---- Travel and turning -----------------------------------------------------------------------

void AI::TravelToPoint(Vector3 position) {
    NavAgent* walker = agent.get();
    // Does nothing while an attack is unfinished, so an idle pass cannot drag the character away
    // in the middle of it.
    if (!attackFinished || !walker) return;
    walker->SetDestination(position);
    walker->isStopped = false;
    walker->speed = speedAmt;
    SetSpeed(speedAmt);
}

void AI::StartTurn(Vector3 position, float rotationSpeed, float turnTimer, bool attacking) {
    // The earlier turn is stopped first, or two routines would write the rotation in the same
    // frame.
    StopRoutine(rotateRoutine);
    rotateRoutine = StartRoutine(RotateTowards(position, rotationSpeed, turnTimer, attacking));
}

// Turns on the spot for at most turnTimer seconds. When attacking a valid target its position is
// read again each frame, so the turn keeps up with a moving one.
TimedRoutine AI::RotateTowards(Vector3 position, float rotationSpeed, float turnTimer,
                               bool attacking) {
    float startTime = Now();
    SetSpeed(0);
    if (agent) agent->isStopped = true;
    while (Now() < startTime + turnTimer && !cancelRotate) {
        turning = true;
        AI* other = TargetAIComponent.get();
        if (pursueTarget) {
            if (Transform* lean = LeanPoint()) position = lean->position();
        } else if (attacking && target && (TargetIsPlayer() || (other && other->enabled()))) {
            lastVisibleTargetPosition = target->position() + target->up() * targetEyeHeight;
        } else {
            lastVisibleTargetPosition = position;
        }
        // Height is left out, so the character turns about the vertical axis only and does not tip
        // towards a higher or lower target.
        float dx = lastVisibleTargetPosition.x - transform().position().x;
        float dz = lastVisibleTargetPosition.z - transform().position().z;
        // Straight above or below: nothing to face. (In line along one axis still turns.)
        if (dx == 0 && dz == 0) break;
        Quaternion facing = Quaternion::LookRotation({dx, 0, dz});
        // Each frame covers a share of the angle still left: at a rotationSpeed of 5 and a 0.02 s
        // frame that is a tenth, so the turn slows as it closes in.
        Quaternion turned = Slerp(transform().rotation(), facing, rotationSpeed * time().deltaTime);
        transform().SetRotation(Quaternion::Euler(0, turned.eulerAngles().y, 0));
        co_await NextFrame{};
    }
    turning = false;
    // Cleared however the loop ended, so a cancel request is used up here and does not stop the
    // next turn.
    cancelRotate = false;
}

// ---- For the whole life
// ---------------------------------------------------------------------------

TimedRoutine AI::UpdateModelYaw() {
    while (true) {
        // A positive stepInterval serves as the sign of moving, here and in PlayFootSteps.
        float goal = stepInterval > 0 ? movingYaw : idleYaw;
        yawAmt = MoveTowards(yawAmt, goal, kModelTurnRate * time().deltaTime);
        if (Transform* model = objectWithAnims.get()) model->SetLocalEulerAngles({0, yawAmt, 0});
        co_await NextFrame{};
    }
}

TimedRoutine AI::PlayFootSteps() {
    while (true) {
        AudioSource* steps = footstepsFx.get();
        if (!footSteps.empty() && stepInterval > 0 && steps) {
            steps->pitch = 1;
            steps->volume = footStepVol;
            steps->PlayOneShot(footSteps[size_t(random().Range(0, int(footSteps.size())))]);
        }
        // The interval is read after the sound and spaces the steps, 0.5 giving two a second. At
        // zero it checks again every frame, so the first step sounds as soon as movement begins.
        if (stepInterval > 0) {
            co_await WaitForSeconds{stepInterval};
        } else {
            co_await NextFrame{};
        }
    }
}
