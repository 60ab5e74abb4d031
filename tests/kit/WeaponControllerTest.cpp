/*
 * Runs a weapon frame by frame in a small scene and checks when it fires, where it aims and what
 * it reports. ArmedScene builds the HUD, the gun and a wall ahead; tests then change the fire
 * mode, the target or the fire button and run frames. Results are read from the weapon's magazine
 * and aim tag, the counting popup or the combat feedback service. Settings and targets must be in
 * place before the frames that are to show their effect.
 */
#include <gtest/gtest.h>

#include "PlayerBodyScene.h"
#include "kit/BodyPartForwarder.h"
#include "kit/CombatFeedback.h"
#include "kit/DamagePopupLink.h"
#include "kit/DamageableCharacter.h"
#include "kit/MissionControlLink.h"
#include "kit/WeaponController.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Tags.h"

namespace {

class CountingPopup : public DamagePopupLink {
public:
    int shown = 0;
    void ShowDamagePopUp() override { ++shown; }
};

// The player body with an M4 in hand, the mission controller in automatic fire mode, and a
// wall straight ahead of the view carrying `tag`. The weapon finds the HUD's popup by itself.
struct ArmedScene : PlayerBodyScene {
    // The references are initialised in this order: the popup takes the mission's transform as its
    // parent, so mission must stay declared before popup.
    MissionControlLink& mission;
    CountingPopup& popup;
    WeaponController& weapon;

    explicit ArmedScene(const std::string& tag)
        : mission(Hud(*rt).AddComponent<MissionControlLink>()),
          popup(rt->CreateObject("DamageTextPopup", &mission.transform())
                    .AddComponent<CountingPopup>()),
          weapon(Arm(*rt->Find(ObjectNames::Weapons))) {
        mission.fireType = 1;
        popup.showDamagePopUp = true;
        popup.DelayInTexts = 0.5f;
        Box("Target", {0, 1.5f, 6}, {6, 4, 1}).tag = tag;
    }

    static SceneObject& Hud(Runtime& runtime) {
        SceneObject& hud = runtime.CreateObject("GameUI");
        hud.tag = Tags::GameUI;
        return hud;
    }

    // Static because the constructor calls it while the members are still being initialised. The
    // stats are replaced before any frame runs; entry 1 is the automatic rifle with 30 rounds, 0.1
    // s apart.
    static WeaponController& Arm(SceneObject& holder) {
        SceneObject& gun = holder.runtime().CreateObject("M4", &holder.transform());
        auto& controller = gun.AddComponent<WeaponController>();
        controller.stats = CatalogueWeaponStats(1);
        return controller;
    }

    // Worked out from the magazine, so it holds only until a reload refills it: with 30 rounds at
    // ten a second, a test has about three seconds of steady fire.
    int roundsFired() const { return weapon.stats.magazineSize - weapon.ammoInMagazine(); }

    // A character standing in the line of fire, in front of the wall: its body, or a head
    // forwarder that doubles every hit.
    DamageableCharacter& Target(float hitPoints, bool head) {
        SceneObject& npc = Box("Zombie", {0, 1.5f, 4}, {1, 3, 0.5f}, Layers::NPC);
        npc.tag = Tags::Flesh;
        auto& character = npc.AddComponent<DamageableCharacter>();
        character.hitPoints = hitPoints;
        if (head) {
            SceneObject& part = rt->CreateObject("Head", &npc.transform());
            // Puts the head's box ahead of the body's: its front is at 4 - 0.4 - 0.1 = 3.5 and the
            // body's at 4 - 0.25 = 3.75, so a ray from the player meets the head first.
            part.transform().SetLocalPosition({0, 0, -0.4f});
            part.AddComponent<BoxCollider>().SetSize({1, 3, 0.2f});
            part.AddComponent<BodyPartForwarder>().damageMultiplier = 2;
        }
        return character;
    }
};

TEST(WeaponController, AutomaticFireGoesOffOnlyForMetalFleshAndHitBoxes) {
    const struct {
        const char* tag;
        bool fires;
    } rows[] = {
        {"Metal", true},     {"Flesh", true},   {"HitBox", true},
        {"Untagged", false}, {"Usable", false}, {"DeadBody", false},
    };
    for (const auto& row : rows) {
        ArmedScene scene(row.tag);
        scene.rt.Frames(60);
        EXPECT_EQ(scene.weapon.aimTag(), row.tag) << "the aim ray meets the wall";
        if (row.fires) {
            EXPECT_GT(scene.roundsFired(), 5) << row.tag;
        } else {
            EXPECT_EQ(scene.roundsFired(), 0) << row.tag;
        }
    }
}

TEST(WeaponController, ManualFireModeLeavesTheTriggerToThePlayer) {
    ArmedScene scene("Flesh");
    scene.mission.fireType = 2;
    scene.rt.Frames(60);
    EXPECT_EQ(scene.roundsFired(), 0);
}

TEST(WeaponController, AsksForAtMostOnePopupPerDelayHoweverFastItFires) {
    ArmedScene scene("Metal");
    scene.rt.Frames(1);
    int roundsBefore = scene.roundsFired();
    int popupsBefore = scene.popup.shown;
    double start = scene.rt->time.time;
    scene.rt.Frames(120);  // two seconds at ten rounds a second
    double elapsed = scene.rt->time.time - start;
    int rounds = scene.roundsFired() - roundsBefore;
    int popups = scene.popup.shown - popupsBefore;
    EXPECT_GE(rounds, 15);
    // At most one popup as the window opens and one for each full delay inside it: two seconds at
    // 0.5 give 1 + 4 = 5, against some twenty rounds.
    EXPECT_LE(popups, 1 + int(elapsed / scene.popup.DelayInTexts));
    EXPECT_GE(popups, 3);
}

TEST(WeaponController, AimsAlongWhicheverMainCameraIsOn) {
    ArmedScene scene("Metal");
    scene.Box("Side", {6, 1.5f, 0}, {1, 4, 6}).tag = Tags::Flesh;
    scene.rt.Frames(2);
    ASSERT_EQ(scene.weapon.aimTag(), "Metal");

    // The body's camera goes off and another, turned to the right, takes over the view.
    Camera& bodyCamera = *scene.rt->FindWithTag(Tags::MainCamera)->GetComponent<Camera>();
    SceneObject& other = scene.rt->CreateObject("Other Camera");
    other.tag = Tags::MainCamera;
    other.transform().SetPosition({0, 1.5f, 0});
    other.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    other.AddComponent<Camera>();
    // Only the component goes off; its object stays active and tagged, so a lookup by tag alone
    // could still land on it.
    bodyCamera.SetEnabled(false);
    scene.rt.Frames(1);
    EXPECT_EQ(scene.weapon.aimTag(), "Flesh");

    // With no camera at all, the weapon aims along itself.
    other.SetActive(false);
    scene.rt.Frames(1);
    EXPECT_EQ(scene.weapon.aimTag(), "Metal");
}

TEST(WeaponController, TheFireButtonShootsAnyWallButAsksNoPopupForOneThatIsNotATarget) {
    ArmedScene scene("Untagged");
    // Automatic mode holds its fire at this tag, so any round spent here comes from the button.
    scene.touch.SetVirtualButton("Fire", true);
    scene.rt.Frames(30);
    EXPECT_GT(scene.roundsFired(), 0);
    EXPECT_EQ(scene.popup.shown, 0);
}

// What the front end shows of a shot: where it landed and on what, and whether it hurt, through
// the head, to death.
TEST(WeaponController, ReportsWhereEachShotLandedAndWhatItDidToTheCombatFeedback) {
    const struct {
        const char* what;
        // Zero leaves the character out, so the shot goes on to the wall. 1000 outlasts even a
        // doubled hit, while 1 is used up by a single round.
        float hitPoints;
        bool head;
        ImpactSurface surface;
        bool hurt, headHit, kill;
    } rows[] = {
        {"a wall", 0, false, ImpactSurface::Metal, false, false, false},
        {"a body shot", 1000, false, ImpactSurface::Flesh, true, false, false},
        {"a head shot", 1000, true, ImpactSurface::Flesh, true, true, false},
        {"the shot that kills", 1, false, ImpactSurface::Flesh, true, false, true},
    };
    for (const auto& row : rows) {
        ArmedScene scene("Metal");
        auto& feedback = scene.rt->AddService<CombatFeedback>();
        scene.mission.fireType = 2;
        if (row.hitPoints > 0) scene.Target(row.hitPoints, row.head);
        scene.weapon.stats.hipSpread = 0;
        scene.rt.Frames(30);
        // Held for one frame, about 0.017 s against the 0.1 s interval, so one round leaves and
        // exactly one impact is expected.
        scene.touch.SetVirtualButton("Fire", true);
        scene.rt.Frames(1);
        scene.touch.SetVirtualButton("Fire", false);
        scene.rt.Frames(1);

        ASSERT_EQ(feedback.impactCount(), 1u) << row.what;
        const ShotImpact& impact = feedback.impact(0);
        EXPECT_EQ(impact.surface, row.surface) << row.what;
        EXPECT_NEAR(impact.point.z, row.hitPoints > 0 ? (row.head ? 3.5f : 3.75f) : 5.5f, 0.05f)
            << row.what;
        EXPECT_NEAR(impact.normal.z, -1, 1e-3f) << row.what << ": the normal faces the shooter";
        const HitConfirm& hit = feedback.lastHit();
        EXPECT_EQ(hit.time > 0, row.hurt) << row.what;
        EXPECT_EQ(hit.head, row.headHit) << row.what;
        EXPECT_EQ(hit.kill, row.kill) << row.what;
    }
}

TEST(WeaponController, AShotAtACorpseLandsButConfirmsNoHit) {
    ArmedScene scene("Metal");
    auto& feedback = scene.rt->AddService<CombatFeedback>();
    scene.mission.fireType = 2;
    // Spends all 1000 hit points before the first frame, so the later round finds a character
    // already dead.
    scene.Target(1000, false).ApplyDamage(1000, Vector3::forward(), {}, nullptr, false, false);
    scene.rt.Frames(30);
    scene.touch.SetVirtualButton("Fire", true);
    scene.rt.Frames(1);
    EXPECT_GE(feedback.impactCount(), 1u);
    // A negative time means that no hit has been confirmed yet.
    EXPECT_LT(feedback.lastHit().time, 0);
}

}  // namespace
