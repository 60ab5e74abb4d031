#include "kit/BodyPartForwarder.h"

#include "kit/ClipAtPoint.h"
#include "kit/DamageableCharacter.h"
#include "kit/FirstPersonPlayer.h"
#include "kit/GameScoringLink.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"

namespace {
// A kill from farther away than this (metres) is a lucky shot, not a head shot.
constexpr float kHeadShotRange = 15;
}  // namespace

void BodyPartForwarder::Awake() {
    gameObject().tag = Tags::HitBox;
    gameObject().layer = Layers::HitBox;
    if (!character) character = gameObject().GetComponentInParent<DamageableCharacter>();
}

void BodyPartForwarder::ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos,
                                    SceneObject* attacker, bool isPlayer, bool isExplosion,
                                    Rigidbody* hitBody, float bodyForce) {
    if (!character) return;
    // Only the hit that kills can be a head shot: a shot at a corpse's head counts nothing.
    bool wasAlive = character->hitPoints > 0;
    character->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, isPlayer,
                           isExplosion, hitBody, bodyForce);

    Vector3 part = transform().position();
    bool headShot = isHead && !headShotRegistered && wasAlive && character->hitPoints <= 0 &&
                    Distance(attackerPos, part) < kHeadShotRange && !isExplosion;
    if (!headShot) return;
    PlayClipAtPoint(runtime(), headShotClip, part, 0.6f);
    if (auto* scoring = runtime().GetService<ScoringLink>()) scoring->SaveTotalHeadShoot();
    if (random().value() <= sloMoKillChance) {
        if (auto* player = runtime().FindObjectOfType<FirstPersonPlayer>())
            player->StartSlowMotion(sloMoTime);
    }
    headShotRegistered = true;
    onHeadShot.Invoke(*this);
}
