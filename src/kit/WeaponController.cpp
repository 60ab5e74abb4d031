/*
 * Runs one weapon: each frame it casts a ray along the aim, turns the input or an auto-fire target
 * into a trigger state, and hands that to StepTrigger, which returns the new state and one action.
 * Apply turns the action into sounds, rays, recoil and a popup request; a ray that strikes
 * delivers damage and reports feedback. The values in stats must be set before Awake, which copies
 * several of them into the component.
 */
#include "kit/WeaponController.h"

#include <algorithm>
#include <limits>

#include "kit/BodyPartForwarder.h"
#include "kit/CombatFeedback.h"
#include "kit/DamagePopupLink.h"
#include "kit/DamageableCharacter.h"
#include "kit/FirstPersonPlayer.h"
#include "kit/HitDelivery.h"
#include "kit/InputMap.h"
#include "kit/MissionControlLink.h"
#include "kit/MouseLook.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"
#include "state/TutorialFlags.h"

// Decides both when automatic fire may pull the trigger and when a shot asks for a popup; metal
// counts like flesh.
bool IsAutoFireTag(const std::string& tag) {
    return tag == Tags::Metal || tag == Tags::Flesh || tag == Tags::HitBox;
}

bool WeaponController::CanAim() const {
    return !stats.melee && !state_.reloading && time().time >= state_.readyAt;
}

// Aiming stays blocked until the clock reaches readyAt: drawn at 10.0 with a readyTimeAmt of 0.5,
// CanAim can first return true at 10.5.
void WeaponController::Draw() {
    state_.readyAt = time().time + readyTimeAmt;
}

bool WeaponController::AddReserveAmmo(int rounds) {
    if (stats.melee || rounds <= 0) return false;
    // Capping at the room left avoids signed overflow: with the reserve 10 below the int maximum,
    // a pickup of 30 adds 10 and still counts as taken.
    int room = std::numeric_limits<int>::max() - state_.reserveAmmo;
    state_.reserveAmmo += std::min(rounds, room);
    return true;
}

void WeaponController::Awake() {
    fpZoomForTp = stats.fpZoomForTp;
    readyTimeAmt = stats.readyTime;
    meleeSwingDelay = stats.meleeSwingDelay;
    silentShots = stats.silentShots;
    state_.ammoInMagazine = stats.magazineSize;
    state_.reserveAmmo = stats.reserveAmmo;
    auto& source = gameObject().AddComponent<AudioSource>();
    source.playOnAwake = false;
    speaker = &source;
}

void WeaponController::Start() {
    player = runtime().FindObjectOfType<FirstPersonPlayer>();
    if (player) input = player->gameObject().GetComponent<InputMap>();
    look = gameObject().GetComponentInParent<MouseLook>();
    if (SceneObject* ui = runtime().FindWithTag(Tags::GameUI)) {
        mission = ui->GetComponent<MissionControlLink>();
        // The weapons are made from the catalogue when the mission starts, after the HUD that
        // holds the popup, so an unset link is filled from there.
        if (!DamageTextPopupManager)
            DamageTextPopupManager = ui->GetComponentInChildren<DamagePopupLink>(true);
    }
    if (auto* clips = runtime().GetService<ClipLibrary>()) {
        fireClip = clips->Find(stats.fireClip);
        emptyClip = clips->Find(stats.emptyClip);
        reloadClip = clips->Find(stats.reloadClip);
    }
}

// Only the flag is cleared, so an interrupted reload leaves both ammo counts as they were.
void WeaponController::OnDisable() {
    state_.reloading = false;
}

void WeaponController::Update() {
    // Read first, because the auto-fire decision and the popup request in FireShot both use this
    // frame's tag.
    aimTag_ = CastAimRay();
    if (TutorialFlags::getEnemy && (aimTag_ == "Flesh" || aimTag_ == "HitBox"))
        TutorialFlags::enemyDetected = true;

    bool autoFire = mission && mission->fireType == 1 && IsAutoFireTag(aimTag_);
    TriggerInput trigger;
    // Automatic fire pulls the trigger every frame, so a single-shot weapon still fires at
    // its own pace while an enemy is in the sights.
    trigger.held = autoFire || (input && input->fireHold);
    trigger.pressed = autoFire || (input && input->firePress);
    trigger.reloadPressed = input && input->reloadPress;
    trigger.now = time().time;
    if (trigger.held) releaseTimer = float(trigger.now);

    FireStep step = StepTrigger(stats, state_, trigger);
    state_ = step.state;
    Apply(step.action);
}

std::string WeaponController::CastAimRay() const {
    auto* physics = runtime().GetService<Physics>();
    if (!physics) return {};
    Transform& aim = AimTransform();
    RaycastHit hit;
    const SceneObject* self = player ? &player->gameObject() : nullptr;
    if (!physics->Raycast(aim.position(), aim.forward(), stats.range, &hit, shotMask, self))
        return {};
    return hit.gameObject().tag;
}

void WeaponController::Apply(FireAction action) {
    switch (action) {
        case FireAction::Fire:
            FireShot();
            break;
        case FireAction::DryFire:
            Play(emptyClip);
            break;
        case FireAction::StartReload:
            Play(reloadClip);
            break;
        // Needs no effect of its own: Update has already stored the state that StepTrigger
        // returned.
        case FireAction::FinishReload:
        case FireAction::None:
            break;
    }
}

void WeaponController::FireShot() {
    shootStartTime = float(time().time);
    Play(fireClip);
    if (stats.melee) {
        StartRoutine(Swing());
    } else {
        float spread = player && player->zoomed ? stats.aimSpread : stats.hipSpread;
        for (int i = 0; i < std::max(stats.pellets, 1); ++i) ShootRay(spread);
        // Once per shot and after the rays, so a blast of eight pellets kicks no harder than one
        // and its own recoil does not shift its aim.
        if (look) look->AddRecoil(stats.recoil, 0);
    }
    if (IsAutoFireTag(aimTag_)) AskForPopup();
}

void WeaponController::ShootRay(float spread) {
    auto* physics = runtime().GetService<Physics>();
    if (!physics) return;
    Transform& aim = AimTransform();
    Vector3 origin = aim.position();
    Vector3 direction = StrayDirection(aim.forward(), spread, random());
    SceneObject* shooter = player ? &player->gameObject() : nullptr;
    RaycastHit hit;
    if (!physics->Raycast(origin, direction, stats.range, &hit, shotMask, shooter)) return;
    SceneObject& struck = hit.gameObject();
    auto* part = struck.GetComponent<BodyPartForwarder>();
    // A struck body part names its character through the forwarder; anything else is searched for
    // up the parent chain.
    DamageableCharacter* victim =
        part ? part->character.get() : struck.GetComponentInParent<DamageableCharacter>();
    // Read before the damage is delivered, since a kill is a victim alive here and dead
    // afterwards; striking a corpse still reports an impact, but neither a hit nor a kill.
    bool wasAlive = victim && !victim->dead();
    std::string tag = struck.tag;
    HitTarget target = DeliverHit(
        *hit.collider, Hit{stats.damage, direction, origin, shooter, true, false, stats.force});
    ReportToFeedback(hit, tag, target == HitTarget::Character && wasAlive,
                     part && part->damageMultiplier > 1, wasAlive && victim->dead());
}

void WeaponController::ReportToFeedback(const RaycastHit& hit, const std::string& tag, bool hurt,
                                        bool head, bool kill) {
    auto* feedback = runtime().GetService<CombatFeedback>();
    if (!feedback) return;
    double now = time().time;
    feedback->ReportImpact({hit.point, hit.normal, SurfaceOfTag(tag), now});
    if (hurt) feedback->ReportHit({now, head, kill});
}

TimedRoutine WeaponController::Swing() {
    // The aim is read after this wait, so the blow goes where the player looks then, not where the
    // swing began.
    co_await WaitForSeconds{meleeSwingDelay};
    ShootRay(0);
}

// One number per DelayInTexts at most, however fast the weapon fires.
void WeaponController::AskForPopup() {
    DamagePopupLink* popup = DamageTextPopupManager.get();
    if (!popup || !popup->showDamagePopUp || time().time < popupPendingUntil) return;
    // With a DelayInTexts of 0.5, a popup at 10.0 holds back those asked for before 10.5; they are
    // dropped, not queued.
    popupPendingUntil = time().time + popup->DelayInTexts;
    popup->ShowDamagePopUp();
}

void WeaponController::Play(const AudioClip* clip) {
    if (clip && speaker) speaker->PlayOneShot(clip);
}

// An explicit aimOrigin wins, then the cached camera, looked up again when it is gone or disabled,
// and last the weapon's own transform, so there is a result even without a camera.
Transform& WeaponController::AimTransform() const {
    if (Transform* origin = aimOrigin.get()) return *origin;
    Camera* camera = mainCamera.get();
    if (!camera || !camera->isActiveAndEnabled()) mainCamera = camera = Camera::main(runtime());
    if (camera) return camera->transform();
    return transform();
}
