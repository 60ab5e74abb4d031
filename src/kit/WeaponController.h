#pragma once

#include <cstdint>
#include <string>

#include "kit/WeaponFireRule.h"
#include "kit/WeaponStats.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Ref.h"

class AudioSource;
class Camera;
class DamagePopupLink;
class FirstPersonPlayer;
class InputMap;
class MissionControlLink;
class MouseLook;
class Transform;
struct AudioClip;
struct RaycastHit;

// Whether the player's automatic fire goes off for what the aim ray meets: objects tagged
// "Metal", "Flesh" or "HitBox".
bool IsAutoFireTag(const std::string& tag);

// One of the player's weapons: a gun that fires hit-scan rays along the view, or a blade. It is
// a child of the weapon holder, active only while it is the current weapon, and plays by its
// `stats` through the StepTrigger rule every frame:
//
//   1. the aim ray: what lies straight ahead of the view within the weapon's range;
//   2. the tutorial's report: the ray on "Flesh" or "HitBox" while the tutorial waits for an
//      enemy raises TutorialFlags::enemyDetected;
//   3. the trigger: the player's "Fire", or by itself in the mission controller's automatic
//      fire mode (fireType 1) while the aim ray meets "Metal", "Flesh" or "HitBox"; "Reload";
//   4. a shot sends `pellets` rays (strayed by the hip or aiming spread) that hurt what they
//      meet, kicks the view, and asks the damage popup for a number when the aim ray meets one
//      of the three tags — at most one number per the popup's DelayInTexts. A blade's blow
//      lands meleeSwingDelay later. An empty weapon with nothing to reload clicks.
//   5. where each ray lands, and the hits that hurt a living character, go to the scene's
//      CombatFeedback (when there is one) for the front end's impacts and hit markers.
class WeaponController : public Component {
public:
    // The weapon's numbers; set before it wakes (the fields below are taken from it then).
    WeaponStats stats;

    // ---- What the camera and the NPCs read -----------------------------------------------------
    // Scoped: aiming drops a third-person view into first person.
    bool fpZoomForTp = false;
    // Seconds after the weapon is drawn before it can fire or aim.
    float readyTimeAmt = 0;
    // Seconds a blade's swing takes to land; 0 for guns.
    float meleeSwingDelay = 0;
    // Scaled time the trigger was last held (by the player or by automatic fire).
    float releaseTimer = -16;
    // Scaled time of the last shot or blow; NPCs hear it for a while.
    float shootStartTime = -16;
    // Shots that NPCs cannot hear.
    bool silentShots = false;

    // ---- Scene links ---------------------------------------------------------------------------
    // The mission's damage-number popup; optional. Left unset, the one below the object tagged
    // "GameUI" when the weapon starts.
    Ref<DamagePopupLink> DamageTextPopupManager;
    // Where shots start and point; null: the main camera, or the weapon itself without one.
    Ref<Transform> aimOrigin;
    // The tip of the barrel in the weapon's model, where its flash shows; null: no flash.
    Ref<Transform> muzzle;
    // What shots and the aim ray can meet: level geometry, characters, hit boxes and props —
    // never the player's own body.
    uint32_t shotMask = Layers::Mask(Layers::Default) | Layers::Mask(Layers::NPC) |
                        Layers::Mask(Layers::HitBox) | Layers::Mask(Layers::WorldProps);

    // ---- State ---------------------------------------------------------------------------------
    const WeaponState& state() const { return state_; }
    int ammoInMagazine() const { return state_.ammoInMagazine; }
    int reserveAmmo() const { return state_.reserveAmmo; }
    bool reloading() const { return state_.reloading; }
    // The tag of what the aim ray met this frame; empty for nothing.
    const std::string& aimTag() const { return aimTag_; }
    // Ready, not a blade and not reloading: the sights can come up.
    bool CanAim() const;

    // The weapon has just been brought up: it is ready readyTimeAmt seconds from now.
    void Draw();
    // Rounds picked up, into the reserve (saturating; a blade takes none). False when the
    // weapon takes no ammunition.
    bool AddReserveAmmo(int rounds);

    // Takes the named fields from `stats` and fills the magazine and the reserve.
    void Awake() override;
    // Finds the player body, its input and look, the mission controller, the clips.
    void Start() override;
    // The steps above.
    void Update() override;
    // A reload does not go on in the holster.
    void OnDisable() override;

private:
    std::string CastAimRay() const;
    void Apply(FireAction action);
    void FireShot();
    void ShootRay(float spread);
    // Where the ray landed, and whether it hurt a living character (through its head, to death).
    void ReportToFeedback(const RaycastHit& hit, const std::string& tag, bool hurt, bool head,
                          bool kill);
    TimedRoutine Swing();
    void AskForPopup();
    void Play(const AudioClip* clip);
    Transform& AimTransform() const;

    WeaponState state_;
    std::string aimTag_;
    Ref<FirstPersonPlayer> player;
    Ref<InputMap> input;
    Ref<MouseLook> look;
    Ref<MissionControlLink> mission;
    Ref<AudioSource> speaker;
    // The main camera as last found: finding it walks the whole scene, and the aim needs it on
    // every frame, so it is looked for again only once this one is gone or switched off.
    mutable Ref<Camera> mainCamera;
    const AudioClip* fireClip = nullptr;
    const AudioClip* emptyClip = nullptr;
    const AudioClip* reloadClip = nullptr;
    // Scaled time until which a popup is pending and no other is asked for.
    double popupPendingUntil = -1e9;
};
