#include "kit/DamageableCharacter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "kit/BodyPartForwarder.h"
#include "kit/ClipAtPoint.h"
#include "kit/FirstPersonPlayer.h"
#include "kit/GameScoringLink.h"
#include "kit/NpcDirectory.h"
#include "kit/NpcLink.h"
#include "kit/NpcSpawnPoint.h"
#include "kit/WeaponController.h"
#include "kit/WeaponInventory.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Slider.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

// Friendly characters are made from the template named "Friends": they score but do not count
// towards the mission's kill target.
constexpr std::string_view kFriendName = "Friends(Clone)";
// Metres per second given to a rag-doll's upper limbs as it falls.
constexpr float kRagdollToppleSpeed = 1.5f;

void AddOne(SaveStore& store, std::string_view key) {
    store.SetInt(key, SaturatingAdd(store.GetInt(key), 1));
}

// The player who made a hit holds a blade.
bool HoldsMeleeWeapon(const SceneObject* attacker) {
    auto* player = attacker ? attacker->GetComponent<FirstPersonPlayer>() : nullptr;
    SceneObject* holder = player ? player->weaponObj.get() : nullptr;
    auto* inventory = holder ? holder->GetComponentInChildren<WeaponInventory>() : nullptr;
    WeaponController* weapon = inventory ? inventory->currentWeapon() : nullptr;
    return weapon && weapon->stats.melee;
}

// A limb's body, and its colliders that are no hit box, on or off.
void SetLimbSimulated(Rigidbody& body, bool simulated) {
    SceneObject& limb = body.gameObject();
    if (!limb.GetComponent<BodyPartForwarder>()) {
        for (Collider* collider : limb.GetComponents<Collider>()) collider->SetEnabled(simulated);
    }
    body.SetEnabled(simulated);
}

void TagSubtree(SceneObject& object, const char* tag) {
    object.tag = tag;
    for (Transform* child : object.transform().children()) TagSubtree(child->gameObject(), tag);
}

}  // namespace

float HitPointsAfterDamage(float hitPoints, float damage) {
    float left = hitPoints - damage;
    return left > 0 ? left : 0;
}

void DamageableCharacter::RegisterOperations(OperationRegistry& operations) {
    operations.Add("InstantRagdollDeath", &DamageableCharacter::InstantRagdollDeath);
}

void DamageableCharacter::Awake() {
    startHitPoints_ = hitPoints;
    if (bodies.empty()) {
        for (Rigidbody* body : gameObject().GetComponentsInChildren<Rigidbody>(true))
            bodies.emplace_back(body);
    }
    // Switched off until the death, and so are the limbs' shapes, but for hit boxes: the
    // standing capsule and hit boxes take the living character's hits, and a crowd of living
    // characters costs the simulation nothing.
    for (const Ref<Rigidbody>& body : bodies) {
        if (body) SetLimbSimulated(*body, false);
    }
}

void DamageableCharacter::Start() {
    NpcDirectory* directory = NpcDirectory::Find(runtime());
    if (SceneObject* gameUi =
            directory ? directory->FindWithTag(Tags::GameUI) : runtime().FindWithTag(Tags::GameUI))
        ks = gameUi->GetComponent<KillStreakLink>();
}

void DamageableCharacter::Update() {
    if (Slider* bar = healthBar.get()) bar->SetValue(hitPoints);
    if (ragdollActive && ragdollJustActivated) {
        if (auto* scoring = runtime().GetService<ScoringLink>())
            scoring->SaveTotalEnemiesKilledInAllLevels();
    }
    ragdollJustActivated = false;
}

void DamageableCharacter::ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos,
                                      SceneObject* attacker, bool isPlayer, bool isExplosion,
                                      Rigidbody* hitBody, float bodyForce) {
    if (std::isnan(damage) || damage < 0) {
        log().Line("DamageableCharacter on \"" + gameObject().name + "\": ignored a hit of " +
                   std::to_string(damage) + " (damage must be a number of 0 or more)");
        return;
    }
    if (hitPoints <= 0) return;
    NoteTheHit(damage, attacker, isPlayer, isExplosion);
    hitPoints = HitPointsAfterDamage(hitPoints, damage);
    if (hitPoints > 0) return;
    Die(attackDir, hitBody, bodyForce, isPlayer);
    if (isPlayer && !isExplosion && gameObject().name != kFriendName) {
        if (auto* scoring = runtime().GetService<ScoringLink>())
            scoring->RecordPlayerKill(Distance(attackerPos, transform().position()));
    }
}

// What the character's behaviour learns from a hit, before the hit points fall.
void DamageableCharacter::NoteTheHit(float& damage, SceneObject* attacker, bool isPlayer,
                                     bool isExplosion) {
    auto* npc = gameObject().GetComponent<NpcLink>();
    if (!npc) return;
    npc->attackedTime = float(time().time);
    if (!npc->damaged && hitPoints < 0.65f * startHitPoints_ && !npc->huntPlayer && attacker &&
        !isExplosion) {
        if (isPlayer) {
            if (!npc->ignoreFriendlyFire) npc->TargetPlayer();
        } else if (auto* other = attacker->GetComponent<NpcLink>();
                   other && other->factionNum != npc->factionNum) {
            npc->TargetCharacter(*other);
        }
    }
    if (isPlayer && npc->playerIsBehind && hitPoints - damage > 0 && HoldsMeleeWeapon(attacker))
        damage *= kBackStabFactor;
}

void DamageableCharacter::InstantRagdollDeath() {
    if (ragdollActive) return;
    hitPoints = 0;
    if (!died) {
        died = true;
        LeaveTheLiving();
        PlayDieSound();
        DropGun();
    }
    RagdollDeath(Vector3::zero(), nullptr, 0);
    AddOne(store(), zombieCategory == ZombieCategory::Boss ? keys::mission::BossKilled
                                                           : keys::mission::ZombieKilled);
}

// The game's bookkeeping of a death, before the kit's fall.
void DamageableCharacter::ScoreTheKill() {
    once = false;
    if (KillStreakLink* streak = ks.get()) streak->kill();
    if (auto* scoring = runtime().GetService<ScoringLink>())
        scoring->SetExperience(float(ExpValue));
    onDeath.Invoke(*this);
    if (auto* npc = gameObject().GetComponent<NpcLink>()) {
        if (AudioSource* voice = npc->vocalFx.get()) voice->Stop();
    }
    if (gameObject().name != kFriendName) AddOne(store(), keys::mission::EnemyKilled);
    if (SceneObject* mark = enemyMapMark.get()) runtime().Destroy(*mark);
    if (Slider* bar = healthBar.get()) bar->gameObject().SetActive(false);
}

// The kit's death, once: what every death shares, then the plain or the rag-doll fall.
void DamageableCharacter::Die(Vector3 attackDir, Rigidbody* hitBody, float bodyForce,
                              bool byPlayer) {
    if (died) return;
    died = true;
    ScoreTheKill();
    if (byPlayer && random().value() <= sloMoDeathChance) {
        if (auto* player = runtime().FindObjectOfType<FirstPersonPlayer>())
            player->StartSlowMotion(sloMoDeathTime);
    }
    LeaveTheLiving();
    PlayDieSound();
    DropGun();
    if (bodies.size() <= 1) {
        PlainDeath(attackDir, bodyForce);
    } else if (!ragdollActive) {
        RagdollDeath(attackDir, hitBody, bodyForce);
    }
}

// Out of the directory, the navmesh and every routine of its behaviour, so nothing picks the
// corpse as a target or moves it again.
void DamageableCharacter::LeaveTheLiving() {
    if (NpcDirectory* directory = NpcDirectory::Find(runtime())) directory->Remove(gameObject());
    if (auto* agent = gameObject().GetComponent<NavAgent>()) {
        agent->isStopped = true;
        agent->SetEnabled(false);
    }
    for (const auto& component : gameObject().components()) component->StopAllRoutines();
    if (auto* npc = gameObject().GetComponent<NpcLink>()) {
        if (NpcSpawnPoint* point = npc->spawned ? npc->NPCSpawnerComponent.get() : nullptr)
            point->Forget(gameObject());
        // A disabled behaviour is how its enemies know the target is gone.
        npc->SetEnabled(false);
    }
    if (removeBody) runtime().Destroy(gameObject(), bodyStayTime);
}

void DamageableCharacter::PlainDeath(Vector3 attackDir, float bodyForce) {
    if (deadReplacement) {
        SceneObject& body =
            runtime().Instantiate(deadReplacement, transform().position(), transform().rotation());
        if (removeBody) runtime().Destroy(body, bodyStayTime);
        runtime().Destroy(gameObject());
        return;
    }
    if (auto* animator = gameObject().GetComponentInChildren<Animator>())
        animator->SetInteger("AnimState", 5);
    // A single body topples over, pushed the way the killing hit went.
    if (!bodies.empty() && bodies.front()) {
        Rigidbody& body = *bodies.front();
        body.SetIsKinematic(false);
        body.SetUseGravity(true);
        SetLimbSimulated(body, true);
        body.AddForce(attackDir.normalized() * bodyForce, ForceMode::Impulse);
    }
}

void DamageableCharacter::RagdollDeath(Vector3 attackDir, Rigidbody* hitBody, float bodyForce) {
    TagSubtree(gameObject(), Tags::DeadBody);
    for (const Ref<Rigidbody>& body : bodies) {
        if (!body) continue;
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        SetLimbSimulated(*body, true);
    }
    // The standing shapes (the body capsule, hit boxes of no limb) would stay upright where the
    // character stood, a wall of nothing over the fallen limbs.
    for (Collider* collider : gameObject().GetComponentsInChildren<Collider>()) {
        if (!collider->attachedRigidbody()) collider->SetEnabled(false);
    }
    ragdollActive = true;
    ragdollJustActivated = true;
    if (auto* animator = gameObject().GetComponentInChildren<Animator>()) {
        if (zombietype == ZombieType::Animated) {
            // An animated zombie plays its fall once; a later rag-doll death only stops the pose.
            animator->SetInteger("AnimState", once1 ? 5 : -1);
            once1 = false;
        } else {
            animator->SetEnabled(false);
        }
    }

    bool pushedOne = false;
    float middle = 0;
    int count = 0;
    for (const Ref<Rigidbody>& body : bodies) {
        if (!body) continue;
        if (body.get() == hitBody) pushedOne = true;
        middle += body->transform().position().y;
        ++count;
    }
    middle /= float(std::max(count, 1));
    // A shot's push is small beside a body's weight, and a body standing on its legs would stay
    // standing: the limbs above its middle are tipped away from the attack (backwards without
    // one), so it always goes down.
    Vector3 away = ProjectOnPlane(attackDir, Vector3::up()).normalized();
    if (away == Vector3::zero()) away = -transform().forward();
    Vector3 push = attackDir.normalized() * bodyForce;
    for (const Ref<Rigidbody>& body : bodies) {
        if (!body) continue;
        if (pushedOne) {
            if (body.get() == hitBody) body->AddForce(push, ForceMode::Impulse);
        } else {
            body->AddForce(push / float(bodies.size()), ForceMode::Impulse);
        }
        if (body->transform().position().y > middle)
            body->AddForce(away * kRagdollToppleSpeed, ForceMode::VelocityChange);
    }
}

void DamageableCharacter::DropGun() {
    if (!gunObj) return;
    gunObj->SetActive(false);
    if (gunItem)
        runtime().Instantiate(gunItem, gunObj->transform().position(),
                              gunObj->transform().rotation());
}

void DamageableCharacter::PlayDieSound() {
    if (dieSounds.empty()) return;
    const AudioClip* clip = dieSounds[size_t(random().Range(0, int(dieSounds.size())))];
    PlayClipAtPoint(runtime(), clip, transform().position(), dieSoundVolume);
}
