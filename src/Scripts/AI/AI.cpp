/*
 * Sets up a computer-controlled character and brings it to its first behaviour. Enabling it
 * gathers its components, finds the player through the main camera and normally starts SpawnNPC,
 * while Start joins the NPC directory and works out the pass phase that SpawnNPC waits for.
 * SpawnNPC ends in hunting, patrolling or standing watch, or stays idle without an agent on the
 * navmesh. Later calls give orders or a target by changing fields such as startPosition,
 * followPlayer and target. The behaviour reported to others is worked out on demand from the death
 * flag, the attack state and idleBehaviour.
 */
#include "Scripts/AI/AI.h"

#include <string>

#include "Scripts/AI/AIDebug.h"
#include "Scripts/Camera/CameraControl.h"
#include "kit/DamageableCharacter.h"
#include "kit/NpcDirectory.h"
#include "kit/NpcWeapon.h"
#include "kit/PlayerMotor.h"
#include "kit/WaypointRoute.h"
#include "kit/WeaponInventory.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"

namespace {

// Layers 0 (level geometry), 10 (characters), 11 (the player), 13 (hit boxes), 20 (props).
constexpr uint32_t kSearchMask = 1059841;
// The bits add up as 1 + 1024 + 2048 + 8192 + 1048576 = 1059841. Renumbering one of these layers
// stops the build here instead of silently changing what the mask covers.
static_assert(kSearchMask == (Layers::Mask(Layers::Default) | Layers::Mask(Layers::NPC) |
                              Layers::Mask(Layers::Player) | Layers::Mask(Layers::HitBox) |
                              Layers::Mask(Layers::WorldProps)));

constexpr const char* kNoNavmesh =
    "<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition "
    "NPC closer to navmesh.";

// The agent's acceleration while spawned: it gets up to speed and stops almost at once.
constexpr float kAgentAcceleration = 60;
// A voice line's pitch is drawn from this range, so two of the same kind never sound alike.
constexpr float kVoicePitchMin = 0.94f;
// Uses closer together than this count towards a joke and never toggle follow and stay twice.
constexpr float kRapidUse = 0.5f;
// Characters that wake together would make their 0.3 s passes on the same frames: each waits a
// share of a pass by its place in the directory, so a crowd's passes spread over the frames of
// a pass (18 at 60 frames a second) instead of landing on every 18th.
constexpr int kPassPhases = 18;
constexpr float kPass = 0.3f;

// A speaker for steps or the voice: fully positional, heard up to 10 m, silent until played.
AudioSource& AddSpeaker(SceneObject& object, float volume) {
    auto& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 1;
    source.volume = volume;
    source.pitch = 1;
    source.maxDistance = 10;
    return source;
}

}  // namespace

std::string_view BehaviourName(AIBehaviour behaviour) {
    switch (behaviour) {
        case AIBehaviour::Idle:
            return "Idle";
        case AIBehaviour::Spawning:
            return "Spawning";
        case AIBehaviour::Patrolling:
            return "Patrolling";
        case AIBehaviour::StandingWatch:
            return "StandingWatch";
        case AIBehaviour::Attacking:
            return "Attacking";
        case AIBehaviour::Shooting:
            return "Shooting";
        case AIBehaviour::Dead:
            return "Dead";
    }
    // Reached only by a value outside the enum. The switch has no default, which lets the compiler
    // warn when a new behaviour has no name here.
    return "Idle";
}

float AI::Now() const {
    return float(time().time);
}

Vector3 AI::Eye() const {
    return transform().position() + upVec * eyeHeight;
}

// ---- Enable and start ---------------------------------------------------------------------------

void AI::OnEnable() {
    myTransform = &transform();
    upVec = Vector3::up();
    startPosition = transform().position();
    timeout = 0;
    attackedTime = -16;
    // Puts the last joke far enough back that it counts as over even at time 0: a 3 s clip gives
    // -6, and -6 + 3 is still below zero when CommandNPC compares it with the clock.
    if (jokeFx) jokePlaying = -2 * jokeFx->length();
    collisionState = false;
    MakeVoices();
    searchMask = kSearchMask;
    if (!objectWithAnims) objectWithAnims = &transform();
    AnimatorComponent = objectWithAnims->gameObject().GetComponent<Animator>();
    FindPlayer();
    NPCAttackComponent = gameObject().GetComponent<NpcWeapon>();
    CharacterDamageComponent = gameObject().GetComponent<DamageableCharacter>();
    // Cleared first because this runs on every enable; otherwise the same colliders would be
    // listed again each time.
    colliders.clear();
    for (Collider* collider : gameObject().GetComponentsInChildren<Collider>(true))
        colliders.emplace_back(collider);
    attackRangeAmt = attackRange;
    if (Animator* animator = AnimatorComponent.get()) animator->SetInteger("AnimState", 0);
    debug = runtime().GetService<AIDebug>();
    // Routines stopped by a disable left these where they were; a new life starts clean.
    turning = cancelRotate = false;
    attackFinished = true;
    // A character with spawned set starts nothing here, so its SpawnNPC has to be started by other
    // code. For the rest, old routines are stopped first so that two lives never run side by side.
    if (!spawned) {
        StopAllRoutines();
        StartRoutine(SpawnNPC());
    }
}

// The pair of speakers is made once: a character switched off and on again keeps its own.
void AI::MakeVoices() {
    if (!footstepsFx) footstepsFx = &AddSpeaker(gameObject(), footStepVol);
    if (!vocalFx) vocalFx = &AddSpeaker(gameObject(), vocalVol);
}

// Follows the chain from main camera to CameraControl to the player and the weapon holder. A
// broken link sets the fields behind it to null rather than leaving old values, so users of
// playerTransform, FPSWalker and PlayerWeaponsComponent must test them.
void AI::FindPlayer() {
    // The directory remembers the camera for the whole crowd.
    NpcDirectory* directory =
        NPCRegistryComponent ? NPCRegistryComponent.get() : NpcDirectory::Find(runtime());
    SceneObject* camera = directory ? directory->FindWithTag(Tags::MainCamera)
                                    : runtime().FindWithTag(Tags::MainCamera);
    auto* control = camera ? camera->GetComponent<CameraControl>() : nullptr;
    playerObj = control ? control->playerObj.get() : nullptr;
    playerTransform = playerObj ? &playerObj->transform() : nullptr;
    SceneObject* holder = control ? control->weaponObj.get() : nullptr;
    PlayerWeaponsComponent = holder ? holder->GetComponentInChildren<WeaponInventory>() : nullptr;
    FPSWalker = playerObj ? playerObj->GetComponent<PlayerMotor>() : nullptr;
}

void AI::Start() {
    NPCMgrObj = runtime().Find(ObjectNames::NpcManager);
    NPCRegistryComponent = NPCMgrObj ? NPCMgrObj->GetComponent<NpcDirectory>() : nullptr;
    if (NpcDirectory* directory = NPCRegistryComponent.get()) {
        directory->Add(gameObject());
        // Read after Add, so size() - 1 is this character's own place counted from 0. The fourth
        // one waits 0.3 × 3 / 18 = 0.05 s, and the nineteenth is back at 0.
        passPhase = kPass * float((directory->Npcs.size() - 1) % kPassPhases) / kPassPhases;
    } else {
        ReportFault("the scene has no \"NPC Manager\" with an NpcDirectory; it picks no targets");
    }
    // Repeated after OnEnable because the directory is known by now, and so that a player missing
    // at that time gets a second chance before the fault is logged.
    FindPlayer();
    if (!playerObj)
        ReportFault("no main camera with a CameraControl and its player; it ignores the player");
    agent = gameObject().GetComponent<NavAgent>();
    // The chance is that of staying: at 0.25 about three in four characters are removed.
    if (random().value() > randomSpawnChance) runtime().Destroy(gameObject());
}

void AI::OnDisable() {
    if (CharacterDamageComponent && CharacterDamageComponent->dead())
        Note(AIBehaviour::Dead, "hit points exhausted");
}

// ---- Spawning -----------------------------------------------------------------------------------

TimedRoutine AI::SpawnNPC() {
    Note(AIBehaviour::Spawning, spawned ? "made by a spawn point" : "enabled");
    idleBehaviour = AIBehaviour::Spawning;
    // Gives Start time to run first, since passPhase, read further down, is worked out there.
    co_await WaitForSeconds{0.1f};
    agent = gameObject().GetComponent<NavAgent>();
    NavAgent* walker = agent.get();
    if (!walker) {
        ReportFault("has no NavAgent; it never moves");
        idleBehaviour = AIBehaviour::Idle;
        co_return;
    }
    walker->SetEnabled(false);
    walker->SetEnabled(true);
    walker->speed = runSpeed;
    walker->acceleration = kAgentAcceleration;
    // The agent gets one more frame to reach the navmesh. After that wait the reference is tested
    // again instead of the local pointer, because the component may have gone in the meantime.
    if (!walker->isOnNavMesh()) co_await NextFrame{};
    if (!agent || !agent->isOnNavMesh()) {
        log().Line(kNoNavmesh);
        idleBehaviour = AIBehaviour::Idle;
        Note(AIBehaviour::Idle, "off the navmesh");
        co_return;
    }

    // Waiting before the routines below are started shifts all of them by this character's share
    // of a pass.
    if (passPhase > 0) co_await WaitForSeconds{passPhase};
    spawnTime = Now();
    // The running() test keeps a single footstep loop when SpawnNPC runs again while the earlier
    // loop is alive.
    if (!footStepRoutine.running()) footStepRoutine = StartRoutine(PlayFootSteps());
    // Needed only when the animated model is a separate object; otherwise the character's own
    // transform already carries the turn.
    if (objectWithAnims.get() != &transform() && !modelYawRoutine.running())
        modelYawRoutine = StartRoutine(UpdateModelYaw());

    // A hunter gets its target at once and returns before any idle routine starts. Its
    // idleBehaviour therefore stays Spawning, and behaviour() reports Attacking only because
    // attackRoutine is running.
    if (huntPlayer) {
        factionNum = 2;
        if (playerTransform) {
            target = playerTransform;
            targetEyeHeight = PlayerEyeHeight();
            lastVisibleTargetPosition = target->position() + target->up() * targetEyeHeight;
            attackRange = 2048;
            Note(AIBehaviour::Attacking, "hunts the player");
            attackRoutine = StartRoutine(AttackTarget());
            speedAmt = runSpeed;
            TravelToPoint(playerTransform->position());
            co_return;
        }
        ReportFault("is a hunter but the scene has no player; it stands watch");
        huntPlayer = false;
    }

    if (!standWatch && waypointGroup) {
        const auto& points = waypointGroup->wayPoints;
        // firstWaypoint counts from 1, so 1 picks points[0] and a route of four accepts 1 to 4.
        // The range is tested before the element is read, and an empty reference also falls back
        // to standing watch.
        if (firstWaypoint >= 1 && firstWaypoint <= int(points.size()) &&
            points[size_t(firstWaypoint - 1)]) {
            curWayPoint = points[size_t(firstWaypoint - 1)];
            speedAmt = runSpeed;
            startPosition = curWayPoint->position();
            TravelToPoint(startPosition);
            StartIdle(AIBehaviour::Patrolling, "has a route");
            co_return;
        }
        ReportFault(points.empty()
                        ? "its route \"" + waypointGroup->gameObject().name +
                              "\" has no waypoints; it stands watch"
                        : "firstWaypoint " + std::to_string(firstWaypoint) +
                              " is outside its route \"" + waypointGroup->gameObject().name +
                              "\" of " + std::to_string(points.size()) +
                              " waypoints; it stands watch");
    }
    TravelToPoint(startPosition);
    StartIdle(AIBehaviour::StandingWatch, standWatch ? "told to stand watch" : "has no route");
}

// Sets the reported behaviour and starts the matching routine together, so the two cannot drift
// apart. Anything other than Patrolling runs StandWatch.
void AI::StartIdle(AIBehaviour next, std::string_view reason) {
    idleBehaviour = next;
    Note(next, reason);
    StartRoutine(next == AIBehaviour::Patrolling ? Patrol() : StandWatch());
}

void AI::InitializeAnim() {
    // Makes animInit a single pulse: the first call sets it, the second clears it, and later calls
    // keep it false because animInitialized is never reset here.
    if (animInit || animInitialized) {
        animInit = false;
    } else {
        animInit = true;
        animInitialized = true;
    }
}

// Picks run, walk or stand from the speed, but only an agent with a path counts as moving, so a
// high speed without one still stands. A speed equal to walkSpeed walks.
void AI::SetSpeed(float speed) {
    bool moving = agent && agent->hasPath();
    Animator* animator = AnimatorComponent.get();
    if (speed > walkSpeed && moving) {
        if (animator) animator->SetInteger("AnimState", 2);
        stepInterval = runStepTime;
    } else if (speed > 0 && moving) {
        if (animator) animator->SetInteger("AnimState", 1);
        stepInterval = walkStepTime;
    } else {
        // While an attack is unfinished or attackTime lies ahead, AnimState is left alone, so
        // standing still does not overwrite the attack's animation state.
        if (animator && attackFinished && attackTime < Now()) animator->SetInteger("AnimState", 0);
        stepInterval = -1;
    }
}

// ---- Orders -------------------------------------------------------------------------------------

void AI::ChangeFaction(int factionChange) {
    // The old target was held under the former faction and might now be on the same side, so it is
    // dropped.
    target = nullptr;
    factionNum = factionChange;
}

// Records the order without starting any travel: startPosition becomes the new post, and
// cancelRotate asks a turn in progress to give way.
void AI::GoToPosition(Vector3 position, bool runToPos) {
    startPosition = position;
    orderedMove = runToPos;
    cancelRotate = true;
}

void AI::CommandNPC() {
    float now = Now();
    // A joke begun at 10 s with a 3 s clip counts as running until 13 s. Until then the follow and
    // stay lines are held back, but the order itself still takes effect.
    bool jokeRunning = jokeFx && jokePlaying + jokeFx->length() >= now;
    if (factionNum == 1 && followOnUse && now > commandedTime + kRapidUse) {
        orderedMove = false;
        cancelRotate = false;
        commandedTime = now;
        if (attackFinished && !turning && playerTransform) {
            StartTurn(playerTransform->position(), 10, 2, false);
        }
        if (followPlayer) {
            if ((stayFx1 || stayFx2) && !jokeRunning)
                PlayVoice(random().value() > 0.5f ? stayFx1 : stayFx2);
            // Staying makes the present spot the new post, so the character is not tied to where
            // it first stood.
            startPosition = transform().position();
            followPlayer = false;
        } else {
            if ((followFx1 || followFx2) && !jokeRunning)
                PlayVoice(random().value() > 0.5f ? followFx1 : followFx2);
            followPlayer = true;
        }
    }

    if (!jokeFx || factionNum != 1 || !followOnUse) return;
    // The first use of a series sets talkedTime to now, so it passes the test below and counts as
    // 1. With jokeActivate at 3, uses one to three return early and the fourth plays the joke. A
    // gap of half a second or more sets the count back to 0.
    if (jokeCount == 0) talkedTime = now;
    if (now < talkedTime + kRapidUse) {
        talkedTime = now;
        ++jokeCount;
        if (jokeCount <= jokeActivate) return;
        PlayVoice(jokeFx2 && random().value() <= 0.5f ? jokeFx2 : jokeFx);
        jokePlaying = now;
    }
    jokeCount = 0;
}

// A voice line plays once over whatever is playing, positional, at a slightly varied pitch.
void AI::PlayVoice(const AudioClip* line) {
    AudioSource* voice = vocalFx.get();
    if (!voice || !line) return;
    voice->clip = line;
    voice->pitch = random().Range(kVoicePitchMin, 1.0f);
    voice->spatialBlend = 1;
    voice->PlayOneShot(line);
}

// ---- What the kit asks
// ---------------------------------------------------------------------------

bool AI::HasLiveTarget() const {
    // The player and the lean point have no AI component, so they are accepted first. Another
    // character counts only while its AI is enabled.
    if (TargetIsPlayer() || TargetIsLeanPoint()) return true;
    AI* other = TargetAIComponent.get();
    return target && other && other->enabled();
}

void AI::TargetPlayer() {
    if (!playerTransform) return;
    target = playerTransform;
    targetEyeHeight = PlayerEyeHeight();
    // Cleared because it would still point to the character targeted before, which no longer
    // matches target.
    TargetAIComponent = nullptr;
    playerAttacked = true;
    damaged = true;
}

void AI::TargetCharacter(NpcLink& attacker) {
    // An attacker that is not an AI is ignored, and the present target stays.
    auto* other = dynamic_cast<AI*>(&attacker);
    if (!other) return;
    target = &other->transform();
    TargetAIComponent = other;
    targetEyeHeight = other->eyeHeight;
    damaged = true;
}

// The order of the tests is the priority. A shot is fired within an attack, so Shooting must be
// tested before the running attack routine, which would otherwise hide it.
AIBehaviour AI::behaviour() const {
    if (CharacterDamageComponent && CharacterDamageComponent->dead()) return AIBehaviour::Dead;
    if (!attackFinished) return AIBehaviour::Shooting;
    if (attackRoutine.running()) return AIBehaviour::Attacking;
    return idleBehaviour;
}

bool AI::TargetIsPlayer() const {
    return target && target.get() == playerTransform.get();
}

bool AI::TargetIsLeanPoint() const {
    Transform* lean = LeanPoint();
    // Without the test on lean, a missing lean point and a missing target would compare equal, and
    // having no target would pass as aiming at the player.
    return lean && target.get() == lean;
}

bool AI::TargetIsPlayerOrNone() const {
    return !target || TargetIsPlayer() || TargetIsLeanPoint();
}

Transform* AI::LeanPoint() const {
    PlayerMotor* motor = FPSWalker.get();
    SceneObject* lean = motor ? motor->leanObj.get() : nullptr;
    return lean ? &lean->transform() : nullptr;
}

// The player's body point: a quarter of the capsule's height above the body's origin.
float AI::PlayerEyeHeight() const {
    PlayerMotor* motor = FPSWalker.get();
    CapsuleCollider* capsule = motor ? motor->capsule.get() : nullptr;
    // A capsule 2 units high gives 0.5. Without a motor or capsule the height is 0, which aims at
    // the body's origin.
    return capsule ? 0.25f * capsule->height() : 0;
}

void AI::Note(AIBehaviour now, std::string_view reason) {
    // Only changes are passed on, so repeated calls with the same behaviour do not fill the
    // record; the reason kept is that of the first call.
    if (now == noted) return;
    noted = now;
    if (debug) debug->Record(log(), *this, now, reason);
}

void AI::ReportFault(std::string_view fault) {
    log().Line("AI on \"" + gameObject().name + "\": " + std::string(fault));
}
