#pragma once

#include <string_view>
#include <vector>

#include "kit/Commandable.h"
#include "kit/NpcLink.h"
#include "platform/physics/RaycastHit.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Template.h"

class AIDebug;
class Animator;
class AudioSource;
class Collider;
class DamageableCharacter;
class NavAgent;
class NpcDirectory;
class NpcWeapon;
class PlayerMotor;
class SceneObject;
class Transform;
class WaypointRoute;
class WeaponController;
class WeaponInventory;
struct AudioClip;

// What a character is doing, as the dump and the behaviour log name it.
enum class AIBehaviour { Idle, Spawning, Patrolling, StandingWatch, Attacking, Shooting, Dead };
std::string_view BehaviourName(AIBehaviour behaviour);

// The behaviour of every non-player character: zombies, soldiers and the player's friends. It
// has no per-frame step; everything runs as timed routines of the component:
//
//   enable      → SpawnNPC: onto the navmesh, then exactly one of AttackTarget (a hunter),
//                 Patrol (a character with a route) or StandWatch;
//   Patrol, StandWatch  test sight and hearing every 0.3 s (CanSeeTarget), run the directory's
//                 closest-target search when nothing was noticed, and wait for AttackTarget
//                 when something was;
//   AttackTarget  chases, turns (RotateTowards) and attacks (Shoot → NpcWeapon.Fire);
//   PlayFootSteps, UpdateModelYaw  run for the character's whole life.
//
// Units: metres, degrees, seconds of scaled time; "now" is the scaled clock. The fields are the
// character template's settings (defaults below), the references it finds, and its state, in
// that order. The kit's parts reach it through NpcLink (directory, weapon, damage handling) and
// Commandable (the player's use ray).
class AI : public NpcLink, public Commandable {
public:
    // ---- Configuration (the character template) -------------------------------------------------
    // Chance, 0–1, that the character stays in the scene when it starts.
    float randomSpawnChance = 1;
    // Travel speeds; walkSpeed is also SetSpeed's walk/run threshold.
    float runSpeed = 6;
    float walkSpeed = 1;
    // Yaw of the animated model relative to the character, standing and moving.
    float idleYaw = 0;
    float movingYaw = 0;
    // Walk the route once and stand watch at its last waypoint.
    bool patrolOnce = false;
    bool walkOnPatrol = true;
    Ref<WaypointRoute> waypointGroup;
    // 1-based number of the waypoint to go to first.
    int firstWaypoint = 1;
    // Ignore any route and hold the home position.
    bool standWatch = false;
    // A friend the player orders to follow or stay by using it.
    bool followOnUse = false;
    // Arrival distance at waypoints, at home and when following.
    float pickNextDestDist = 2.5f;
    float vocalVol = 0.7f;
    // Voice replies to a stay and a follow order. Not owned, optional.
    const AudioClip* stayFx1 = nullptr;
    const AudioClip* stayFx2 = nullptr;
    const AudioClip* followFx1 = nullptr;
    const AudioClip* followFx2 = nullptr;
    // Joke lines after more than jokeActivate rapid uses (each within 0.5 s of the last).
    const AudioClip* jokeFx = nullptr;
    const AudioClip* jokeFx2 = nullptr;
    int jokeActivate = 33;
    // Voice lines during an attack: taunts now and then, one alert at its start.
    std::vector<const AudioClip*> tauntSnds;
    bool cancelAttackTaunt = false;
    float tauntDelay = 2;
    float tauntChance = 0.5f;
    float tauntVol = 0.7f;
    std::vector<const AudioClip*> alertSnds;
    float alertVol = 0.7f;
    std::vector<const AudioClip*> footSteps;
    float footStepVol = 0.5f;
    float walkStepTime = 1;
    float runStepTime = 1;
    // It stops and attacks within shootRange; it sees and detects within attackRange and hears
    // gunfire within listenRange.
    float shootRange = 15;
    float attackRange = 30;
    float listenRange = 30;
    // Base of the recovery after a shot.
    float shotDuration = 0;
    // Largest angle between its facing and the target at which it attacks.
    float shootAngle = 3;
    // Wind-up before a shot, and part of the recovery after it.
    float delayShootTime = 0.35f;
    bool drawDebugGizmos = false;
    // The child that carries the animator and that UpdateModelYaw turns; none: the character.
    Ref<Transform> objectWithAnims;
    // Made at each attack at AttackEffectPosition, when set.
    Template AttackEffect;
    Ref<SceneObject> AttackEffectPosition;

    // ---- References found at run time
    // --------------------------------------------------------------
    Ref<Transform> myTransform;
    Vector3 upVec{0, 1, 0};
    Ref<SceneObject> playerObj;
    Ref<Transform> playerTransform;
    Ref<WeaponInventory> PlayerWeaponsComponent;
    Ref<PlayerMotor> FPSWalker;
    Ref<WeaponController> WeaponBehaviorComponent;
    Ref<NpcWeapon> NPCAttackComponent;
    Ref<DamageableCharacter> CharacterDamageComponent;
    std::vector<Ref<Collider>> colliders;
    Ref<Animator> AnimatorComponent;
    Ref<SceneObject> NPCMgrObj;
    Ref<NpcDirectory> NPCRegistryComponent;
    Ref<NavAgent> agent;

    // ---- State ---------------------------------------------------------------------------------
    bool collisionState = false;
    float speedAmt = 1;
    float lastRunTime = 0;
    float yawAmt = 0;
    Ref<Transform> curWayPoint;
    bool countBackwards = false;
    bool followed = false;
    bool animInit = false;
    bool animInitialized = false;
    float commandedTime = 0;
    float talkedTime = 0;
    float jokePlaying = 0;
    int jokeCount = 0;
    // Home; also where an ordered move goes.
    Vector3 startPosition;
    float spawnTime = 0;
    float lastTauntTime = 0;
    bool alertTaunt = false;
    Ref<AudioSource> footstepsFx;
    // Seconds between footsteps; −1 while standing.
    float stepInterval = 0;
    float attackRangeAmt = 30;
    Ref<Transform> target;
    Ref<AI> TargetAIComponent;
    float targetEyeHeight = 0;
    // It counts as attacking until this time (2 s after each fire request).
    float attackTime = -16;
    bool attackFinished = true;
    bool turning = false;
    bool cancelRotate = false;
    uint32_t searchMask = 0;

    // ---- Perception --------------------------------------------------------------------------
    bool targetVisible = false;
    Vector3 targetPos;
    float targetDistance = 0;
    Vector3 targetDirection;
    std::vector<RaycastHit> hits;
    bool sightBlocked = false;
    bool pursueTarget = false;
    // Until this time a seen or heard target is still pursued.
    float timeout = 0;
    bool heardTarget = false;

    // ---- Steps and operations ------------------------------------------------------------------
    void OnEnable() override;
    void Start() override;
    // A dead character's behaviour is switched off by its damage handling.
    void OnDisable() override;

    TimedRoutine SpawnNPC() override;
    void InitializeAnim();
    void SetSpeed(float speed);
    void ChangeFaction(int factionChange);
    void CommandNPC() override;
    void GoToPosition(Vector3 position, bool runToPos) override;
    bool HasLiveTarget() const override;
    void TargetPlayer() override;
    void TargetCharacter(NpcLink& attacker) override;

    // Perception: the sight and hearing test of a pass, and the chase of a lost target (the
    // position is not used; it goes to the target's current position).
    void CanSeeTarget();
    void SearchTarget(Vector3 position);

    // Attack.
    TimedRoutine AttackTarget();
    TimedRoutine Shoot();
    void attackeffectf();

    // Movement.
    TimedRoutine Patrol();
    TimedRoutine StandWatch();
    void TravelToPoint(Vector3 position);
    TimedRoutine RotateTowards(Vector3 position, float rotationSpeed, float turnTimer,
                               bool attacking);
    TimedRoutine UpdateModelYaw();
    Transform* PickNextWaypoint(Transform* currentWaypoint, int curWaypointNumber);
    TimedRoutine PlayFootSteps();
    // The following rule: towards the player at run speed while farther than twice
    // pickNextDestDist, still running within 2 s of that, then walking; stopped within
    // pickNextDestDist.
    void Follow();

    // What it is doing now, for the dump and the debug drawing.
    AIBehaviour behaviour() const;
    // The target is the player's body, or the player's lean point.
    bool TargetIsPlayer() const;
    bool TargetIsLeanPoint() const;
    // Its eye: position + upVec × eyeHeight.
    Vector3 Eye() const;

private:
    void FindPlayer();
    float PlayerEyeHeight() const;
    Transform* LeanPoint() const;
    bool TargetIsPlayerOrNone() const;
    void ApplyClosestTarget();
    void RangeRule();
    void CollisionRule();
    void Stop();
    // The first steps of an idle pass: the range and collision rules, perception, then an
    // attack on what was seen or heard (waited for; *attacked set) or else the directory's
    // closest-target search.
    TimedRoutine LookOut(bool* attacked, std::string_view backReason);
    void PlayVoice(const AudioClip* line);
    void MakeVoices();
    void StartTurn(Vector3 position, float rotationSpeed, float turnTimer, bool attacking);
    // Starts Patrol or StandWatch as the one idle behaviour.
    void StartIdle(AIBehaviour next, std::string_view reason);
    // Notes a change of behaviour for the behaviour log.
    void Note(AIBehaviour now, std::string_view reason);
    // A content fault: one log line naming the character.
    void ReportFault(std::string_view fault);
    float Now() const;

    AIBehaviour idleBehaviour = AIBehaviour::Idle;
    AIBehaviour noted = AIBehaviour::Idle;
    RoutineHandle attackRoutine;
    RoutineHandle rotateRoutine;
    RoutineHandle footStepRoutine;
    RoutineHandle modelYawRoutine;
    AIDebug* debug = nullptr;
    // Seconds its behaviour starts late, to spread a crowd's passes over the frames.
    float passPhase = 0;
};
