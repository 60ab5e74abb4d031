#pragma once

#include <string>

#include "Scripts/Camera/CameraControl.h"
#include "kit/AimDownSights.h"
#include "kit/PlayerBodyScene.h"
#include "kit/PlayerWeapons.h"
#include "kit/WeaponInventory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Tags.h"

// The player body on its floor, armed, with the camera controller on its main camera. The
// shoulder offset is straight up (no sideways part), so distances behind the body read plainly;
// only level geometry blocks the view.
struct CameraScene : PlayerBodyScene {
    CameraControl& camera;

    CameraScene() : camera(Attach(root)) {}

    Transform& mainCam() { return camera.transform(); }
    Transform& pivot() { return *camera.transform().parent(); }
    AimDownSights& sights() { return *bodyObject().GetComponent<AimDownSights>(); }
    WeaponInventory& inventory() { return *player().weaponObj->GetComponent<WeaponInventory>(); }
    float now() { return float(rt->time.time); }
    // Where first person puts the eyes: the body's centre plus the eye height.
    Vector3 eyes() { return bodyObject().transform().position() + Vector3::up() * motor().midPos; }

    // Holds the camera button for `frames` frames, then lets go for one.
    void PressCamera(int frames = 1) {
        touch.SetVirtualButton("Toggle Camera", true);
        rt.Frames(frames);
        touch.SetVirtualButton("Toggle Camera", false);
        rt.Frames(1);
    }
    // A short press from first person, then time for the camera to pull out to its orbit.
    void SettleInThirdPerson() {
        rt.Frames(2);
        PressCamera();
        rt.Frames(240);
    }
    void Aim(bool held) { touch.SetVirtualButton("Zoom", held); }

private:
    static CameraControl& Attach(SceneObject& root) {
        AddPlayerWeapons(root);
        // Each weapon a plain block, so there is a shape for the camera to hide.
        root.transform()
            .Find("Camera Pivot/Weapons")
            ->gameObject()
            .GetComponent<WeaponInventory>()
            ->weaponModel = [](SceneObject& weapon, const WeaponStats&) {
            weapon.runtime()
                .CreateObject("Model", &weapon.transform())
                .AddComponent<MeshRenderer>();
        };
        SceneObject& view = root.transform().Find(ObjectNames::MainCameraPath)->gameObject();
        auto& control = view.AddComponent<CameraControl>();
        control.playerObj = &root.transform().Find(ObjectNames::FpsPlayer)->gameObject();
        control.offset = Vector2(0, 0.6f);
        control.clipMask = Layers::Mask(Layers::Default);
        return control;
    }
};
