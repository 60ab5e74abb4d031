/*
 * Assembles the player in fixed steps whenever the template is built. The body comes first,
 * because the later steps find its parts by object name; the weapons follow, because their
 * inventory must exist before it can be given models. A step that doesn't find its part leaves it
 * out or falls back instead of stopping the build.
 */
#include "content/PlayerTemplate.h"

#include "content/CameraRig.h"
#include "content/CharacterTemplates.h"
#include "content/WeaponModels.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponInventory.h"
#include "platform/audio/AudioListener.h"
#include "platform/packages/colorgrading/ColorGradingEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"

namespace {

void EquipCamera(SceneObject& root) {
    Transform* found = root.transform().Find(ObjectNames::MainCameraPath);
    if (!found) return;
    SceneObject& camera = found->gameObject();
    camera.AddComponent<AudioListener>();
    // Washed out and cold: time is slowed.
    auto& grade = camera.AddComponent<ColorGradingEffect>();
    grade.saturation = 0.35f;
    grade.contrast = 1.15f;
    grade.tint = {0.85f, 0.92f, 1.0f, 1};
    grade.SetEnabled(false);
    // Clears just the marker layer's bit, so the camera goes on drawing every other layer it drew
    // before.
    if (auto* view = camera.GetComponent<Camera>())
        view->cullingMask &= ~Layers::Mask(kMinimapMarkLayer);
}

void GiveWeaponsTheirLooks(SceneObject& root) {
    Transform* pivot = root.transform().Find(ObjectNames::CameraPivot);
    // Both lookups must succeed: the pivot under the root, then the weapon holder under the pivot.
    if (Transform* holder = pivot ? pivot->Find(ObjectNames::Weapons) : nullptr) {
        if (auto* inventory = holder->gameObject().GetComponent<WeaponInventory>()) {
            // The function itself is stored, not a finished model, so nothing is built at this
            // point.
            inventory->weaponModel = BuildWeaponModel;
            inventory->grenadeTemplate = Template{"Grenade", BuildGrenade};
        }
    }
}

// On the body, not the template root: the root stays at the start point while the body walks.
void AddMapMark(SceneObject& root) {
    Transform* body = root.transform().Find(ObjectNames::FpsPlayer);
    SceneObject& mark =
        root.runtime().CreateObject("playerMapMark", body ? body : &root.transform());
    mark.layer = kMinimapMarkLayer;
    // A thin plate, 1.6 across and 0.05 thick, 3 units above its parent.
    mark.transform().SetLocalPosition({0, 3, 0});
    mark.transform().SetLocalScale({1.6f, 0.05f, 1.6f});
    auto& mesh = mark.AddComponent<MeshRenderer>();
    mesh.color = {0.2f, 0.9f, 0.3f, 1};
    mesh.emission = 1;
}

}  // namespace

Template PlayerTemplate(PlayerBodySettings settings) {
    // The settings are captured by value, so the template can be used after this call has
    // returned.
    return Template{"Player", [settings](SceneObject& root) {
                        BuildPlayerBody(root, settings);
                        AddPlayerWeapons(root);
                        GiveWeaponsTheirLooks(root);
                        AttachCameraControl(root);
                        EquipCamera(root);
                        AddMapMark(root);
                    }};
}
