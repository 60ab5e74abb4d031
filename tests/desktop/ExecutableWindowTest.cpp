#include <gtest/gtest.h>
#include <stb_image.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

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
    // Kept beside the build for a person to look at.
    std::filesystem::path file =
        std::filesystem::path(ZFPS_BINARY).parent_path() / "screenshots" / "zfps-mission1.png";
    std::filesystem::remove(file);
    ZfpsProcess::Result run = zfps.RunWindowed({"--mission", "1", "--windowed", "--size", "960x540",
                                                "--frames", "60", "--screenshot", file.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The log names what draws, and when the first frame came.
    EXPECT_NE(run.output.find("OpenGL"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("first frame shown"), std::string::npos) << run.output;

    int width = 0, height = 0, channels = 0;
    uint8_t* pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
    ASSERT_TRUE(pixels) << "no picture at " << file;
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 540);
    std::set<uint32_t> colours;
    for (int i = 0; i < width * height * 3; i += 3)
        colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 200u) << "the picture is close to blank: " << file;

    // The first windowed run leaves the player a settings file to edit.
    EXPECT_TRUE(std::filesystem::exists(home.path() / "config" / "zfps" / "settings.json"));
}

// A person checking a screen the game reaches by play: the script plays headless at the fixed
// step, then the frame it leaves is drawn and kept.
TEST_F(ExecutableWindow, AScreenshotWhereAScriptLeavesTheGame) {
    std::filesystem::path file =
        std::filesystem::path(ZFPS_BINARY).parent_path() / "screenshots" / "zfps-wheel.png";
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
    int width = 0, height = 0, channels = 0;
    uint8_t* pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
    ASSERT_TRUE(pixels) << "no picture at " << file;
    stbi_image_free(pixels);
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
