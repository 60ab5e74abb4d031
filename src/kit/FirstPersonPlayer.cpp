/*
 * Runs the player's body: it sets the mission's hit points, heals in small steps, takes damage,
 * and answers the use, slow-motion and follower controls read from the InputMap beside it. Update
 * heals first and then acts on the presses of that frame. Using and ordering share one ray cast
 * from the view. Slow motion runs as a routine that writes the global time scale, with a running
 * flag that tells OnDisable whether there is anything to give back.
 */
#include "kit/FirstPersonPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/CombatFeedback.h"
#include "kit/Commandable.h"
#include "kit/InputMap.h"
#include "kit/NpcDirectory.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Runtime.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

// Added per frame, not per second, so the speed of the heal follows the frame rate. From 40 hit
// points it takes 12 frames to reach 100.
constexpr float kHealPerFrame = 5;
// The medkit heals to a fixed 100, whatever the body's maximum (300 in the first mission).
constexpr float kHealCeiling = 100;
constexpr float kDeathThreshold = 2;
// Eye height used for the use ray when no camera is set, metres above the body's origin.
constexpr float kFallbackEyeHeight = 0.75f;

std::string Describe(const SceneObject* attacker) {
    return attacker ? "\"" + attacker->name + "\"" : "nobody";
}

}  // namespace

HealStep HealOneFrame(float hitPoints, bool pending) {
    if (!pending || hitPoints >= kHealCeiling) return {hitPoints, pending};
    float healed = hitPoints + kHealPerFrame;
    // The sum is cut to the ceiling: 97 becomes 100, not 102, and the request ends here.
    if (healed >= kHealCeiling) return {kHealCeiling, false};
    return {healed, true};
}

float MissionStartHitPoints(int levelCount, float sceneHitPoints) {
    if (levelCount == 1) return 300;
    // A count of 0 or below also lands here and gives 100.
    if (levelCount <= 2) return 100;
    return sceneHitPoints;
}

void FirstPersonPlayer::Start() {
    int levelCount = store().GetInt(keys::mission::LevelCount);
    hitPoints = MissionStartHitPoints(levelCount, hitPoints);
    // Each value falls back to its own scene setting, so from mission 3 on the current and maximum
    // hit points may differ.
    maximumHitPoints = MissionStartHitPoints(levelCount, maximumHitPoints);
    // The flag is static and outlives this component, so a death in an earlier scene would
    // otherwise carry over.
    playerDead = false;
    gameType = store().GetInt(keys::packages::GameType);
    input = gameObject().GetComponent<InputMap>();
    if (removeTemplateRoot && transform().parent()) transform().SetParent(nullptr, true);
    if (auto* feedback = runtime().GetService<CombatFeedback>()) feedback->player = this;
}

void FirstPersonPlayer::Update() {
    // Done before the controls are checked, so a body without an InputMap still heals.
    HealStep heal = HealOneFrame(hitPoints, hitPointUpdate);
    hitPoints = heal.hitPoints;
    hitPointUpdate = heal.pending;

    InputMap* controls = input.get();
    if (!controls) return;
    if (controls->usePress) UseObject();
    if (controls->slowMotionPress) StartSlowMotion(sloMoButtonTime);
    if (controls->moveFollowersPress) OrderFollowers();
}

void FirstPersonPlayer::OnDisable() {
    // Without a slow motion of its own running, the time scale belongs to someone else and must
    // not be touched.
    if (!sloMoRunning) return;
    sloMoRunning = false;
    // Leave a stopped clock stopped: whoever stopped it will start it again.
    Time& clock = runtime().time;
    if (clock.timeScale != 0) clock.timeScale = 1;
}

void FirstPersonPlayer::ApplyDamage(float damage, Vector3 /*direction*/, Vector3 attackerPosition,
                                    SceneObject* attacker, bool isExplosion) {
    // NaN needs its own test because NaN < 0 is false. Let through, it would stick in hitPoints,
    // and the death comparison below would then never be true.
    if (std::isnan(damage) || damage < 0) {
        log().Line("FirstPersonPlayer: ignored a damage of " + std::to_string(damage) + " from " +
                   Describe(attacker) + (isExplosion ? " (explosion)" : ""));
        return;
    }
    hitPoints = std::max(hitPoints - damage, 0.0f);
    // Taking 8 from 10 leaves 2, which already counts as dead. The flag is only set here, so a
    // later weak hit cannot undo a death.
    if (hitPoints <= kDeathThreshold) playerDead = true;
    if (auto* feedback = runtime().GetService<CombatFeedback>())
        feedback->ReportWound({time().time, attackerPosition, damage});
}

void FirstPersonPlayer::StartSlowMotion(float seconds) {
    // Two routines running together would both write the time scale, so the old one has to stop
    // first.
    StopRoutine(sloMoRoutine);
    sloMoRoutine = StartRoutine(SlowMotion(std::max(seconds, 0.0f)));
}

bool FirstPersonPlayer::CastView(float range, uint32_t mask, RaycastHit* hit) const {
    Physics* physics = runtime().GetService<Physics>();
    if (!physics) return false;
    Vector3 origin, direction;
    if (Transform* eye = useOrigin.get()) {
        origin = eye->position();
        direction = eye->forward();
    } else {
        origin = transform().position() + Vector3::up() * kFallbackEyeHeight;
        direction = transform().forward();
    }
    return physics->Raycast(origin, direction, range, hit, mask & ~Layers::Mask(Layers::Player),
                            &gameObject());
}

Commandable* FirstPersonPlayer::FindUsable() const {
    RaycastHit hit;
    if (!CastView(useRange, useMask, &hit)) return nullptr;
    return hit.gameObject().GetComponentInParent<Commandable>();
}

int FirstPersonPlayer::OrderFollowers() {
    NpcDirectory* directory = NpcDirectory::Find(runtime());
    RaycastHit hit;
    // The hit is filled in only by a successful cast, so its point is read only after this test.
    if (!directory || !CastView(moveOrderRange, moveOrderMask, &hit)) return 0;
    return directory->MoveFollowers(hit.point);
}

bool FirstPersonPlayer::UseObject() {
    Commandable* target = FindUsable();
    if (!target) return false;
    target->CommandNPC();
    return true;
}

// Lasts two eases plus the hold: 3 seconds with an ease of 0.3 make 3.6 real seconds. Easing from
// 1 to 0.35, the scale is 0.675 at 0.15 seconds.
TimedRoutine FirstPersonPlayer::SlowMotion(float seconds) {
    sloMoRunning = true;
    Time& clock = runtime().time;
    // Ease from wherever the scale is, so a restart mid-way does not jump back to full speed.
    float from = clock.timeScale > 0 ? clock.timeScale : 1.0f;
    float ease = std::max(sloMoEaseTime, 0.0f);
    float low = Clamp01(sloMoScale);
    // Counted in real seconds: scaled time is exactly what slow motion slows down.
    float elapsed = 0;
    while (elapsed < ease + seconds + ease) {
        // The wait comes first in the loop, so the `continue` below still gives up a frame instead
        // of spinning while time is stopped.
        co_await NextFrame{};
        // Time stopped by a pause or an end screen is theirs; slow motion waits it out.
        if (clock.timeScale == 0) continue;
        elapsed += clock.unscaledDeltaTime;
        // With an ease of 0 this branch is never taken, so it needs no guard against dividing by
        // zero; the last branch does.
        if (elapsed < ease) {
            clock.timeScale = Lerp(from, low, elapsed / ease);
        } else if (elapsed < ease + seconds) {
            clock.timeScale = low;
        } else {
            clock.timeScale = ease > 0 ? Lerp(low, 1.0f, (elapsed - ease - seconds) / ease) : 1.0f;
        }
    }
    // The last frame rarely lands exactly on the end of the ease, so the scale is set to 1
    // outright. Clearing the flag afterwards tells OnDisable there is nothing left to restore.
    clock.timeScale = 1;
    sloMoRunning = false;
}
