/*
 * Runs the real mission scene for set stretches of time and checks which HUD objects and hints the
 * tutorial controller has active. Each test builds a TutorialScene, loads a mission through Start,
 * lets the half-second mark pass, then raises a report flag or presses an input and looks again.
 * The get and detected flags are static members of the controller, so they outlive a scene, and
 * the fixture resets them around each one. Anything a test puts in the store or the flags for the
 * scene to find must go in between construction and Start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionSceneFixture.h"
#include "Script/DialogueCues.h"
#include "Script/GameplayManager.h"
#include "Script/GameplayTutorialController.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Text.h"
#include "support/PressInput.h"

namespace {

using Field = Ref<SceneObject> GameplayTutorialController::*;
using T = GameplayTutorialController;

// The real mission scene with the tutorial's flags as a fresh process has them.
struct TutorialScene : MissionSceneFixture {
    // Null until Start has loaded a mission; Shown dereferences it without a check.
    GameplayTutorialController* tutorial = nullptr;

    // Clearing at both ends means a scene neither inherits reports from earlier code nor leaves
    // its own behind, whatever order the tests run in.
    TutorialScene() { ClearFlags(); }
    ~TutorialScene() { ClearFlags(); }

    static void ClearFlags() {
        // These are static members, so their addresses are plain bool pointers. A new static flag
        // has to join this list, or its value carries over from one scene to the next.
        for (bool* flag :
             {&T::getEnemy, &T::getGernade, &T::getAimDown, &T::getmove, &T::getAuto, &T::getShift,
              &T::getFire, &T::enemyDetected, &T::aimDetected, &T::fireDetected, &T::moveDetected,
              &T::gernadeDetected, &T::autoDetected, &T::shiftDetected})
            *flag = false;
    }

    // Leaves the static flags alone, so reports raised by a test beforehand survive into the
    // loaded mission. It returns void because ASSERT_NE can only be used in a void function.
    void Start(int mission, int tutorialFlag = 0) {
        // The flag goes into the store before the load, so the scene starts with it: mission 1
        // with -1 writes "level1T" = -1. Mission 6 writes nothing and its tutorialFlag is ignored.
        if (mission >= 1 && mission <= 5)
            rt.store->SetInt("level" + std::to_string(mission) + "T", tutorialFlag);
        Load(mission);
        // The training cards are the dialogue's; here they would only take the key presses.
        rt->FindObjectOfType<DialogueCues>()->SetEnabled(false);
        rt.Frames(1);
        tutorial = rt->FindObjectOfType<GameplayTutorialController>();
        ASSERT_NE(tutorial, nullptr);
    }
    // An unset reference counts as hidden, as does an object that is not active in the hierarchy.
    bool Shown(Field field) const {
        const Ref<SceneObject>& o = tutorial->*field;
        return o && o->activeInHierarchy();
    }
};

TEST(MissionTutorial, HalfASecondInEachMissionShowsAndHidesItsRowOfTheHud) {
    struct Row {
        int mission;
        int flag;
        std::vector<Field> shown;
        std::vector<Field> hidden;
    };
    // Each row needs at least one shown field, since the first is sampled before the half second.
    // An empty hidden list also marks a row with no tutorial pending.
    const std::vector<Row> rows = {
        {1,
         0,
         {&T::tutoCanvas, &T::aimTutorial},
         {&T::joystick, &T::aim, &T::fire, &T::nextWeapon, &T::gernade, &T::health,
          &T::autoButton}},
        {2,
         0,
         {&T::joystick, &T::aim, &T::tutoCanvas, &T::joyTutorial},
         {&T::nextWeapon, &T::gernade, &T::health, &T::autoButton}},
        {3,
         0,
         {&T::joystick, &T::aim, &T::autoButton, &T::tutoCanvas, &T::autoFireTutorial},
         {&T::nextWeapon, &T::gernade, &T::health}},
        {4,
         0,
         {&T::joystick, &T::aim, &T::nextWeapon, &T::autoButton, &T::tutoCanvas,
          &T::weaponShiftTuto},
         {&T::gernade, &T::health}},
        {5,
         0,
         {&T::joystick, &T::aim, &T::nextWeapon, &T::autoButton, &T::gernade, &T::tutoCanvas,
          &T::gernadeAim},
         {&T::health}},
        // Any other case: a finished tutorial, or a mission past the fifth.
        {1,
         -1,
         {&T::joystick, &T::aim, &T::nextWeapon, &T::gernade, &T::health, &T::reload,
          &T::autoButton},
         {}},
        {6,
         0,
         {&T::joystick, &T::aim, &T::nextWeapon, &T::gernade, &T::health, &T::reload,
          &T::autoButton},
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("mission " + std::to_string(row.mission) + " flag " +
                     std::to_string(row.flag));
        // A new scene for each row, so timers and flags start over.
        TutorialScene scene;
        scene.Start(row.mission, row.flag);
        // The opposite of what the row sets, so each check shows the row at work.
        for (Field f : row.shown) (scene.tutorial->*f)->SetActive(false);
        for (Field f : row.hidden) (scene.tutorial->*f)->SetActive(true);
        // The two runs straddle the mark: 0.4 s falls short of 0.5 s, and the further 0.2 s brings
        // the total to 0.6 s.
        scene.rt->RunFor(0.4);
        EXPECT_EQ(scene.Shown(row.shown.front()), false) << "nothing changes before 0.5 s";
        scene.rt->RunFor(0.2);
        for (Field f : row.shown) EXPECT_TRUE(scene.Shown(f)) << (scene.tutorial->*f)->name;
        for (Field f : row.hidden) EXPECT_FALSE(scene.Shown(f)) << (scene.tutorial->*f)->name;
        // Without a pending tutorial no hint shows.
        if (row.hidden.empty()) {
            EXPECT_FALSE(scene.Shown(&T::tutoCanvas));
        }
    }
}

TEST(MissionTutorial, MissionOne_EnemyInSightTargetMarkerThenZoomThenFire) {
    TutorialScene scene;
    scene.Start(1);
    scene.rt->RunFor(0.6);
    ASSERT_TRUE(scene.Shown(&T::aimTutorial));
    // The controller is now waiting for an enemy report; the flag drops again once the report is
    // taken.
    EXPECT_TRUE(T::getEnemy);

    T::enemyDetected = true;  // as the weapon reports an enemy in its sights
    scene.rt.Frames(1);
    EXPECT_FALSE(scene.Shown(&T::aimTutorial));
    EXPECT_TRUE(scene.Shown(&T::target));
    EXPECT_FALSE(scene.Shown(&T::trackpad));
    EXPECT_FALSE(T::getEnemy);
    // The marker gives way to the zoom hint on a timer, with no input. The trackpad comes later:
    // hidden right after the report, shown by 1.6 + 1.5 = 3.1 s.
    scene.rt->RunFor(1.6);
    EXPECT_FALSE(scene.Shown(&T::target));
    EXPECT_TRUE(scene.Shown(&T::aim));
    EXPECT_TRUE(scene.Shown(&T::aimdown));
    // Fire stays hidden until the zoom press, which keeps the steps in order.
    EXPECT_FALSE(scene.Shown(&T::fire));
    scene.rt->RunFor(1.5);
    EXPECT_TRUE(scene.Shown(&T::trackpad));

    PressInput(scene.rt, "Zoom");
    EXPECT_FALSE(scene.Shown(&T::aimdown));
    EXPECT_TRUE(scene.Shown(&T::fire));
    EXPECT_TRUE(scene.Shown(&T::fireTutorial));
    PressInput(scene.rt, "Fire");
    EXPECT_FALSE(scene.Shown(&T::fireTutorial));
    // Only the hint goes; the canvas that holds the tutorial stays active.
    EXPECT_TRUE(scene.Shown(&T::tutoCanvas));
}

TEST(MissionTutorial, MissionFive_FindTheGroupThenAGrenadeFromTheHudButton) {
    TutorialScene scene;
    // Set before Start so that the value is already stored when the mission loads.
    scene.rt.store->SetInt("gernade", 2);
    scene.Start(5);
    scene.rt->RunFor(0.6);
    ASSERT_TRUE(scene.Shown(&T::gernadeAim));

    T::enemyDetected = true;
    scene.rt.Frames(1);
    EXPECT_FALSE(scene.Shown(&T::gernadeAim));
    EXPECT_TRUE(scene.Shown(&T::gernadeTuto));
    EXPECT_TRUE(T::getGernade);

    // Calls the HUD component's method directly instead of pressing a named input, so this covers
    // the button's path.
    scene.rt->FindWithTag(Tags::GameUI)->GetComponent<GameplayManager>()->Grenade();
    scene.rt.Frames(2);
    EXPECT_FALSE(scene.Shown(&T::gernadeTuto));
    EXPECT_FALSE(T::getGernade);
}

TEST(MissionTutorial, ReportsLeftFromAnotherMissionOrAReplaySkipNoHint) {
    {
        SCOPED_TRACE("a zoom pressed in mission 3 before mission 1");
        TutorialScene scene;
        // Raised after the constructor, which would have cleared them, and before the load. If the
        // mission honoured them, the aim hint would already have given way to the target marker by
        // 0.7 s.
        T::aimDetected = T::fireDetected = T::enemyDetected = true;
        scene.Start(1);
        scene.rt->RunFor(0.7);
        EXPECT_TRUE(scene.Shown(&T::aimTutorial));
        EXPECT_FALSE(scene.Shown(&T::target));
        EXPECT_FALSE(scene.Shown(&T::fire));
        EXPECT_FALSE(scene.Shown(&T::fireTutorial));
    }
    {
        // The first scene is destroyed at the end of its block, so its flags are cleared before
        // this one begins.
        SCOPED_TRACE("a replay of a finished mission 1");
        TutorialScene scene;
        scene.Start(1, -1);
        scene.rt->RunFor(0.6);
        PressInput(scene.rt, "Zoom");
        EXPECT_FALSE(scene.Shown(&T::fireTutorial));
        EXPECT_TRUE(T::aimDetected) << "the report waits; nothing consumed it";
    }
}

TEST(MissionTutorial, MissionThree_AutomaticFireOnByItsKeyThenAnEnemyInTheSights) {
    TutorialScene scene;
    scene.Start(3);
    scene.rt->RunFor(0.6);
    ASSERT_TRUE(scene.Shown(&T::autoFireTutorial));
    PressInput(scene.rt, "Fire Mode");
    EXPECT_EQ(scene.rt.store->GetInt("FireMode"), 1);
    EXPECT_FALSE(scene.Shown(&T::autoFireTutorial));
    EXPECT_TRUE(scene.Shown(&T::autoAimTuto));
    // The second step waits for an enemy just as mission 1 does, so the same report ends it.
    EXPECT_TRUE(T::getEnemy);
    T::enemyDetected = true;
    scene.rt.Frames(1);
    EXPECT_FALSE(scene.Shown(&T::autoAimTuto));
}

TEST(MissionTutorial, MissionFour_TheSwitchHintGoesAtAWeaponSwitch) {
    TutorialScene scene;
    scene.Start(4);
    scene.rt->RunFor(0.6);
    ASSERT_TRUE(scene.Shown(&T::weaponShiftTuto));
    // The hint has no timeout within these 5 s; the weapon switch is what removes it.
    scene.rt->RunFor(5);
    EXPECT_TRUE(scene.Shown(&T::weaponShiftTuto));
    PressInput(scene.rt, "Secondary Weapon");
    EXPECT_FALSE(scene.Shown(&T::weaponShiftTuto));
}

TEST(MissionTutorial, HintsNameTheControlsInHand) {
    TutorialScene scene;
    scene.Start(2);
    scene.rt->RunFor(0.6);
    // The pointer is kept across frames, so the checks below see the same Text change its wording
    // in place.
    const Text* line =
        scene.tutorial->joyTutorial->transform().Find("Text")->gameObject().GetComponent<Text>();
    TouchInput* touch = scene.rt->GetService<TouchInput>();
    EXPECT_EQ(line->text, "Walk with W A S D or the arrow keys");

    DeviceInput pad;
    pad.gamepadConnected = true;
    // A button is held as well as the pad being connected, so the frame carries actual gamepad
    // input.
    pad.SetGamepadButton(GamepadButton::South);
    touch->FeedDevices(pad);
    scene.rt.Frames(1);
    EXPECT_EQ(line->text, "Walk with the left stick");

    // An empty DeviceInput takes the pad away first, leaving the virtual axis as the only input; a
    // tilt of 0.2 is enough to switch the wording to touch.
    touch->FeedDevices(DeviceInput{});
    touch->SetVirtualAxis("Horizontal", 0.2f);
    scene.rt.Frames(1);
    EXPECT_EQ(line->text, "Walk with the stick on the left of the screen");
}

}  // namespace
