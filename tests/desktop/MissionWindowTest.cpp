/*
 * Plays the mission through the desktop front end and checks the outcome from outside: once on the
 * picture it saves, once on the runtime after the window loses focus. Both tests build a save
 * store, a front end and a runtime, attach the front end, load the mission scene and then run a
 * set number of frames. The first maps the HUD objects' rects to window pixels and measures how
 * much is drawn there. With no display to draw on, the tests are skipped, not failed.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <memory>
#include <set>

#include "content/Game.h"
#include "desktop/DesktopFrontEnd.h"
#include "desktop/TestDisplay.h"
#include "platform/persistence/SqliteSaveStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiViewport.h"
#include "support/ZfpsProcess.h"

namespace {

// Kept beside the build for a person to look at.
std::filesystem::path ScreenshotFolder() {
    // The folder sits next to the game's binary: for build/zfps it is build/screenshots.
    return std::filesystem::path(ZFPS_BINARY).parent_path() / "screenshots";
}

// Pixels read back from a saved picture, three bytes each, row after row. It stays 0 by 0 with no
// bytes when the file can't be read.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;

    static Picture Load(const std::filesystem::path& file) {
        Picture p;
        int channels = 0;
        // The last argument makes stb_image deliver three channels whatever the file holds, so the
        // size below multiplies by 3 and not by `channels`.
        uint8_t* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
        if (data) {
            p.rgb.assign(data, data + size_t(p.width) * size_t(p.height) * 3);
            stbi_image_free(data);
        }
        return p;
    }
    // There is no bounds check: x must be below width and y below height. In a picture 1280 wide,
    // At(2, 1) points at byte (1280 + 2) * 3 = 3846.
    const uint8_t* At(int x, int y) const {
        return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
    }

    // Packs each pixel into one number, so that equal colours fall together in the set; an empty
    // picture gives 0.
    int DistinctColours() const {
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
        return int(colours.size());
    }
    // The share of the rect's pixels (window pixels, top-left origin) that stand out from the
    // rect's average colour: something is drawn there, not one flat fill.
    float DetailIn(const UiRectangle& rect) const {
        // Clips the rect to the picture, which keeps At within its bounds. A rect with nothing
        // left counts as no detail, and returning early avoids dividing by zero pixels.
        int x0 = std::max(0, int(rect.x)), y0 = std::max(0, int(rect.y));
        int x1 = std::min(width, int(rect.x + rect.width)),
            y1 = std::min(height, int(rect.y + rect.height));
        if (x1 <= x0 || y1 <= y0) return 0;
        double mean[3] = {0, 0, 0};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c) mean[c] += At(x, y)[c];
        double n = double(x1 - x0) * double(y1 - y0);
        for (double& m : mean) m /= n;
        int standing = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                double d = 0;
                for (int c = 0; c < 3; ++c) d += std::abs(At(x, y)[c] - mean[c]);
                // The differences of the three channels are added up before the comparison.
                // Against an average of 100, 100, 100, a pixel of 125, 125, 125 differs by 75 and
                // counts; one of 115, 115, 115 differs by 45 and does not.
                standing += d > 60;
            }
        }
        return float(standing / n);
    }
};

class MissionWindow : public testing::Test {
protected:
    // Asking for the display also sets SDL's driver variables on first use, so it has to happen
    // before a front end is opened.
    void SetUp() override {
        if (!TestDisplay::Get().available())
            GTEST_SKIP() << "no display to draw on: " << TestDisplay::Get().reason();
    }
};

// Mission 1 from a fresh save in manual fire, 60 frames in: the yard, the HUD's health number
// and the fire button must all be on the picture.
TEST_F(MissionWindow, TheMissionShowsTheYardTheHealthAndTheFireButton) {
    TempFolder folder;
    Log log(false);
    auto store = SqliteSaveStore::OpenInMemory(log);
    store->SetInt("level", 1);
    store->SetInt("LevelCount", 1);
    store->SetInt("FireMode", 2);
    DesktopSettings settings;
    settings.display = {.fullscreen = false, .width = 1280, .height = 720, .vsync = false};
    std::string error;
    auto frontEnd = DesktopFrontEnd::Open(settings, log, &error);
    ASSERT_TRUE(frontEnd) << error;

    std::filesystem::path file = ScreenshotFolder() / "mission1.png";
    // Declared outside the block because they are needed after the runtime, and the objects the
    // rects come from, are gone.
    UiRectangle health, fire;
    {
        // Declared after the store, the log and the front end, so it is destroyed before them; it
        // is built on the first two and given the front end's audio output.
        Runtime runtime(*store, log, 1);
        RegisterGame(runtime, GameOptions{.dataDir = folder.path(),
                                          .offline = true,
                                          .analytics = false,
                                          .audioOutput = frontEnd->audioOutput()});
        frontEnd->Attach(runtime);
        runtime.LoadSceneNow(Scenes::Mission);
        Status shot =
            frontEnd->Run(runtime, WindowRun{.frames = 60, .screenshot = file, .fixedStep = true});
        ASSERT_TRUE(shot.ok()) << shot.message();

        // Must be the size the window was opened with: only then are the rects in the same pixels
        // as the saved picture.
        UiViewport viewport = UiViewport::Fit({1280, 720});
        SceneObject* healthLabel = runtime.Find("playerHealth");
        SceneObject* fireButton = runtime.Find("fireButton");
        ASSERT_TRUE(healthLabel && fireButton)
            << "the HUD shows no health number or no fire button";
        health = viewport.ToWindow(ResolveRect(*healthLabel));
        fire = viewport.ToWindow(ResolveRect(*fireButton));
    }

    Picture picture = Picture::Load(file);
    // A picture that failed to load has width 0 and stops the test here.
    ASSERT_EQ(picture.width, 1280) << file;
    ASSERT_EQ(picture.height, 720);
    EXPECT_GT(picture.DistinctColours(), 200) << "the picture is close to blank: " << file;
    // More than one pixel in twenty has to stand out: in a rect of 100 by 40, more than 200 of the
    // 4000.
    EXPECT_GT(picture.DetailIn(health), 0.05f)
        << "nothing drawn where the health number is: " << file;
    EXPECT_GT(picture.DetailIn(fire), 0.05f) << "nothing drawn where the fire button is: " << file;
    // The sky above and the yard below the horizon are not one colour.
    EXPECT_GT(picture.DetailIn({0, 100, 1280, 500}), 0.05f) << "no world under the HUD: " << file;
}

// Switching to another window in the middle of play pauses the mission.
TEST_F(MissionWindow, LosingTheWindowsFocusPausesTheMission) {
    TempFolder folder;
    Log log(false);
    auto store = SqliteSaveStore::OpenInMemory(log);
    store->SetInt("level", 1);
    store->SetInt("LevelCount", 1);
    DesktopSettings settings;
    settings.display = {.fullscreen = false, .width = 640, .height = 360, .vsync = false};
    std::string error;
    auto frontEnd = DesktopFrontEnd::Open(settings, log, &error);
    ASSERT_TRUE(frontEnd) << error;
    Runtime runtime(*store, log, 1);
    RegisterGame(runtime,
                 GameOptions{.dataDir = folder.path(), .offline = true, .analytics = false});
    frontEnd->Attach(runtime);
    runtime.LoadSceneNow(Scenes::Mission);
    ASSERT_TRUE(
        frontEnd->Run(runtime, WindowRun{.frames = 30, .screenshot = {}, .fixedStep = true}).ok());
    // Without this check, a mission that had never started or was already paused would pass the
    // test below.
    ASSERT_GT(runtime.time.timeScale, 0) << "the mission should be playing before the focus goes";
    ASSERT_FALSE(runtime.Find("pauseMenu"));

    // SDL copies the event into its queue, so a local is enough. It waits there until the second
    // run handles SDL's events.
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focusLost);
    ASSERT_TRUE(
        frontEnd->Run(runtime, WindowRun{.frames = 2, .screenshot = {}, .fixedStep = true}).ok());
    EXPECT_EQ(runtime.time.timeScale, 0);
    EXPECT_TRUE(runtime.Find("pauseMenu"));
}

}  // namespace
