/*
 * Builds the guns, the knife and the grenade out of coloured primitive shapes. BuildWeaponModel
 * puts a "Model" child under the weapon, wraps it in a Builder and hands that to the function for
 * the weapon's kind, which adds the parts and, for a gun, returns the transform of an empty object
 * at the barrel's tip. That transform goes into the weapon's WeaponController, so the controller
 * has to be on the object before the call. BuildGrenade stands apart and fits out the object it is
 * given.
 */
#include "content/WeaponModels.h"

#include "kit/Grenade.h"
#include "kit/WeaponController.h"
#include "kit/WeaponStats.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Runtime.h"

namespace {

namespace gun_colors {
// Packed as red, green, blue and alpha from the high byte down; the closing FF makes each colour
// opaque.
constexpr uint32_t Black = 0x232427FF;
constexpr uint32_t Steel = 0x3A3D42FF;
constexpr uint32_t Bright = 0xB8BEC4FF;
constexpr uint32_t Wood = 0x7A4A26FF;
constexpr uint32_t Polymer = 0x4B4A3EFF;
constexpr uint32_t Grip = 0x2E2622FF;
constexpr uint32_t Lens = 0x3E6E8CFF;
}  // namespace gun_colors

// A part laid along the gun: barrels and scopes are cylinders turned to point forward (+Z).
struct Builder {
    SceneObject& model;

    SceneObject& Box(const char* name, Vector3 at, Vector3 size, uint32_t rgba,
                     float pitch = 0) const {
        return Shape(name, PrimitiveMesh::Box, at, size, rgba, pitch);
    }
    // The cylinder's long axis is Y, so the length is the middle number of the size and the 90
    // degree pitch then lays it along Z. `at` is the tube's middle: the automatic rifle's barrel,
    // at 0.32 with a length of 0.14, runs from 0.25 to 0.39.
    SceneObject& Tube(const char* name, Vector3 at, float diameter, float length,
                      uint32_t rgba) const {
        return Shape(name, PrimitiveMesh::Cylinder, at, {diameter, length, diameter}, rgba, 90);
    }
    SceneObject& Shape(const char* name, PrimitiveMesh mesh, Vector3 at, Vector3 size,
                       uint32_t rgba, float pitch) const {
        SceneObject& part = model.runtime().CreateObject(name, &model.transform());
        part.transform().SetLocalPosition(at);
        part.transform().SetLocalRotation(Quaternion::Euler(pitch, 0, 0));
        part.transform().SetLocalScale(size);
        auto& mesh_ = part.AddComponent<MeshRenderer>();
        mesh_.mesh = mesh;
        mesh_.color = Color::FromRgba(rgba);
        return part;
    }
    // The point shots seem to leave from, `reach` metres ahead of the model's centre.
    Transform& Muzzle(float reach, float height = 0.012f) const {
        // Has no renderer, as it only marks a place. The default height of 0.012 is that of the
        // barrel on the automatic rifle and the sniper; a gun with its barrel at another height
        // passes its own, or the flash would show off the barrel's line.
        SceneObject& muzzle = model.runtime().CreateObject("Muzzle", &model.transform());
        muzzle.transform().SetLocalPosition({0, height, reach});
        return muzzle.transform();
    }
};

// Neighbouring parts overlap or touch so that no gap shows: the receiver ends at 0.15, the
// handguard runs from 0.14 to 0.26 and the barrel starts at 0.25. The muzzle at 0.4 lies 0.01 past
// the barrel's end.
Transform& AutomaticRifle(const Builder& b) {
    b.Box("Receiver", {0, 0, 0}, {0.04f, 0.06f, 0.3f}, gun_colors::Black);
    b.Box("Handguard", {0, 0.005f, 0.2f}, {0.045f, 0.05f, 0.12f}, gun_colors::Steel);
    b.Tube("Barrel", {0, 0.012f, 0.32f}, 0.016f, 0.14f, gun_colors::Black);
    b.Box("CarryHandle", {0, 0.045f, -0.02f}, {0.018f, 0.025f, 0.12f}, gun_colors::Black);
    b.Box("Stock", {0, -0.01f, -0.22f}, {0.035f, 0.06f, 0.14f}, gun_colors::Steel);
    b.Box("Magazine", {0, -0.07f, 0.06f}, {0.022f, 0.09f, 0.035f}, gun_colors::Steel, 8);
    b.Box("Grip", {0, -0.06f, -0.06f}, {0.03f, 0.07f, 0.035f}, gun_colors::Grip, -15);
    return b.Muzzle(0.4f);
}

Transform& HeavyRifle(const Builder& b) {
    b.Box("Receiver", {0, 0, 0}, {0.042f, 0.06f, 0.28f}, gun_colors::Steel);
    b.Box("Handguard", {0, -0.002f, 0.19f}, {0.045f, 0.05f, 0.12f}, gun_colors::Wood);
    b.Tube("Barrel", {0, 0.015f, 0.32f}, 0.016f, 0.16f, gun_colors::Black);
    b.Box("Stock", {0, -0.02f, -0.23f}, {0.035f, 0.065f, 0.17f}, gun_colors::Wood, 6);
    // The curved magazine: two pieces leaning further forward the lower they sit.
    b.Box("Magazine", {0, -0.06f, 0.06f}, {0.024f, 0.06f, 0.04f}, gun_colors::Steel, 12);
    b.Box("MagazineTip", {0, -0.11f, 0.085f}, {0.024f, 0.05f, 0.04f}, gun_colors::Steel, 30);
    b.Box("Grip", {0, -0.06f, -0.06f}, {0.03f, 0.07f, 0.035f}, gun_colors::Wood, -15);
    return b.Muzzle(0.41f, 0.015f);
}

Transform& BoltActionSniper(const Builder& b) {
    b.Box("Receiver", {0, 0, 0}, {0.04f, 0.055f, 0.3f}, gun_colors::Polymer);
    b.Tube("Barrel", {0, 0.012f, 0.36f}, 0.014f, 0.42f, gun_colors::Black);
    b.Tube("Scope", {0, 0.065f, 0.02f}, 0.04f, 0.24f, gun_colors::Black);
    // The scope's front face is at 0.02 + 0.12 = 0.14 and the lens spans 0.1395 to 0.1445, so it
    // shows ahead of the tube. Being narrower, it would vanish inside if it were set further back.
    b.Tube("ScopeLens", {0, 0.065f, 0.142f}, 0.036f, 0.005f, gun_colors::Lens);
    b.Box("ScopeMount", {0, 0.038f, 0.02f}, {0.015f, 0.02f, 0.08f}, gun_colors::Steel);
    b.Box("Bolt", {0.03f, 0.01f, -0.05f}, {0.03f, 0.012f, 0.012f}, gun_colors::Bright);
    b.Box("Stock", {0, -0.02f, -0.25f}, {0.038f, 0.075f, 0.2f}, gun_colors::Polymer);
    b.Box("Grip", {0, -0.055f, -0.08f}, {0.03f, 0.06f, 0.035f}, gun_colors::Polymer, -15);
    return b.Muzzle(0.57f);
}

Transform& PumpShotgun(const Builder& b) {
    b.Box("Receiver", {0, 0, 0}, {0.045f, 0.065f, 0.24f}, gun_colors::Black);
    b.Tube("Barrel", {0, 0.018f, 0.27f}, 0.026f, 0.32f, gun_colors::Steel);
    b.Tube("Tube", {0, -0.012f, 0.22f}, 0.022f, 0.24f, gun_colors::Black);
    // Thicker than the 0.022 tube and shorter, so the tube runs through it and shows at both ends.
    b.Box("Pump", {0, -0.014f, 0.2f}, {0.045f, 0.04f, 0.1f}, gun_colors::Wood);
    b.Box("Stock", {0, -0.025f, -0.22f}, {0.04f, 0.07f, 0.2f}, gun_colors::Wood, 8);
    b.Box("Grip", {0, -0.055f, -0.07f}, {0.03f, 0.06f, 0.035f}, gun_colors::Wood, -15);
    return b.Muzzle(0.43f, 0.018f);
}

Transform& SubmachineGun(const Builder& b) {
    b.Box("Receiver", {0, 0, 0}, {0.04f, 0.055f, 0.2f}, gun_colors::Black);
    b.Tube("Barrel", {0, 0.01f, 0.14f}, 0.022f, 0.08f, gun_colors::Steel);
    b.Box("Magazine", {0, -0.07f, 0.05f}, {0.018f, 0.09f, 0.028f}, gun_colors::Steel, 14);
    b.Box("Grip", {0, -0.055f, -0.05f}, {0.028f, 0.06f, 0.032f}, gun_colors::Grip, -15);
    b.Box("Stock", {0, 0.0f, -0.15f}, {0.03f, 0.03f, 0.1f}, gun_colors::Steel);
    b.Box("RearSight", {0, 0.035f, -0.06f}, {0.012f, 0.015f, 0.012f}, gun_colors::Black);
    return b.Muzzle(0.19f, 0.01f);
}

Transform& Pistol(const Builder& b) {
    b.Box("Slide", {0, 0.01f, 0.02f}, {0.032f, 0.035f, 0.17f}, gun_colors::Steel);
    b.Box("Frame", {0, -0.012f, 0.03f}, {0.03f, 0.02f, 0.14f}, gun_colors::Black);
    b.Box("Grip", {0, -0.06f, -0.035f}, {0.03f, 0.09f, 0.045f}, gun_colors::Grip, -12);
    b.Box("Guard", {0, -0.03f, 0.025f}, {0.01f, 0.02f, 0.04f}, gun_colors::Black);
    return b.Muzzle(0.11f, 0.012f);
}

Transform& CompactAutomatic(const Builder& b) {
    // A bullpup: the magazine lies on top, the grip sits forward, the body is one rounded block.
    b.Box("Body", {0, -0.005f, -0.02f}, {0.05f, 0.075f, 0.26f}, gun_colors::Polymer);
    b.Box("Magazine", {0, 0.042f, 0.0f}, {0.04f, 0.012f, 0.2f}, gun_colors::Lens);
    b.Box("Sight", {0, 0.06f, 0.02f}, {0.016f, 0.02f, 0.05f}, gun_colors::Black);
    b.Tube("Barrel", {0, 0.005f, 0.13f}, 0.016f, 0.05f, gun_colors::Black);
    b.Box("Grip", {0, -0.065f, 0.04f}, {0.028f, 0.06f, 0.03f}, gun_colors::Polymer, -10);
    return b.Muzzle(0.16f, 0.005f);
}

// Returns nothing, since a blade has no muzzle; the caller's pointer stays null.
void Knife(const Builder& b) {
    b.Box("Blade", {0, 0.02f, 0.12f}, {0.006f, 0.035f, 0.2f}, gun_colors::Bright);
    b.Box("Edge", {0, 0.0f, 0.2f}, {0.005f, 0.018f, 0.05f}, gun_colors::Bright, 30);
    b.Box("Guard", {0, 0.015f, 0.015f}, {0.02f, 0.06f, 0.012f}, gun_colors::Steel);
    b.Box("Grip", {0, 0.012f, -0.045f}, {0.025f, 0.03f, 0.11f}, gun_colors::Grip);
}

}  // namespace

void BuildWeaponModel(SceneObject& weapon, const WeaponStats& stats) {
    SceneObject& model = weapon.runtime().CreateObject("Model", &weapon.transform());
    // Pistols and melee weapons sit nearer the view than the long guns. The offset adds to a
    // muzzle's reach: the automatic rifle's tip comes to 0.62 + 0.4 = 1.02 ahead of the weapon's
    // object.
    bool sidearm = stats.kind == WeaponKind::Pistol || stats.melee;
    model.transform().SetLocalPosition(sidearm ? Vector3(0.17f, -0.17f, 0.5f)
                                               : Vector3(0.2f, -0.2f, 0.62f));
    Builder b{model};
    Transform* muzzle = nullptr;
    // There is no default case: a new kind needs its own function and case here, or its model
    // stays empty and its muzzle null.
    switch (stats.kind) {
        case WeaponKind::AutomaticRifle:
            muzzle = &AutomaticRifle(b);
            break;
        case WeaponKind::HeavyRifle:
            muzzle = &HeavyRifle(b);
            break;
        case WeaponKind::BoltActionSniper:
            muzzle = &BoltActionSniper(b);
            break;
        case WeaponKind::PumpShotgun:
            muzzle = &PumpShotgun(b);
            break;
        case WeaponKind::SubmachineGun:
            muzzle = &SubmachineGun(b);
            break;
        case WeaponKind::Pistol:
            muzzle = &Pistol(b);
            break;
        case WeaponKind::CompactAutomatic:
            muzzle = &CompactAutomatic(b);
            break;
        case WeaponKind::Knife:
            Knife(b);
            break;
    }
    // With no controller the muzzle object exists but nothing points to it; with no muzzle, as for
    // the knife, the controller's field keeps the value it had.
    if (auto* controller = weapon.GetComponent<WeaponController>(); controller && muzzle)
        controller->muzzle = muzzle;
}

void BuildGrenade(SceneObject& root) {
    root.layer = Layers::WorldProps;
    root.transform().SetLocalScale(Vector3(0.12f, 0.12f, 0.12f));
    // At a scale of 0.12 the radius of 0.5 comes to 0.06, half the ball's width, so the scale
    // sizes the collider along with the mesh.
    root.AddComponent<SphereCollider>().SetRadius(0.5f);
    auto& body = root.AddComponent<Rigidbody>();
    body.SetMass(0.4f);
    body.SetAngularDrag(0.5f);
    auto& mesh = root.AddComponent<MeshRenderer>();
    mesh.mesh = PrimitiveMesh::Sphere;
    mesh.color = Color::FromRgba(0x3F4A2EFF);
    root.AddComponent<Grenade>();
}
