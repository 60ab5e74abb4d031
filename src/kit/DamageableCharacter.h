#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Template.h"

class OperationRegistry;
class Rigidbody;
struct AudioClip;

// The new hit points after a hit: never below 0.
float HitPointsAfterDamage(float hitPoints, float damage);

// A character's hit points and its death: every zombie, soldier and friend carries one. Damage
// arrives from the player's weapons, grenades, other characters' weapons and the body-part
// forwarders on its hit boxes. The character dies exactly once, on the hit that takes its hit
// points to 0; every later hit is ignored.
//
// A character with one rigid body or none dies the plain way (it goes down where it stands, or
// is swapped for its dead replacement); one with more falls as a rag-doll: its limbs become
// free bodies and its object and all its children are tagged "DeadBody". Either way it leaves
// the NPC directory, its navigation and behaviour stop, it drops its gun, and the body is
// removed after a while.
class DamageableCharacter : public Component {
public:
    // ---- Hit points ---------------------------------------------------------------------------
    // 0 or more; 0 is dead.
    float hitPoints = 100;

    // ---- Rag-doll -----------------------------------------------------------------------------
    // The character's rigid bodies (its limbs). Filled from the object and its children when the
    // component wakes, if the scene left it empty; each is held kinematic, following its
    // transform, until the character dies.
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

    bool dead() const { return died; }

    // A hit. damage: hit points to take, 0 or more (a negative or NaN amount is ignored with a
    // log line). attackDir: where the attack travels, world space, any length. attackerPos:
    // world metres. attacker: the attacking object, optional, not kept. isPlayer: the player
    // made the attack. isExplosion: a blast rather than a shot or blow. hitBody: the limb hit,
    // optional; bodyForce: newton-seconds pushed into that limb (or shared by all limbs) if the
    // hit kills as a rag-doll.
    void ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos, SceneObject* attacker,
                     bool isPlayer, bool isExplosion, Rigidbody* hitBody = nullptr, float bodyForce = 0);
    // The death that animations and scene events call: hit points to 0, the death's steps if
    // the character was still alive, and the rag-doll (whatever the number of bodies) unless it
    // is already active.
    void InstantRagdollDeath();

    // "DamageableCharacter.InstantRagdollDeath" for scene events.
    static void RegisterOperations(OperationRegistry& operations);

    void Awake() override;
    void Update() override;

private:
    void Die(Vector3 attackDir, Rigidbody* hitBody, float bodyForce, bool byPlayer);
    void LeaveTheLiving();
    void PlainDeath(Vector3 attackDir, float bodyForce);
    void RagdollDeath(Vector3 attackDir, Rigidbody* hitBody, float bodyForce);
    void DropGun();
    void PlayDieSound();

    bool died = false;
};
