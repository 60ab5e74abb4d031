/*
 * Registers the script commands that hurt, move and look at scene objects, and the hit points
 * shown in the dump. Each command pairs a run function with an optional check of its words. Damage
 * and Place dereference parsed numbers without testing them, so their checks must have passed
 * first. A run function resolves its target from word 0, acts on the live scene and returns an
 * empty string on success or a message saying what stopped it.
 */
#include "kit/KitCommands.h"

#include <cmath>
#include <string>

#include "kit/BodyPartForwarder.h"
#include "kit/DamageableCharacter.h"
#include "kit/FirstPersonPlayer.h"
#include "kit/MouseLook.h"
#include "platform/automation/DumpFields.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenePaths.h"
#include "platform/runtime/Tags.h"

namespace {

using Args = ScriptDriver::Args;

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The negated comparison also turns away a NaN, for which `*amount >= 0` is false; `*amount < 0`
// would let it through.
std::string CheckDamage(const Args& a) {
    std::optional<float> amount = ParseFloatWord(a[1]);
    if (!amount || !(*amount >= 0))
        return "AMOUNT must be a number of 0 or more, not " + Quoted(a[1]);
    if (a.size() == 3 && a[2] != "head")
        return "the third word can only be head, not " + Quoted(a[2]);
    return "";
}

BodyPartForwarder* HeadOf(const DamageableCharacter& character) {
    for (BodyPartForwarder* part :
         character.gameObject().GetComponentsInChildren<BodyPartForwarder>(true)) {
        // The first part flagged isHead is taken; the null returned when there is none becomes an
        // error in Damage.
        if (part->isHead) return part;
    }
    return nullptr;
}

// The player is hurt by the nearest living character, as if it had struck; with none about, by
// something straight ahead.
std::string HurtPlayer(Runtime& rt, FirstPersonPlayer& player, const Args& a) {
    // CheckDamage lets only "head" stand as a third word, so counting the words is enough to know
    // a head hit was asked for.
    if (a.size() == 3) return "the player has no head forwarder";
    Vector3 at = player.transform().position();
    // The fallback origin, five units ahead of the body. It stays in use, with a null attacker,
    // when the loop below finds no living, active character.
    Vector3 from = at + player.transform().forward() * 5;
    float nearest = 1e30f;
    SceneObject* attacker = nullptr;
    rt.ForEachObject([&](SceneObject& object) {
        auto* character = object.GetComponent<DamageableCharacter>();
        if (!character || character->dead() || !object.activeInHierarchy()) return;
        float distance = Distance(object.transform().position(), at);
        // Only a strictly nearer character replaces the one held, so at equal distances the first
        // one visited stays.
        if (distance >= nearest) return;
        nearest = distance;
        from = object.transform().position();
        attacker = &object;
    });
    // The direction runs from the attacker to the player and is not normalised: an attacker 3
    // units away gives a vector of length 3.
    player.ApplyDamage(*ParseFloatWord(a[1]), at - from, from, attacker);
    return "";
}

std::string Damage(Runtime& rt, const Args& a) {
    std::string error;
    SceneObject* target = ResolveTarget(rt, a[0], &error);
    if (!target) return error;
    // The player is tried before DamageableCharacter, so naming an object below the player's body
    // also hurts the player.
    if (auto* body = target->GetComponentInParent<FirstPersonPlayer>())
        return HurtPlayer(rt, *body, a);
    auto* character = target->GetComponentInParent<DamageableCharacter>();
    if (!character) return Quoted(target->name) + " has no DamageableCharacter";
    BodyPartForwarder* head = nullptr;
    if (a.size() == 3) {
        head = HeadOf(*character);
        if (!head)
            return Quoted(character->gameObject().name) +
                   " has no head forwarder (BodyPartForwarder)";
    }

    float amount = *ParseFloatWord(a[1]);
    Vector3 aimedAt = head ? head->transform().position() : character->transform().position();
    auto* player = rt.FindObjectOfType<FirstPersonPlayer>();
    SceneObject* attacker = player ? &player->gameObject() : nullptr;
    // With no player the hit starts at the very point it aims at, which leaves a zero direction
    // and a null attacker.
    Vector3 from = attacker ? attacker->transform().position() : aimedAt;
    Vector3 direction = aimedAt - from;
    if (head) {
        head->ApplyDamage(amount, direction, from, attacker, true, false);
    } else {
        character->ApplyDamage(amount, direction, from, attacker, true, false);
    }
    return "";
}

std::string CheckPlace(const Args& a) {
    // Word 0 is the target's name, so the numbers start at word 1; the optional YAW is covered by
    // the same loop.
    for (size_t i = 1; i < a.size(); ++i) {
        if (!ParseFloatWord(a[i])) return "X Y Z and YAW must be numbers, not " + Quoted(a[i]);
    }
    return "";
}

std::string Place(Runtime& rt, const Args& a) {
    std::string error;
    SceneObject* target = ResolveTarget(rt, a[0], &error);
    if (!target) return error;
    Vector3 to{*ParseFloatWord(a[1]), *ParseFloatWord(a[2]), *ParseFloatWord(a[3])};
    Transform& moved = target->transform();
    // Pitch and roll are set to zero along with the new yaw; without a fifth word the rotation is
    // left as it was.
    if (a.size() == 5) moved.SetEulerAngles({0, *ParseFloatWord(a[4]), 0});
    // An enabled agent is moved through Warp, which can refuse the point; an object without one,
    // or with its agent switched off, goes straight to the position.
    if (auto* agent = target->GetComponent<NavAgent>(); agent && agent->isActiveAndEnabled()) {
        if (!agent->Warp(to))
            return Quoted(target->name) + " cannot stand on the navmesh at " + a[1] + " " + a[2] +
                   " " + a[3];
        return "";
    }
    moved.SetPosition(to);
    return "";
}

// Where a look at the object aims: the centre of its own collider, or its origin.
Vector3 CentreOf(const SceneObject& object) {
    if (auto* collider = object.GetComponent<Collider>())
        return object.transform().TransformPoint(collider->center());
    return object.transform().position();
}

std::string Face(Runtime& rt, const Args& a) {
    std::string error;
    SceneObject* target = ResolveTarget(rt, a[0], &error);
    if (!target) return error;
    auto* look = rt.FindObjectOfType<MouseLook>();
    if (!look) return "there is no player view (MouseLook) to turn";
    SceneObject* camera = rt.FindWithTag(Tags::MainCamera);
    // Angles are measured from the main camera, where the picture is taken, and from the look
    // pivot only when no camera is tagged.
    Vector3 eye = camera ? camera->transform().position() : look->transform().position();
    Vector3 towards = CentreOf(*target) - eye;
    float level = std::sqrt(towards.x * towards.x + towards.z * towards.z);
    // Closer than 0.0001 units there is no direction to turn to, so this returns before any angle
    // is changed.
    if (towards.sqrMagnitude() < 1e-8f) return Quoted(target->name) + " is where the view is";
    // Yaw is measured from +Z towards +X, and pitch against the level distance. A target 3 along
    // X, 4 along Z and 5 up has a level distance of 5, giving a yaw of about 36.9 and a pitch of
    // 45 degrees.
    look->rotationX = std::atan2(towards.x, towards.z) * kRad2Deg;
    look->rotationY =
        Clamp(std::atan2(towards.y, level) * kRad2Deg, look->minimumY, look->maximumY);
    // Leftover kick is added to both angles when the view is composed, so it would push the view
    // off the target.
    look->recoilX = look->recoilY = 0;
    return "";
}

}  // namespace

void AddKitCommands(ScriptDriver& driver) {
    driver.Add({"damage", "TARGET AMOUNT [head]", 2, 3, CheckDamage, Damage});
    driver.Add({"place", "TARGET X Y Z [YAW]", 4, 5, CheckPlace, Place});
    // No check is needed, since the target is the only word and Face resolves it itself.
    driver.Add({"face", "TARGET", 1, 1, nullptr, Face});
}

void AddKitDumpFields(DumpFields& fields) {
    // The cast is unchecked: it holds only while the name registered here belongs to the same type
    // as the cast.
    fields.Add("DamageableCharacter", [](const Component& c) {
        return nlohmann::json{{"hitPoints", static_cast<const DamageableCharacter&>(c).hitPoints}};
    });
    fields.Add("FirstPersonPlayer", [](const Component& c) {
        return nlohmann::json{{"hitPoints", static_cast<const FirstPersonPlayer&>(c).hitPoints}};
    });
}
