#include "kit/KitCommands.h"

#include <cmath>
#include <string>

#include "kit/BodyPartForwarder.h"
#include "kit/DamageableCharacter.h"
#include "kit/FirstPersonPlayer.h"
#include "kit/MouseLook.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenePaths.h"

namespace {

using Args = ScriptDriver::Args;

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string CheckDamage(const Args& a) {
    std::optional<float> amount = ParseFloatWord(a[1]);
    if (!amount || !(*amount >= 0)) return "AMOUNT must be a number of 0 or more, not " + Quoted(a[1]);
    if (a.size() == 3 && a[2] != "head") return "the third word can only be head, not " + Quoted(a[2]);
    return "";
}

BodyPartForwarder* HeadOf(const DamageableCharacter& character) {
    for (BodyPartForwarder* part : character.gameObject().GetComponentsInChildren<BodyPartForwarder>(true)) {
        if (part->isHead) return part;
    }
    return nullptr;
}

std::string Damage(Runtime& rt, const Args& a) {
    std::string error;
    SceneObject* target = ResolveTarget(rt, a[0], &error);
    if (!target) return error;
    auto* character = target->GetComponentInParent<DamageableCharacter>();
    if (!character) return Quoted(target->name) + " has no DamageableCharacter";
    BodyPartForwarder* head = nullptr;
    if (a.size() == 3) {
        head = HeadOf(*character);
        if (!head) return Quoted(character->gameObject().name) + " has no head forwarder (BodyPartForwarder)";
    }

    float amount = *ParseFloatWord(a[1]);
    Vector3 aimedAt = head ? head->transform().position() : character->transform().position();
    auto* player = rt.FindObjectOfType<FirstPersonPlayer>();
    SceneObject* attacker = player ? &player->gameObject() : nullptr;
    Vector3 from = attacker ? attacker->transform().position() : aimedAt;
    Vector3 direction = aimedAt - from;
    if (head) {
        head->ApplyDamage(amount, direction, from, attacker, true, false);
    } else {
        character->ApplyDamage(amount, direction, from, attacker, true, false);
    }
    return "";
}

std::string CheckAim(const Args& a) {
    if (a.size() == 2 && a[1] != "head") return "the second word can only be head, not " + Quoted(a[1]);
    return "";
}

std::string Aim(Runtime& rt, const Args& a) {
    std::string error;
    SceneObject* target = ResolveTarget(rt, a[0], &error);
    if (!target) return error;
    auto* character = target->GetComponentInParent<DamageableCharacter>();
    if (!character) return Quoted(target->name) + " has no DamageableCharacter";
    BodyPartForwarder* head = HeadOf(*character);
    if (!head) return Quoted(character->gameObject().name) + " has no head forwarder (BodyPartForwarder)";
    auto* look = rt.FindObjectOfType<MouseLook>();
    Camera* camera = Camera::main(rt);
    if (!look || !camera) return "there is no player view (MouseLook and a main camera) to turn";

    // The chest lies halfway between the feet and the head.
    Vector3 headAt = head->transform().position();
    Vector3 aimedAt = a.size() == 2 ? headAt : (character->transform().position() + headAt) * 0.5f;
    Vector3 to = aimedAt - camera->transform().position();
    look->rotationX = std::atan2(to.x, to.z) * kRad2Deg;
    look->rotationY = std::atan2(to.y, std::hypot(to.x, to.z)) * kRad2Deg;
    return "";
}

}  // namespace

void AddKitCommands(ScriptDriver& driver) {
    driver.Add({"damage", "TARGET AMOUNT [head]", 2, 3, CheckDamage, Damage});
    driver.Add({"aim", "TARGET [head]", 1, 2, CheckAim, Aim});
}
