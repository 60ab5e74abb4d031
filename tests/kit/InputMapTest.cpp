/*
 * Drives the input controller with virtual controls and checks both what it offers the game and
 * what it reports to the tutorial. Each frame it turns the controls, and a grenade request left on
 * the mission controller, into presses and holds, and raises static TutorialFlags that the
 * tutorial clears once it has seen them. A press lasts one frame however long the control is held,
 * so the tests step frames between changes and clear the flags themselves. The last two cases
 * build their own runtime, one without a mission controller and one with a camera whose view can
 * change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kit/CameraViewLink.h"
#include "kit/InputMap.h"
#include "kit/MissionControlLink.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/runtime/Tags.h"
#include "state/TutorialFlags.h"
#include "support/TestRuntime.h"

namespace {

// The HUD root with its mission controller, and the input controller on a body.
class InputMapTest : public ::testing::Test {
protected:
    TestRuntime rt;
    // Declared after rt because its initialiser uses it, and members are initialised in the order
    // of declaration.
    TouchInput& touch = rt->AddService<TouchInput>(*rt);
    MissionControlLink* mission = nullptr;
    InputMap* input = nullptr;

    void SetUp() override {
        // These flags are static, so a report from an earlier test would still be standing here.
        TutorialFlags::getGernade = false;
        TutorialFlags::aimDetected = TutorialFlags::fireDetected = false;
        TutorialFlags::moveDetected = TutorialFlags::gernadeDetected = false;
        SceneObject& hud = rt->CreateObject("HUD");
        hud.tag = Tags::GameUI;
        mission = &hud.AddComponent<MissionControlLink>();
        input = &rt->CreateObject(ObjectNames::FpsPlayer).AddComponent<InputMap>();
        rt.Frames(1);
    }
    // The grenade test ends with this flag set, and it would carry over into whatever runs next.
    void TearDown() override { TutorialFlags::getGernade = false; }
};

TEST_F(InputMapTest, OneGrenadeRequestIsClearedAndThrownOnce) {
    // Both passes share one controller, so the second also shows that a new request is taken after
    // an earlier one was used up.
    for (bool waitingForThrow : {false, true}) {
        TutorialFlags::getGernade = waitingForThrow;
        TutorialFlags::gernadeDetected = false;
        mission->grenade = true;
        std::vector<bool> presses;
        for (int i = 0; i < 4; ++i) {
            rt.Frames(1);
            presses.push_back(input->grenadePress);
            EXPECT_FALSE(mission->grenade);
        }
        // The first frame takes the request and clears it on the mission controller, so the three
        // frames after it find nothing to throw.
        EXPECT_EQ(presses, (std::vector<bool>{true, false, false, false}));
        // The throw itself happens in both passes, but it is reported only while getGernade says
        // that the tutorial is waiting for one.
        EXPECT_EQ(TutorialFlags::gernadeDetected, waitingForThrow);
    }
}

TEST_F(InputMapTest, AHeldThrowControlRequestsEveryFrameButPressesOnce) {
    touch.SetVirtualButton("Throw Grenade", true);
    rt.Frames(1);
    EXPECT_TRUE(input->grenadeHold);
    EXPECT_TRUE(input->grenadePress);
    rt.Frames(1);
    EXPECT_TRUE(input->grenadeHold);
    EXPECT_FALSE(input->grenadePress);
    EXPECT_FALSE(TutorialFlags::gernadeDetected);  // nobody was waiting for a throw
}

TEST_F(InputMapTest, EveryPressOfZoomFireOrAWeaponSwitchIsReported) {
    const std::pair<const char*, bool*> reports[] = {
        {"Zoom", &TutorialFlags::aimDetected},
        {"Fire", &TutorialFlags::fireDetected},
        {"Switch Weapon", &TutorialFlags::shiftDetected},
        {"Primary Weapon", &TutorialFlags::shiftDetected},
        {"Secondary Weapon", &TutorialFlags::shiftDetected},
    };
    for (auto [control, flag] : reports) {
        // A reference to the static flag, so clearing it below acts for the tutorial on the real
        // one.
        bool& report = *flag;
        touch.SetVirtualButton(control, true);
        rt.Frames(1);
        EXPECT_TRUE(report) << control;
        report = false;  // the tutorial consumes it; holding on is not another press
        rt.Frames(3);
        EXPECT_FALSE(report) << control;
        touch.SetVirtualButton(control, false);
        // The release needs a frame of its own. Without it the controller would see the control
        // down in both frames and find no new press.
        rt.Frames(1);
        touch.SetVirtualButton(control, true);
        rt.Frames(1);
        EXPECT_TRUE(report) << control << " pressed again";
        touch.SetVirtualButton(control, false);
    }
}

TEST_F(InputMapTest, MovementIsReportedAfterTenFramesOutsideTheDeadZoneAtPointFourOrMore) {
    // Inside the dead zone is no movement and counts nothing.
    touch.SetVirtualAxis("Vertical", 0.05f);
    // Twice the ten frames that a report needs, so any counting inside the dead zone would show.
    rt.Frames(20);
    EXPECT_EQ(input->moveY, 0);
    EXPECT_EQ(input->moveFrames(), 0);

    touch.SetVirtualAxis("Vertical", 0.5f);
    // Nine frames bring the count to nine and report nothing; the tenth makes the report.
    rt.Frames(9);
    EXPECT_FALSE(TutorialFlags::moveDetected);
    rt.Frames(1);
    EXPECT_TRUE(TutorialFlags::moveDetected);

    TutorialFlags::moveDetected = false;  // the tutorial consumes it
    // The count is already past ten, so only the strength of the movement can hold the report
    // back.
    touch.SetVirtualAxis("Vertical", 0.3f);
    rt.Frames(5);  // outside the dead zone, but under 0.4 is not a move
    EXPECT_FALSE(TutorialFlags::moveDetected);

    touch.SetVirtualAxis("Vertical", 0);
    rt.Frames(30);  // the count is never reset
    // Just at the limit, on the other axis and negative, so it is the size that counts and not the
    // sign. One frame is enough because the earlier count still stands.
    touch.SetVirtualAxis("Horizontal", -0.4f);
    rt.Frames(1);
    EXPECT_TRUE(TutorialFlags::moveDetected);
}

TEST_F(InputMapTest, WithoutAMissionControllerOnlyTheControlThrows) {
    // The fixture's runtime already has a mission controller, so a second one is built without it.
    TestRuntime bare;
    TouchInput& controls = bare->AddService<TouchInput>(*bare);
    InputMap& map = bare->CreateObject(ObjectNames::FpsPlayer).AddComponent<InputMap>();
    bare.Frames(1);
    controls.SetVirtualButton("Throw Grenade", true);
    bare.Frames(1);
    EXPECT_TRUE(map.grenadePress);
    EXPECT_FALSE(bare.Logged("grenade"));
}

}  // namespace

namespace {

TEST(InputMapWheel, TheWheelSwitchesWeaponsInFirstPersonButOnlyZoomsTheOrbitingCamera) {
    TestRuntime rt;
    TouchInput& touch = rt->AddService<TouchInput>(*rt);
    SceneObject& camera = rt->CreateObject(ObjectNames::MainCamera);
    camera.tag = Tags::MainCamera;
    auto& view = camera.AddComponent<CameraViewLink>();
    auto& input = rt->CreateObject(ObjectNames::FpsPlayer).AddComponent<InputMap>();
    rt.Frames(1);

    // Only one of the four combinations holds the switch back: the wheel while the camera is in
    // third person.
    const struct {
        bool thirdPerson;
        bool byWheel;
        bool switches;
    } rows[] = {
        {false, true, true}, {false, false, true}, {true, true, false}, {true, false, true}};
    for (const auto& row : rows) {
        view.thirdPersonActive = row.thirdPerson;
        // Each row presses the same control, and the wheel's movement in the same frame is what
        // tells a turn of the wheel from the key.
        if (row.byWheel) touch.AddVirtualDelta("Mouse Scroll Wheel", 0.1f);
        touch.SetVirtualButton("Switch Weapon", true);
        rt.Frames(1);
        EXPECT_EQ(input.switchWeaponPress, row.switches)
            << (row.thirdPerson ? "third person, " : "first person, ")
            << (row.byWheel ? "wheel" : "key");
        touch.SetVirtualButton("Switch Weapon", false);
        // Lets the release be seen, so that the next row starts with a fresh press.
        rt.Frames(1);
    }
}

}  // namespace
