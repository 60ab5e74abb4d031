#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "desktop/Picture.h"
#include "desktop/TestDisplay.h"
#include "support/ZfpsProcess.h"

namespace {

class ExecutableWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!TestDisplay::Get().available())
            GTEST_SKIP() << "no display to draw on: " << TestDisplay::Get().reason();
    }
    TempFolder home;
    ZfpsProcess zfps{home.path()};
};

TEST_F(ExecutableWindow, AScreenshotOfMissionOneAtTheAskedSize) {
    std::filesystem::path file = ScreenshotFolder() / "zfps-mission1.png";
    std::filesystem::remove(file);
    ZfpsProcess::Result run = zfps.RunWindowed({"--mission", "1", "--windowed", "--size", "960x540",
                                                "--frames", "60", "--screenshot", file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The log names what draws, and when the first frame came.
    EXPECT_NE(run.output.find("OpenGL"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("first frame shown"), std::string::npos) << run.output;

    Picture picture = Picture::Load(file);
    ASSERT_FALSE(picture.rgb.empty()) << "no picture at " << file;
    EXPECT_EQ(picture.width, 960);
    EXPECT_EQ(picture.height, 540);
    EXPECT_GT(picture.DistinctColours(), 200) << "the picture is close to blank: " << file;

    // The first windowed run leaves the player a settings file to edit.
    EXPECT_TRUE(std::filesystem::exists(home.path() / "config" / "zfps" / "settings.json"));
}

// A person checking a screen the game reaches by play: the script plays headless at the fixed
// step, then the frame it leaves is drawn and kept.
TEST_F(ExecutableWindow, AScreenshotWhereAScriptLeavesTheGame) {
    std::filesystem::path file = ScreenshotFolder() / "zfps-wheel.png";
    std::filesystem::remove(file);
    auto script = zfps.WriteScript("wheel.script", R"script(
        seconds 4
        tap Overlay/startReward/Dialog/Collect
        seconds 3
        tap Canvas/MainMenu/Wheel
        seconds 1
        expect active WheelPanel
    )script");
    ZfpsProcess::Result run =
        zfps.RunWindowed({"--script", script.string(), "--screenshot", file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("screenshot of frame 481"), std::string::npos) << run.output;
    ASSERT_FALSE(Picture::Load(file).rgb.empty()) << "no picture at " << file;
}

// A fight as the player sees it on keys and mouse: the shots land on the zombie (the hit marker
// round the crosshair), the player was just hurt (the red arrow towards the zombie) and is
// nearly dead (the red vignette).
TEST_F(ExecutableWindow, AFightShowsWhereTheShotsLandedAndWhereTheHurtCameFrom) {
    std::filesystem::path file = ScreenshotFolder() / "zfps-fight.png";
    std::filesystem::remove(file);
    auto script = zfps.WriteScript("fight.script", R"script(
        set int PrimaryWeapon 1
        set int SecondaryWeapon 3
        frames 30
        face "Zombie(Clone)"
        input Zoom 1
        damage "FPS Player" 95
        frames 30
        face "Zombie(Clone)"
        input Fire 1
        frames 1
        input Fire 0
        frames 3
    )script");
    ZfpsProcess::Result run = zfps.RunWindowed(
        {"--mission", "2", "--script", script.string(), "--screenshot", file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Picture picture = Picture::Load(file);
    ASSERT_EQ(picture.width, 1280) << "no picture at " << file;

    // The marker's strokes run along the diagonals, where the crosshair has none; white, yellow
    // or red as the shot struck.
    int marked = 0;
    for (int d = 11; d <= 18; ++d) {
        for (auto [sx, sy] : {std::pair{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) {
            const uint8_t* p = picture.At(640 + sx * d, 360 + sy * d);
            marked += p[0] > 200 && (p[1] > 170 || p[1] < 80);
        }
    }
    EXPECT_GT(marked, 16) << "a hit marker round the crosshair: " << file;
    // The zombie that struck is straight ahead: the arrow sits on the ring above the crosshair.
    UiRectangle aboveCrosshair{600, 190, 80, 60};
    EXPECT_GT(picture.PixelsLike(aboveCrosshair, 210, 30, 25), 100) << "a red arrow: " << file;
    // Five hit points left: the screen's edges close in red, down to the grey road along the
    // bottom (either side of the weapon panel).
    int reddened = 0;
    for (int x = 300; x < 1000; ++x) {
        if (x >= 480 && x < 800) continue;
        const uint8_t* edge = picture.At(x, 716);
        reddened += edge[0] > edge[1] + 50 && edge[0] > edge[2] + 40;
    }
    EXPECT_GT(reddened, 250) << "no low-health vignette: " << file;
}

// Each map as its first mission starts, the training card put away: kept for a person to look
// at, and the ground in front of the player is textured, not one flat colour.
TEST_F(ExecutableWindow, EachMapStartsOnTexturedGround) {
    auto script = zfps.WriteScript("start.script", R"script(
        seconds 1.5
        call DialogueCues.Tap
        frames 20
    )script");
    const char* maps[] = {"yard", "street", "works"};
    for (int mission = 1; mission <= 3; ++mission) {
        std::filesystem::path file =
            ScreenshotFolder() / ("zfps-map-" + std::string(maps[mission - 1]) + ".png");
        std::filesystem::remove(file);
        ZfpsProcess::Result run =
            zfps.RunWindowed({"--mission", std::to_string(mission), "--script", script.string(),
                              "--screenshot", file.string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        Picture picture = Picture::Load(file);
        ASSERT_EQ(picture.width, 1280) << "no picture at " << file;
        // Just below the horizon, between the stick and the gun: thirty rows, which a flat
        // ground would fill with at most a colour each.
        UiRectangle ground{320, 395, 300, 30};
        EXPECT_GT(picture.DistinctColoursIn(ground), 100) << "flat ground: " << file;
    }
}

// A new player's first windowed start on a machine with no sound card, no sound server and no
// runtime folder: one line says there is no sound, and no library speaks up on its own.
TEST_F(ExecutableWindow, AWindowedStartWithoutSoundOrRuntimeFolderSaysSoOnceAndNothingElse) {
    if (std::filesystem::exists("/dev/snd") || std::getenv("PULSE_SERVER"))
        GTEST_SKIP() << "this machine has sound to play through";
    zfps.SetEnvironment("SDL_AUDIODRIVER", std::nullopt);
    zfps.SetEnvironment("XDG_RUNTIME_DIR", std::nullopt);
    ZfpsProcess::Result run = zfps.RunWindowed({"--mission", "1", "--frames", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("ALSA"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("XDG_RUNTIME_DIR"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("holds 0"), std::string::npos) << "a fresh save's loadout\n"
                                                             << run.output;
    size_t first = run.output.find("no sound device");
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("playing silently", run.output.find("playing silently") + 1),
              std::string::npos)
        << "said once\n"
        << run.output;
}

// The screens a new player goes through, kept for a person to look over: each script plays
// headless from the start and the screen it leaves is drawn.
TEST_F(ExecutableWindow, ScreenshotsOfTheMenusAndTheWinScreenAreKept) {
    const std::string toHub = R"(
        seconds 4
        tap Overlay/startReward/Dialog/Collect
        seconds 3
    )";
    const struct {
        const char* file;
        std::vector<std::string> args;
        std::string script;
    } screens[] = {
        {"zfps-hub.png", {}, toHub},
        {"zfps-missions.png", {}, toHub + "tap Canvas/MainMenu/Play\nseconds 1\n"},
        {"zfps-shop.png", {}, toHub + "tap Canvas/MainMenu/Shop\nseconds 1\n"},
        {"zfps-quests.png", {}, toHub + "tap Canvas/MainMenu/Quests\nseconds 1\n"},
        {"zfps-statistics.png", {}, toHub + "tap Canvas/MainMenu/Stats\nseconds 1\n"},
        {"zfps-win.png",
         {"--mission", "1"},
         // The win's advertisement plays to its end first.
         "frames 5\ndamage \"Zombie(Clone)\" 1000\nseconds 18\nexpect active winMenu\n"},
    };
    for (const auto& screen : screens) {
        std::filesystem::path file = ScreenshotFolder() / screen.file;
        std::filesystem::remove(file);
        std::vector<std::string> args = screen.args;
        auto script = zfps.WriteScript(std::string(screen.file) + ".script", screen.script);
        // Each from a new player's fresh save.
        args.insert(args.end(), {"--data-dir", (home.path() / screen.file).string(), "--script",
                                 script.string(), "--screenshot", file.string()});
        ZfpsProcess::Result run = zfps.RunWindowed(args);
        ASSERT_EQ(run.exitCode, 0) << screen.file << "\n" << run.output;
        EXPECT_GT(Picture::Load(file).DistinctColours(), 50) << "close to blank: " << file;
    }
}

TEST_F(ExecutableWindow, FlagsThatCannotGoTogetherAreRefused) {
    const std::vector<std::vector<std::string>> refused = {
        {"--fullscreen", "--windowed", "--frames", "1"},
        {"--size", "100x100", "--frames", "1"},
        {"--size", "wide", "--frames", "1"},
        {"--screenshot", "x.png"},
        {"--headless", "--frames", "1", "--screenshot", "x.png"},
    };
    for (const auto& args : refused) {
        ZfpsProcess::Result run = zfps.RunWindowed(args);
        EXPECT_EQ(run.exitCode, 2) << args[0] << " " << args[1] << "\n" << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists("x.png"));
}

TEST_F(ExecutableWindow, AScreenshotThatIsNeverTakenFailsTheRun) {
    std::filesystem::path file = home.path() / "never.png";
    ZfpsProcess::Result run = zfps.RunWindowed({"--frames", "0", "--screenshot", file.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("no screenshot"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ExecutableWindow, AScreenshotThatCannotBeWrittenFailsTheRun) {
    std::ofstream(home.path() / "file") << "in the way";
    ZfpsProcess::Result run = zfps.RunWindowed(
        {"--frames", "2", "--screenshot", (home.path() / "file" / "shot.png").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("shot.png"), std::string::npos) << run.output;
}

}  // namespace
