#include "content/CharacterTemplates.h"

#include <array>
#include <string>

#include "Script/healthbarRotate.h"
#include "Scripts/AI/AI.h"
#include "kit/AmmoPickup.h"
#include "kit/BodyPartForwarder.h"
#include "kit/DamageableCharacter.h"
#include "kit/NpcDirectory.h"
#include "kit/NpcWeapon.h"
#include "kit/WaypointRoute.h"
#include "platform/animation/Animator.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneWiring.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Slider.h"

namespace {

using Kind = CharacterKind;

// clang-format off
constexpr std::array<CharacterLook, 5> kLooks = {{
    // kind                  name              hit points height head  exp  animated boss   armed
    {Kind::Zombie,          "Zombie",          100,       1.8f,  3.0f, 5,   false,   false, false},
    {Kind::AnimatedZombie,  "AnimatedZombie",  120,       1.8f,  3.0f, 6,   true,    false, false},
    {Kind::BossZombie,      "BossZombie",      600,       2.6f,  2.0f, 25,  false,   true,  false},
    {Kind::Soldier,         "Soldier",         120,       1.8f,  4.0f, 8,   false,   false, true},
    {Kind::Friend,          "Friends",         150,       1.8f,  4.0f, 5,   false,   false, true},
}};

// Zombies bite from close by and come on fast; soldiers shoot from afar and walk their rounds.
// Ranges are between the character's feet and the player's body centre, so a bite's 1.9 m is
// arm's length. A kind hears no farther than it sees: a shot heard beyond its sight would send
// it after a target it drops again at once. Friends fight for the player.
constexpr std::array<CharacterFighting, 5> kFighting = {{
    // kind                 side run   walk  shoot sight hear angle recov damage interval scatter
    {Kind::Zombie,          2,   4.5f, 1,    1.9f, 25,   25,  10,   0.3f, 8,     1.0f,    0},
    {Kind::AnimatedZombie,  2,   5,    1,    1.9f, 25,   25,  10,   0.3f, 8,     1.0f,    0},
    {Kind::BossZombie,      2,   3.5f, 1,    2.5f, 30,   30,  12,   0.5f, 25,    1.6f,    0},
    {Kind::Soldier,         2,   5,    1.5f, 18,   30,   30,  5,    0.8f, 4,     0.15f,   4},
    {Kind::Friend,          1,   5.5f, 1.5f, 18,   30,   30,  5,    0.6f, 6,     0.15f,   3},
}};
// clang-format on

// The voice of a kind: taunts, alerts, and a friend's replies to orders.
struct Voice {
    std::array<const char*, 2> taunts;
    std::array<const char*, 2> alerts;
};

Voice VoiceOf(Kind kind) {
    switch (kind) {
        case Kind::Zombie:
            return {{"groan1", "groan2"}, {"groan3", nullptr}};
        case Kind::AnimatedZombie:
            return {{"groan2", "groan3"}, {"groan1", nullptr}};
        case Kind::BossZombie:
            return {{"groan1", "groan3"}, {"death", nullptr}};
        case Kind::Soldier:
            return {{"taunt1", "taunt2"}, {"alert1", "alert2"}};
        case Kind::Friend:
            return {{nullptr, nullptr}, {"alert1", nullptr}};
    }
    return {};
}

// The limbs that hang from the torso, sized and placed for a 1.8 m character.
struct LimbJoint {
    const char* name;
    Vector3 at, size;
    bool skin;
    float mass;
    // Degrees of the joint: swing off the limb's line, twist about it.
    float swing, twist;
};

// clang-format off
constexpr std::array<LimbJoint, 4> kLimbJoints = {{
    // name    centre                   size                      skin   kg  swing twist
    {"LegL", {-0.12f, 0.42f, 0}, {0.18f, 0.84f, 0.2f},  false, 8,  60,   15},
    {"LegR", {0.12f, 0.42f, 0},  {0.18f, 0.84f, 0.2f},  false, 8,  60,   15},
    {"ArmL", {-0.33f, 1.1f, 0},  {0.14f, 0.62f, 0.14f}, true,  3,  80,   30},
    {"ArmR", {0.33f, 1.1f, 0},   {0.14f, 0.62f, 0.14f}, true,  3,  80,   30},
}};
// clang-format on

// What a kind wears, in colours that tell it apart at 30 m: zombies pale in torn, dirty
// clothes, the boss darker still, soldiers in olive with a helmet and vest, friends in blue.
struct Palette {
    Color skin, clothes;
    Surface clothing;
    // The helmet (or cap) and vest of the armed kinds.
    Color gear;
};

Palette PaletteOf(Kind kind) {
    switch (kind) {
        case Kind::Zombie:
            return {{0.72f, 0.78f, 0.66f, 1}, {0.56f, 0.5f, 0.42f, 1}, Surface::Cloth, {}};
        case Kind::AnimatedZombie:
            return {{0.66f, 0.74f, 0.64f, 1}, {0.58f, 0.3f, 0.26f, 1}, Surface::Cloth, {}};
        case Kind::BossZombie:
            return {{0.36f, 0.42f, 0.33f, 1}, {0.16f, 0.1f, 0.1f, 1}, Surface::Cloth, {}};
        case Kind::Soldier:
            return {{0.78f, 0.62f, 0.5f, 1},
                    {0.44f, 0.48f, 0.3f, 1},
                    Surface::Plain,
                    {0.32f, 0.36f, 0.22f, 1}};
        case Kind::Friend:
            return {{0.78f, 0.62f, 0.5f, 1},
                    {0.25f, 0.42f, 0.85f, 1},
                    Surface::Plain,
                    {0.16f, 0.3f, 0.66f, 1}};
    }
    return {Color::White(), Color::White(), Surface::Plain, Color::White()};
}

// A drawn part of the body: a unit primitive scaled to `size`, centred at `at` (metres, scaled
// with the character like everything below).
SceneObject& Part(SceneObject& root, const char* name, PrimitiveMesh shape, Vector3 at,
                  Vector3 size, Color colour) {
    SceneObject& part = root.runtime().CreateObject(name, &root.transform());
    part.layer = root.layer;
    part.transform().SetLocalPosition(at);
    part.transform().SetLocalScale(size);
    auto& mesh = part.AddComponent<MeshRenderer>();
    mesh.mesh = shape;
    mesh.color = colour;
    return part;
}

// A limb of the rag-doll: a drawn box with a collider of its shape and a body of `mass`
// kilograms, both switched off (carried by the character) until the character dies. Made off
// rather than switched off at the character's waking, so a crowd coming to life never puts
// thousands of bodies into the physics world only to take them out again.
SceneObject& Limb(SceneObject& root, const char* name, Vector3 at, Vector3 size, Color colour,
                  float mass) {
    SceneObject& limb = Part(root, name, PrimitiveMesh::Box, at, size, colour);
    // Aimed at like the character itself.
    limb.tag = root.tag;
    limb.AddComponent<BoxCollider>().SetEnabled(false);
    auto& body = limb.AddComponent<Rigidbody>();
    body.SetMass(mass);
    body.SetEnabled(false);
    return limb;
}

// Hangs a limb from the torso at `anchor`, in the limb's unit space (a shoulder or hip at its top
// end, the neck at the bottom of the head).
void Join(SceneObject& limb, SceneObject& torso, Vector3 anchor, float swing, float twist) {
    auto& joint = limb.AddComponent<CharacterJoint>();
    joint.connectedBody = torso.GetComponent<Rigidbody>();
    joint.anchor = anchor;
    joint.swingLimit = swing;
    joint.twistLimit = twist;
}

// A hit box: a collider on the hit-box layer that passes hits on to the character.
BodyPartForwarder& HitBox(SceneObject& object, float multiplier) {
    auto& part = object.AddComponent<BodyPartForwarder>();
    part.damageMultiplier = multiplier;
    return part;
}

void AddWeapon(SceneObject& root, const CharacterLook& look, float scale,
               DamageableCharacter& character, ClipLibrary* clips) {
    const CharacterFighting& fighting = FightingOf(look.kind);
    auto& weapon = root.AddComponent<NpcWeapon>();
    Bind(weapon, "fireSound", weapon.fireSound,
         clips ? clips->Find(look.armed ? "shot" : "swish") : nullptr);
    weapon.damage = fighting.damage;
    weapon.fireInterval = fighting.fireInterval;
    weapon.inaccuracy = fighting.inaccuracy;
    if (!look.armed) {
        weapon.melee = true;
        weapon.meleeRange = 2.6f * scale;
        return;
    }
    Bind(weapon, "reloadSound", weapon.reloadSound, clips ? clips->Find("reload") : nullptr);
    SceneObject& gun = Part(root, "Gun", PrimitiveMesh::Box, {0.2f, 1.2f, 0.35f},
                            {0.08f, 0.12f, 0.7f}, {0.15f, 0.15f, 0.16f, 1});
    Bind(character, "gunObj", character.gunObj, &gun);
    // The loose gun left where the character fell: a small box that drops and settles.
    character.gunItem = Template{"DroppedGun", [](SceneObject& dropped) {
                                     dropped.layer = Layers::WorldProps;
                                     dropped.transform().SetLocalScale({0.08f, 0.12f, 0.7f});
                                     dropped.AddComponent<BoxCollider>();
                                     dropped.AddComponent<Rigidbody>().SetMass(3);
                                     auto& mesh = dropped.AddComponent<MeshRenderer>();
                                     mesh.color = {0.15f, 0.15f, 0.16f, 1};
                                     // Its magazine is the player's for walking over it.
                                     dropped.AddComponent<AmmoPickup>();
                                 }};
}

std::vector<const AudioClip*> Clips(ClipLibrary* clips, std::span<const char* const> names) {
    std::vector<const AudioClip*> found;
    for (const char* name : names) {
        if (const AudioClip* clip = clips && name ? clips->Find(name) : nullptr)
            found.push_back(clip);
    }
    return found;
}

void AddBehaviour(SceneObject& root, const CharacterLook& look, float scale,
                  const CharacterRole& role, ClipLibrary* clips) {
    const CharacterFighting& fighting = FightingOf(look.kind);
    auto& agent = root.AddComponent<NavAgent>();
    agent.radius = 0.4f * scale;
    agent.height = look.height;
    agent.speed = fighting.runSpeed;

    auto& ai = root.AddComponent<AI>();
    ai.factionNum = fighting.factionNum;
    ai.runSpeed = fighting.runSpeed;
    ai.walkSpeed = fighting.walkSpeed;
    ai.shootRange = fighting.shootRange;
    ai.attackRange = fighting.attackRange;
    ai.listenRange = fighting.listenRange;
    ai.shootAngle = fighting.shootAngle;
    ai.shotDuration = fighting.shotDuration;
    ai.eyeHeight = 1.6f * scale;
    ai.walkStepTime = 0.6f;
    ai.runStepTime = 0.35f;
    const Voice voice = VoiceOf(look.kind);
    ai.tauntSnds = Clips(clips, voice.taunts);
    ai.alertSnds = Clips(clips, voice.alerts);
    constexpr const char* kSteps[] = {"footstep1", "footstep2", "footstep3", "footstep4"};
    ai.footSteps = Clips(clips, kSteps);
    if (look.kind == Kind::Friend) {
        ai.followOnUse = true;
        ai.standWatch = true;
        const AudioClip* reply1 = clips ? clips->Find("reply1") : nullptr;
        const AudioClip* reply2 = clips ? clips->Find("reply2") : nullptr;
        ai.followFx1 = ai.stayFx2 = ai.moveToFx1 = reply1;
        ai.followFx2 = ai.stayFx1 = ai.moveToFx2 = reply2;
        return;
    }
    switch (role.order) {
        case CharacterRole::Order::Hunt:
            ai.huntPlayer = true;
            break;
        case CharacterRole::Order::Patrol:
            ai.waypointGroup = role.route;
            ai.firstWaypoint = role.firstWaypoint;
            break;
        case CharacterRole::Order::StandWatch:
            ai.standWatch = true;
            break;
    }
}

// What sets a kind apart beyond its colours: a zombie's dark, glinting eyes, the boss's hunched
// back, a soldier's helmet, vest and rifle, a friend's cap and vest. Each piece hangs from a
// part, placed and sized in the part's own unit space, so it moves (and falls) with the part.
void Dress(SceneObject& root, const CharacterLook& look, const Palette& colours) {
    Transform& t = root.transform();
    for (const char* name : {"Body", "LegL", "LegR"}) {
        if (Transform* part = t.Find(name))
            part->gameObject().GetComponent<MeshRenderer>()->surface = colours.clothing;
    }
    SceneObject& head = t.Find("Head")->gameObject();
    SceneObject& body = t.Find("Body")->gameObject();
    if (!look.armed) {
        const Color eyes{0.25f, 0.02f, 0.02f, 1};
        for (float side : {-1.0f, 1.0f}) {
            SceneObject& eye = Part(head, "Eye", PrimitiveMesh::Box, {0.2f * side, 0.08f, 0.44f},
                                    {0.2f, 0.1f, 0.1f}, eyes);
            eye.GetComponent<MeshRenderer>()->emission = 0.6f;
        }
        // A slack jaw, darker than the face.
        Part(head, "Jaw", PrimitiveMesh::Box, {0, -0.3f, 0.3f}, {0.5f, 0.18f, 0.3f},
             {colours.skin.r * 0.6f, colours.skin.g * 0.55f, colours.skin.b * 0.55f, 1});
        if (look.boss) {
            Part(body, "Hump", PrimitiveMesh::Sphere, {0, 0.4f, -0.45f}, {1.1f, 0.7f, 0.9f},
                 colours.skin);
        }
        return;
    }
    // A helmet (a cap for a friend), round over the crown with a brim at the front.
    SceneObject& helmet = Part(head, "Helmet", PrimitiveMesh::Sphere, {0, 0.22f, -0.02f},
                               {1.15f, 0.75f, 1.2f}, colours.gear);
    helmet.GetComponent<MeshRenderer>()->surface = Surface::Cloth;
    Part(head, "Brim", PrimitiveMesh::Box, {0, 0.18f, 0.5f}, {0.9f, 0.08f, 0.35f}, colours.gear);
    Part(body, "Vest", PrimitiveMesh::Box, {0, 0.06f, 0}, {1.1f, 0.8f, 1.3f}, colours.gear);
    // Pouches across the vest's front.
    for (float side : {-0.25f, 0.25f}) {
        Part(body, "Pouch", PrimitiveMesh::Box, {side, -0.15f, 0.68f}, {0.3f, 0.25f, 0.15f},
             {colours.gear.r * 0.8f, colours.gear.g * 0.8f, colours.gear.b * 0.8f, 1});
    }
    if (Transform* gun = t.Find("Gun")) {
        // A rifle, not a brick: a stock behind, a magazine below, a barrel in front.
        const Color steel{0.12f, 0.12f, 0.13f, 1};
        Part(gun->gameObject(), "Stock", PrimitiveMesh::Box, {0, -0.3f, -0.55f}, {1, 1.6f, 0.25f},
             {0.3f, 0.22f, 0.14f, 1});
        Part(gun->gameObject(), "Magazine", PrimitiveMesh::Box, {0, -1.1f, 0.1f},
             {0.8f, 1.4f, 0.12f}, steel);
        Part(gun->gameObject(), "Barrel", PrimitiveMesh::Box, {0, 0.15f, 0.75f},
             {0.4f, 0.35f, 0.5f}, steel);
    }
}

void BuildCharacter(SceneObject& root, const CharacterLook& look, const CharacterRole& role) {
    Runtime& runtime = root.runtime();
    auto* clips = runtime.GetService<ClipLibrary>();
    const Palette colours = PaletteOf(look.kind);
    const float s = look.height / 1.8f;

    root.layer = Layers::NPC;
    root.tag = look.kind == Kind::Friend ? Tags::Usable : Tags::Flesh;
    auto& capsule = root.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.35f * s);
    capsule.SetHeight(1.5f * s);
    capsule.SetCenter({0, 0.75f * s, 0});

    SceneObject& body = Limb(root, "Body", Vector3{0, 1.15f, 0} * s, Vector3{0.5f, 0.6f, 0.3f} * s,
                             colours.clothes, 20 * s);
    for (const LimbJoint& joint : kLimbJoints) {
        SceneObject& limb = Limb(root, joint.name, joint.at * s, joint.size * s,
                                 joint.skin ? colours.skin : colours.clothes, joint.mass * s);
        Join(limb, body, {0, 0.5f, 0}, joint.swing, joint.twist);
    }

    auto& character = root.AddComponent<DamageableCharacter>();
    character.hitPoints = look.hitPoints;
    character.bodyStayTime = 10;
    character.ExpValue = look.expValue;
    character.zombietype = look.animatedDeath ? ZombieType::Animated : ZombieType::Normal;
    character.zombieCategory = look.boss ? ZombieCategory::Boss : ZombieCategory::Normal;
    if (clips) {
        for (const char* groan : {"groan1", "groan2", "death"}) {
            if (const AudioClip* clip = clips->Find(groan)) character.dieSounds.push_back(clip);
        }
    }

    SceneObject& chest = runtime.CreateObject("Chest", &root.transform());
    chest.transform().SetLocalPosition(Vector3{0, 1.15f, 0} * s);
    // Wider than the body capsule, so a shot at the chest meets the hit box, not the capsule.
    chest.AddComponent<BoxCollider>().SetSize(Vector3{0.76f, 0.7f, 0.76f} * s);
    HitBox(chest, 1);

    SceneObject& head = Part(root, "Head", PrimitiveMesh::Sphere, Vector3{0, 1.64f, 0} * s,
                             Vector3::one() * (0.3f * s), colours.skin);
    head.AddComponent<SphereCollider>().SetRadius(0.5f);
    auto& headBody = head.AddComponent<Rigidbody>();
    headBody.SetMass(5 * s);
    headBody.SetEnabled(false);
    Join(head, body, {0, -0.5f, 0}, 30, 30);
    BodyPartForwarder& face = HitBox(head, look.headMultiplier);
    face.isHead = true;
    face.headShotClip = clips ? clips->Find("headshot") : nullptr;

    AddWeapon(root, look, s, character, clips);
    Dress(root, look, colours);
    AddBehaviour(root, look, s, role, clips);

    auto& animator = root.AddComponent<Animator>();
    // One table for every character, made once: a crowd would otherwise build a thousand.
    static const AnimatorStates kStates = AnimatorStates::Character();
    animator.SetStates(kStates);
    animator.SetInteger("AnimState", 0);

    SceneObject& bar = runtime.CreateObject("healthBar", &root.transform());
    bar.transform().SetLocalPosition(Vector3{0, look.height + 0.3f, 0});
    auto& slider = bar.AddComponent<Slider>();
    slider.interactable = false;
    slider.maxValue = look.hitPoints;
    slider.SetValueWithoutNotify(look.hitPoints);
    auto& turn = bar.AddComponent<healthbarRotate>();
    // Enemies are made after the player, so the camera the bar faces is already there.
    NpcDirectory* directory = NpcDirectory::Find(runtime);
    if (SceneObject* camera = directory ? directory->FindWithTag(Tags::MainCamera)
                                        : runtime.FindWithTag(Tags::MainCamera))
        turn.cam = &camera->transform();
    Bind(character, "healthBar", character.healthBar, &slider);

    SceneObject& mark =
        Part(root, "enemyMapMark", PrimitiveMesh::Box, {0, look.height + 1, 0}, {1.4f, 0.05f, 1.4f},
             look.kind == Kind::Friend ? Color{0.2f, 0.5f, 1, 1} : Color{0.95f, 0.15f, 0.1f, 1});
    mark.layer = kMinimapMarkLayer;
    mark.GetComponent<MeshRenderer>()->emission = 1;
    Bind(character, "enemyMapMark", character.enemyMapMark, &mark);
}

}  // namespace

std::span<const CharacterLook> CharacterLooks() {
    return kLooks;
}

const CharacterLook& LookOf(CharacterKind kind) {
    for (const CharacterLook& look : kLooks) {
        if (look.kind == kind) return look;
    }
    return kLooks.front();
}

const CharacterFighting& FightingOf(CharacterKind kind) {
    for (const CharacterFighting& fighting : kFighting) {
        if (fighting.kind == kind) return fighting;
    }
    return kFighting.front();
}

Template CharacterTemplate(CharacterKind kind, CharacterRole role) {
    const CharacterLook& look = LookOf(kind);
    return Template{look.name,
                    [&look, role](SceneObject& root) { BuildCharacter(root, look, role); }};
}
