// The attack of `AI`: chase, turn, wind up, fire, recover.

#include "Scripts/AI/AI.h"
#include "kit/NpcWeapon.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavAgent.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"

namespace {

// The pursuit a sighting buys, as in perception.
constexpr float kPursuit = 6;
// A fire request counts as an attack this long: idle movement waits, others hear it.
constexpr float kAttackLasts = 2;
// The turn towards a target in range: its rate, and the longest it may take.
constexpr float kAttackTurnRate = 20;
constexpr float kAttackTurnTime = 2;
// Up to this much more recovery is drawn after each shot.
constexpr float kRecoverySpread = 0.75f;

const AudioClip* Draw(const std::vector<const AudioClip*>& clips, Random& random) {
    return clips[size_t(random.Range(0, int(clips.size())))];
}

// Degrees between the facing and the level direction from the eye to the aim point.
float AimAngle(Vector3 forward, Vector3 eye, Vector3 aim) {
    Vector3 towards = aim - eye;
    towards.y = 0;
    if (forward.magnitude() * towards.magnitude() < 1e-15f) return 0;
    return Angle(forward, towards);
}

}  // namespace

TimedRoutine AI::AttackTarget() {
    while (true) {
        if (time().timeSinceLevelLoad < 1) co_await WaitForSeconds{1};
        float now = Now();

        // 2. The target is gone, or its character stopped.
        AI* other = TargetAIComponent.get();
        bool stoppedCharacter = TargetAIComponent && (!other || !other->enabled());
        if (!target || (stoppedCharacter && !huntPlayer)) {
            TargetAIComponent = nullptr;
            timeout = 0;
            heardPlayer = heardTarget = damaged = false;
            Note(idleBehaviour, "lost its target");
            co_return;
        }

        // 3–4. Voice: the alert once per attack, taunts now and then after it.
        if (now > lastTauntTime + tauntDelay && random().value() < tauntChance &&
            (alertTaunt || alertSnds.empty()) && !tauntSnds.empty()) {
            if (vocalFx) vocalFx->volume = tauntVol;
            PlayVoice(Draw(tauntSnds, random()));
            lastTauntTime = now;
        }
        if (!alertTaunt && !alertSnds.empty()) {
            if (vocalFx) vocalFx->volume = alertVol;
            PlayVoice(Draw(alertSnds, random()));
            lastTauntTime = now;
            alertTaunt = true;
        }

        // 5–6. Close in, or drop a target out of range.
        float dist = Distance(transform().position(), target->position());
        if (huntPlayer) {
            InitializeAnim();
            if (playerTransform) target = playerTransform;
            speedAmt = runSpeed;
            TravelToPoint(target->position());
        } else {
            if (heardPlayer && (TargetIsPlayer() || TargetIsLeanPoint())) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget(target->position());
            }
            if (heardTarget) {
                InitializeAnim();
                speedAmt = runSpeed;
                SearchTarget(target->position());
            }
            if (dist > attackRangeAmt) {
                target = nullptr;
                speedAmt = walkSpeed;
                Note(idleBehaviour, "target out of range");
                co_return;
            }
        }

        // 7–8. The aim point, then look.
        Transform* lean = LeanPoint();
        lastVisibleTargetPosition = pursueTarget && lean
                                        ? lean->position()
                                        : target->position() + target->up() * targetEyeHeight;
        CanSeeTarget();

        if (targetVisible && target) {
            // 9. In sight: chase, or stop and turn to it.
            timeout = now + kPursuit;
            if (dist > shootRange) {
                if (!huntPlayer) SearchTarget(target->position());
            } else {
                if (!turning)
                    StartTurn(lastVisibleTargetPosition, kAttackTurnRate, kAttackTurnTime, true);
                speedAmt = 0;
                SetSpeed(0);
                if (agent) agent->speed = 0;
            }
            InitializeAnim();
            speedAmt = runSpeed;
            float angle = AimAngle(transform().forward(), Eye(), lastVisibleTargetPosition);
            if (dist < shootRange && angle < shootAngle) {
                if (attackFinished) {
                    co_await StartRoutine(Shoot());
                } else {
                    speedAmt = 0;
                    SetSpeed(0);
                    if (agent) agent->isStopped = true;
                }
            }
        } else if (!huntPlayer && attackFinished) {
            // 10. Out of sight: pursue until the timeout, then give up where it stands.
            if (timeout <= now) {
                heardPlayer = heardTarget = false;
                alertTaunt = false;
                speedAmt = 0;
                SetSpeed(0);
                if (agent) agent->isStopped = true;
                target = nullptr;
                Note(idleBehaviour, "gave up: not seen for 6 s");
                co_return;
            }
            InitializeAnim();
            speedAmt = runSpeed;
            SetSpeed(runSpeed);
            SearchTarget(target ? target->position() : Vector3::zero());
        }

        // 11. The pass after the very first movement order comes one frame later.
        if (animInit) {
            co_await NextFrame{};
        } else {
            co_await WaitForSeconds{0.3f};
        }
    }
}

TimedRoutine AI::Shoot() {
    Note(AIBehaviour::Shooting, "target in range and in front");
    Invoke([this] { attackeffectf(); }, delayShootTime);
    attackFinished = false;
    speedAmt = 0;
    SetSpeed(0);
    if (agent) agent->isStopped = true;
    if (Animator* animator = AnimatorComponent.get()) {
        animator->SetInteger("AnimState", 3);
        animator->SetTrigger("Attack");
    }
    co_await WaitForSeconds{delayShootTime};
    if (NpcWeapon* weapon = NPCAttackComponent.get()) weapon->Fire();
    if (cancelAttackTaunt && vocalFx) vocalFx->Stop();
    attackTime = Now() + kAttackLasts;
    co_await WaitForSeconds{delayShootTime +
                            random().Range(shotDuration, shotDuration + kRecoverySpread)};
    attackFinished = true;
    if (Animator* animator = AnimatorComponent.get()) animator->SetInteger("AnimState", 0);
    Note(AIBehaviour::Attacking, "recovered from its attack");
}

void AI::attackeffectf() {
    if (gameObject().name == ObjectNames::Deadbody) return;
    if (AttackEffect && AttackEffectPosition)
        runtime().Instantiate(AttackEffect, AttackEffectPosition->transform().position(),
                              transform().rotation());
    if (NpcWeapon* weapon = NPCAttackComponent.get()) weapon->Fire();
}
