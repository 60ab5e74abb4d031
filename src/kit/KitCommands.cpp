#include "kit/KitCommands.h"

#include <cmath>
#include <string>

#include "kit/BodyPartForwarder.h"
#include "kit/DamageableCharacter.h"
#include "kit/FirstPersonPlayer.h"
#include "kit/MouseLook.h"
#include "platform/render/Camera.h"
#include "platform/automation/ScriptDriver.h"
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

// The player is hurt by the nearest living character, as if it had struck; with none about, by
// something straight ahead.
std::string HurtPlayer(Runtime& rt, FirstPersonPlayer& player, const Args& a) {
    if (a.size() == 3) return "the player has no head forwarder";
    Vector3 at = player.transform().position();
    Vector3 from = at + player.transform().forward() * 5;
    float nearest = 1e30f;
    SceneObject* attacker = nullptr;
    rt.ForEachObject([&](SceneObject& object) {
        auto* character = object.GetComponent<DamageableCharacter>();
        if (!character || character->dead() || !object.activeInHierarchy()) return;
        float distance = Distance(object.transform().position(), at);
        if (distance >= nearest) return;
        nearest = distance;
        from = object.transform().position();
        attacker = &object;
    });
    player.ApplyDamage(*ParseFloatWord(a[1]), at - from, from, attacker);
    return "";
}

std::string Damage(Runtime& rt, const Args& a) {
    std::string error;
    SceneObject* target = ResolveTarget(rt, a[0], &error);
    if (!target) return error;
    if (auto* body = target->GetComponentInParent<FirstPersonPlayer>()) return HurtPlayer(rt, *body, a);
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

// Turns the player's view onto the target (its head, if it has hit boxes), as the mouse would.
std::string Aim(Runtime& rt, const Args& a) {
    std::string error;
    SceneObject* target = ResolveTarget(rt, a[0], &error);
    if (!target) return error;
    auto* look = rt.FindObjectOfType<MouseLook>();
    auto* camera = Camera::main(rt);
    if (!look || !camera) return "there is no player view to aim";
    Vector3 at = target->transform().position();
    if (auto* character = target->GetComponentInParent<DamageableCharacter>()) {
        if (BodyPartForwarder* head = HeadOf(*character)) at = head->transform().position();
    }
    const Transform& eye = camera->transform();
    Vector3 to = at - eye.position();
    Vector3 ahead = eye.forward();
    float turn = DeltaAngle(std::atan2(ahead.x, ahead.z) * kRad2Deg, std::atan2(to.x, to.z) * kRad2Deg);
    look->rotationX += turn;
    look->rotationY = std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * kRad2Deg;
    return "";
}

}  // namespace

void AddKitCommands(ScriptDriver& driver) {
    driver.Add({"damage", "TARGET AMOUNT [head]", 2, 3, CheckDamage, Damage});
    driver.Add({"aim", "TARGET", 1, 1, nullptr, Aim});
}
