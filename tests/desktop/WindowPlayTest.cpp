#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/Game.h"
#include "desktop/DesktopFrontEnd.h"
#include "desktop/Picture.h"
#include "desktop/TestDisplay.h"
#include "platform/persistence/SqliteSaveStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiViewport.h"
#include "support/ZfpsProcess.h"

namespace {

// The game from a fresh save (on mission 1 unless told) in a window on the test display.
class WindowPlay : public testing::Test {
protected:
    void SetUp() override {
        if (!TestDisplay::Get().available())
            GTEST_SKIP() << "no display to draw on: " << TestDisplay::Get().reason();
        store->SetInt("level", 1);
        store->SetInt("LevelCount", 1);
    }

    // Opens the window and the scene (the mission unless told); `frames` later it is under way.
    void Start(int width, int height, int frames, int scene = Scenes::Mission) {
        DesktopSettings settings;
        settings.display = {.fullscreen = false, .width = width, .height = height, .vsync = false};
        std::string error;
        frontEnd = DesktopFrontEnd::Open(settings, log, &error);
        ASSERT_TRUE(frontEnd) << error;
        runtime = std::make_unique<Runtime>(*store, log, 1);
        RegisterGame(*runtime, GameOptions{.dataDir = folder.path(),
                                           .offline = true,
                                           .analytics = false,
                                           .audioOutput = frontEnd->audioOutput()});
        frontEnd->Attach(*runtime);
        runtime->LoadSceneNow(scene);
        Frames(frames);
    }
    void Frames(int n, std::optional<std::filesystem::path> screenshot = std::nullopt) {
        Status ran = frontEnd->Run(
            *runtime, WindowRun{.frames = n, .screenshot = screenshot, .fixedStep = true});
        ASSERT_TRUE(ran.ok()) << ran.message();
    }
    // The key goes down, stays down for `frames` frames, and comes up.
    void HoldKey(SDL_Scancode key, int frames) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        SDL_PushEvent(&e);
        Frames(frames);
        e.type = SDL_KEYUP;
        SDL_PushEvent(&e);
    }
    void TearDown() override {
        // The runtime's drawing refers to the window: it goes first.
        runtime.reset();
        frontEnd.reset();
    }

    TempFolder folder;
    Log log{false};
    std::unique_ptr<SqliteSaveStore> store = SqliteSaveStore::OpenInMemory(log);
    std::unique_ptr<DesktopFrontEnd> frontEnd;
    std::unique_ptr<Runtime> runtime;
};

// 60 frames in: the yard, the HUD's health number and the rounds in the magazine must all
// be on the picture, and no touch control.
TEST_F(WindowPlay, TheMissionShowsTheYardTheHealthAndTheAmmunition) {
    store->SetInt("FireMode", 2);
    // Mission 1's tutorial would hide the fire button until the player has aimed.
    store->SetInt("level1T", -1);
    std::filesystem::path file = ScreenshotFolder() / "mission1.png";
    ASSERT_NO_FATAL_FAILURE(Start(1280, 720, 0));
    ASSERT_NO_FATAL_FAILURE(Frames(60, file));

    UiViewport viewport = UiViewport::Fit({1280, 720});
    SceneObject* healthLabel = runtime->Find("playerHealth");
    SceneObject* ammoLabel = runtime->Find("ammoText");
    SceneObject* fireButton = runtime->Find("fireButton");
    ASSERT_TRUE(healthLabel && ammoLabel) << "the HUD shows no health number or no ammunition";
    UiRectangle health = viewport.ToWindow(ResolveRect(*healthLabel));
    UiRectangle ammo = viewport.ToWindow(ResolveRect(*ammoLabel));

    Picture picture = Picture::Load(file);
    ASSERT_EQ(picture.width, 1280) << file;
    ASSERT_EQ(picture.height, 720);
    EXPECT_GT(picture.DistinctColours(), 200) << "the picture is close to blank: " << file;
    EXPECT_GT(picture.DetailIn(health), 0.05f)
        << "nothing drawn where the health number is: " << file;
    EXPECT_GT(picture.DetailIn(ammo), 0.05f)
        << "nothing drawn where the rounds are counted: " << file;
    // Played on keys and mouse, the touch controls are not drawn.
    ASSERT_TRUE(fireButton);
    UiRectangle fire = viewport.ToWindow(ResolveRect(*fireButton));
    EXPECT_LT(picture.PixelsLike(fire, 224, 74, 58), 20)
        << "a touch fire button is drawn: " << file;
    // The sky above and the yard below the horizon are not one colour.
    EXPECT_GT(picture.DetailIn({0, 100, 1280, 500}), 0.05f) << "no world under the HUD: " << file;
}

// The keys and the mouse reach the player through the window's events and the input table.
TEST_F(WindowPlay, KeysWalkAndTheMouseTurnsTheView) {
    ASSERT_NO_FATAL_FAILURE(Start(640, 360, 30));
    SceneObject* body = runtime->Find(ObjectNames::FpsPlayer);
    SceneObject* camera = runtime->FindWithTag(Tags::MainCamera);
    ASSERT_TRUE(body && camera);
    Vector3 start = body->transform().position();
    Vector3 facing = camera->transform().forward();

    HoldKey(SDL_SCANCODE_W, 30);
    Vector3 walked = body->transform().position() - start;
    EXPECT_GT(walked.x * facing.x + walked.z * facing.z, 0.5f)
        << "W did not walk the player forward";

    SDL_Event turn{};
    turn.type = SDL_MOUSEMOTION;
    turn.motion.xrel = 200;
    SDL_PushEvent(&turn);
    Frames(2);
    Vector3 now = camera->transform().forward();
    // Moving the mouse right turns the view right (clockwise seen from above).
    EXPECT_GT(facing.z * now.x - facing.x * now.z, 0.05f) << "the mouse did not turn the view";
}

// A click of the mouse on a menu button presses it, through the platform's hit test.
TEST_F(WindowPlay, AClickOnTheWelcomeRewardCollectsIt) {
    ASSERT_NO_FATAL_FAILURE(Start(640, 360, 60, Scenes::MainMenu));
    SceneObject* collect = runtime->Find("startReward") ? runtime->Find("Collect") : nullptr;
    ASSERT_TRUE(collect) << "a new player is offered the welcome reward";
    Vector2 at = UiViewport::Fit({640, 360}).ToWindow(ResolveRect(*collect).center());

    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = int(at.x);
    e.motion.y = int(at.y);
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(at.x);
    e.button.y = int(at.y);
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    Frames(120);
    EXPECT_FALSE(runtime->Find("startReward")) << "the click did not collect the reward";
}

// Escape pauses the mission through the HUD's pause button, and resumes it from the pause screen.
TEST_F(WindowPlay, EscapePausesAndResumes) {
    ASSERT_NO_FATAL_FAILURE(Start(640, 360, 30));
    ASSERT_GT(runtime->time.timeScale, 0);
    auto tapEscape = [&] {
        HoldKey(SDL_SCANCODE_ESCAPE, 1);
        Frames(1);
    };
    tapEscape();
    EXPECT_EQ(runtime->time.timeScale, 0);
    EXPECT_TRUE(runtime->Find("pauseMenu"));
    tapEscape();
    EXPECT_GT(runtime->time.timeScale, 0);
    EXPECT_FALSE(runtime->Find("pauseMenu"));
}

// Mission 1 won the way a player wins it: turn to the zombie with the mouse, hold the left
// button until it falls, and the win screen comes up.
TEST_F(WindowPlay, TheMouseAimsAndShootsMissionOneToTheWinScreen) {
    ASSERT_NO_FATAL_FAILURE(Start(640, 360, 30));
    SceneObject* camera = runtime->FindWithTag(Tags::MainCamera);
    ASSERT_TRUE(camera && runtime->Find("Zombie(Clone)"));
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    bool firing = false;
    for (int frame = 0; frame < 900 && !runtime->Find("winMenu"); ++frame) {
        if (SceneObject* zombie = runtime->Find("Zombie(Clone)")) {
            // Where the zombie's chest is, seen from the eye, in degrees off the view.
            Vector3 to = zombie->transform().position() + Vector3{0, 1.2f, 0} -
                         camera->transform().position();
            Vector3 view = camera->transform().forward();
            float yaw = std::atan2(to.x, to.z) - std::atan2(view.x, view.z);
            yaw = std::remainder(yaw, 2 * float(M_PI));
            float pitch = std::atan2(to.y, std::hypot(to.x, to.z)) -
                          std::asin(std::clamp(view.y, -1.0f, 1.0f));
            SDL_Event look{};
            look.type = SDL_MOUSEMOTION;
            look.motion.xrel = std::clamp(int(yaw * 60), -40, 40);
            look.motion.yrel = std::clamp(int(-pitch * 60), -40, 40);
            SDL_PushEvent(&look);
            bool onTarget = std::abs(yaw) < 0.03f && std::abs(pitch) < 0.05f;
            if (onTarget != firing) {
                press.type = onTarget ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                SDL_PushEvent(&press);
                firing = onTarget;
            }
        }
        Frames(1);
    }
    // The win screen, kept beside the build for a person to look at.
    Frames(1, ScreenshotFolder() / "mission1-won.png");
    EXPECT_EQ(store->GetInt("EnemyKilled"), 1);
    EXPECT_TRUE(runtime->Find("winMenu")) << "no win screen after the zombie fell";
    EXPECT_EQ(store->GetInt("level"), 2);
}

// Switching to another window in the middle of play pauses the mission.
TEST_F(WindowPlay, LosingTheWindowsFocusPausesTheMission) {
    ASSERT_NO_FATAL_FAILURE(Start(640, 360, 30));
    ASSERT_GT(runtime->time.timeScale, 0) << "the mission should be playing before the focus goes";
    ASSERT_FALSE(runtime->Find("pauseMenu"));

    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focusLost);
    Frames(2);
    EXPECT_EQ(runtime->time.timeScale, 0);
    EXPECT_TRUE(runtime->Find("pauseMenu"));
}

}  // namespace
