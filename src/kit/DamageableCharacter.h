#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Template.h"
#include "platform/ui/UiEvent.h"

class KillStreakLink;
class OperationRegistry;
class Rigidbody;
class Slider;
struct AudioClip;

// The new hit points after a hit: never below 0.
float HitPointsAfterDamage(float hitPoints, float damage);

// How a character's rag-doll falls: `Normal` hands the body to physics, `Animated` plays its
// death animation ("AnimState" 5) instead.
enum class ZombieType { Normal = 0, Animated = 1 };
// Which counter an instant rag-doll death raises: "ZombieKilled" or "BossKilled".
enum class ZombieCategory { Normal = 0, Boss = 1 };

// A character's hit points and its death: every zombie, soldier and friend carries one. Damage
// arrives from the player's weapons, grenades, other characters' weapons and the body-part
// forwarders on its hit boxes. The character dies exactly once, on the hit that takes its hit
// points to 0; every later hit is ignored.
//
// A character with one rigid body or none dies the plain way (it goes down where it stands, or
// is swapped for its dead replacement); one with more falls as a rag-doll: its limbs become
// free bodies, its object and all its children are tagged "DeadBody" (no longer a target for
// aim or automatic fire), and its colliders that belong to no limb (the standing body capsule,
// fixed hit boxes) are switched off. Either way it leaves
// the NPC directory, its navigation and behaviour stop, it drops its gun, and the body is
// removed after a while.
//
// A hit on a living character also reaches its behaviour (NpcLink): the time of the hit, and,
// once the character is below 65 % of its hit points, a turn on whoever hurt it — the player
// (unless it ignores friendly fire) or a character of another side — except for a hunter, a
// blast or an unknown attacker. A melee hit from behind takes kBackStabFactor times the damage.
//
// Before the kit's fall, a death is scored for the game: the kill streak, the experience award,
// the death event, and one more "EnemyKilled" — the mission's kill count — unless the
// character is a friend (an object named "Friends(Clone)").
class DamageableCharacter : public Component {
public:
    // ---- Hit points ---------------------------------------------------------------------------
    // 0 or more; 0 is dead.
    float hitPoints = 100;
    // The hit points it woke with: below 65 % of them a hit turns it on its attacker.
    float startHitPoints() const { return startHitPoints_; }
    // A melee hit from behind (the character's behaviour saw the player behind it) takes this
    // many times the damage.
    static constexpr float kBackStabFactor = 32;

    // ---- Rag-doll -----------------------------------------------------------------------------
    // The character's rigid bodies (its limbs). Filled from the object and its children when the
    // component wakes, if the scene left it empty. Each is switched off until the character
    // dies, and so are its colliders but for hit boxes (which follow the limb as plain shapes);
    // at death they are switched on and simulated.
    std::vector<Ref<Rigidbody>> bodies;
    // The rag-doll has taken over the body.
    bool ragdollActive = false;
    // The rag-doll took over this frame: set at the rag-doll death, cleared in this component's
    // next Update, so a per-frame check there sees each rag-doll death once.
    bool ragdollJustActivated = false;

    // ---- Slow motion on a kill by the player ----------------------------------------------------
    // Chance, 0–1, that a kill by the player slows time; sloMoDeathTime real seconds of it.
    float sloMoDeathChance = 0;
    float sloMoDeathTime = 0.9f;

    // ---- Death --------------------------------------------------------------------------------
    // One is drawn at death; none: a silent death. Not owned.
    std::vector<const AudioClip*> dieSounds;
    float dieSoundVolume = 1;
    // Optional: what a plain death swaps the character for (a lying body). The character's
    // object is destroyed at the end of that frame.
    Template deadReplacement;
    // Optional: the gun in the character's hands, hidden at death, and the loose gun dropped
    // in its place (a template with its own rigid body).
    Ref<SceneObject> gunObj;
    Template gunItem;
    // Remove the dead body (and a dead replacement) after bodyStayTime seconds of scaled time.
    bool removeBody = true;
    float bodyStayTime = 20;

    // ---- The game's scoring at a death (see GameScoringLink.h) ---------------------------------
    // Experience granted for killing this character, 0 or more.
    int ExpValue = 5;
    // The kill-streak announcer: the one on the object tagged "GameUI", taken at start.
    Ref<KillStreakLink> ks;
    // The floating health bar; its value follows the hit points, and it is hidden at death.
    Ref<Slider> healthBar;
    // The character's minimap marker, destroyed at death.
    Ref<SceneObject> enemyMapMark;
    ZombieType zombietype = ZombieType::Normal;
    ZombieCategory zombieCategory = ZombieCategory::Normal;
    // Cleared at death.
    bool once = true;
    // The animated death has not been started yet.
    bool once1 = true;
    // Called once at death (bindings set by the scene).
    UiEvent<> onDeath;

    bool dead() const { return died; }

    // A hit. damage: hit points to take, 0 or more (a negative or NaN amount is ignored with a
    // log line). attackDir: where the attack travels, world space, any length. attackerPos:
    // world metres. attacker: the attacking object, optional, not kept. isPlayer: the player
    // made the attack. isExplosion: a blast rather than a shot or blow. hitBody: the limb hit,
    // optional; bodyForce: newton-seconds pushed into that limb (or shared by all limbs) if the
    // hit kills as a rag-doll.
    void ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos, SceneObject* attacker,
                     bool isPlayer, bool isExplosion, Rigidbody* hitBody = nullptr,
                     float bodyForce = 0);
    // The death that animations and scene events call: hit points to 0, the death's steps if
    // the character was still alive, and the rag-doll (whatever the number of bodies) unless it
    // is already active; then one more "BossKilled" or "ZombieKilled" by zombieCategory.
    void InstantRagdollDeath();

    // "DamageableCharacter.InstantRagdollDeath" for scene events.
    static void RegisterOperations(OperationRegistry& operations);

    void Awake() override;
    void Start() override;
    // The health bar follows the hit points; a rag-doll that took over since the last frame
    // counts one lifetime kill.
    void Update() override;

private:
    void NoteTheHit(float& damage, SceneObject* attacker, bool isPlayer, bool isExplosion);
    void ScoreTheKill();
    void Die(Vector3 attackDir, Rigidbody* hitBody, float bodyForce, bool byPlayer);
    void LeaveTheLiving();
    void PlainDeath(Vector3 attackDir, float bodyForce);
    void RagdollDeath(Vector3 attackDir, Rigidbody* hitBody, float bodyForce);
    void DropGun();
    void PlayDieSound();

    bool died = false;
    float startHitPoints_ = 100;
};
