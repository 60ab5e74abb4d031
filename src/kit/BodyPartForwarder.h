#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/UiEvent.h"

class DamageableCharacter;
class Rigidbody;
struct AudioClip;

// Sits on one hit-box collider of a character (a head, a chest) and passes the hits it takes on
// to the character, scaled for that part. When a hit through a head kills, close up and not by
// a blast, it counts as a head shot: once per part, with its clip and perhaps a slow-motion
// moment, and the game's lifetime head-shot count (see GameScoringLink.h). Its object is always
// tagged "HitBox" and on the hit-box layer (13), so the player's weapons aim at it and the
// characters' sight sees it.
class BodyPartForwarder : public Component {
public:
    // Factor on every hit through this part, 0 or more.
    float damageMultiplier = 1;
    // The part is a head: only a head's killing hits are head shots.
    bool isHead = false;
    // Played at the part, at volume 0.6, on a head shot; null: silent. Not owned.
    const AudioClip* headShotClip = nullptr;
    // A head shot was counted through this part; no second one is.
    bool headShotRegistered = false;
    // Chance, 0–1, that a head shot slows time, for sloMoTime real seconds.
    float sloMoKillChance = 0;
    float sloMoTime = 0.9f;
    // The character it feeds; found among the object's ancestors when the scene leaves it unset.
    Ref<DamageableCharacter> character;
    // Called at a head shot, after the character's own death event (bindings set by the scene).
    UiEvent<> onHeadShot;

    // A hit on this part; the same arguments as DamageableCharacter::ApplyDamage, whose damage
    // is multiplied here. Without a character the hit goes nowhere.
    void ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos, SceneObject* attacker,
                     bool isPlayer, bool isExplosion, Rigidbody* hitBody = nullptr,
                     float bodyForce = 0);

    void Awake() override;
};
