#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/TestDisplay.h"
#include "support/ZfpsProcess.h"

namespace {

struct WindowedRun {
    int exitCode = -1;
    std::string output;
};

// The real executable with a window (on the test display), its folders in `home`.
WindowedRun RunZfps(const std::filesystem::path& home, const std::vector<std::string>& args) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
        std::vector<std::string> all{ZFPS_BINARY, "--data-dir", (home / "data").string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(ZFPS_BINARY, argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    WindowedRun run;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ExecutableWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!TestDisplay::Get().available())
            GTEST_SKIP() << "no display to draw on: " << TestDisplay::Get().reason();
    }
    TempFolder home;
};

TEST_F(ExecutableWindow, AScreenshotOfMissionOneAtTheAskedSize) {
    // Kept beside the build for a person to look at.
    std::filesystem::path file =
        std::filesystem::path(ZFPS_BINARY).parent_path() / "screenshots" / "zfps-mission1.png";
    std::filesystem::remove(file);
    WindowedRun run = RunZfps(home.path(), {"--mission", "1", "--windowed", "--size", "960x540",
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

TEST_F(ExecutableWindow, FlagsThatCannotGoTogetherAreRefused) {
    const std::vector<std::vector<std::string>> refused = {
        {"--fullscreen", "--windowed", "--frames", "1"},
        {"--size", "100x100", "--frames", "1"},
        {"--size", "wide", "--frames", "1"},
        {"--screenshot", "x.png"},
        {"--headless", "--frames", "1", "--screenshot", "x.png"},
    };
    for (const auto& args : refused) {
        WindowedRun run = RunZfps(home.path(), args);
        EXPECT_EQ(run.exitCode, 2) << args[0] << " " << args[1] << "\n" << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists("x.png"));
}

TEST_F(ExecutableWindow, AScreenshotThatCannotBeWrittenFailsTheRun) {
    std::ofstream(home.path() / "file") << "in the way";
    WindowedRun run = RunZfps(home.path(), {"--frames", "2", "--screenshot",
                                            (home.path() / "file" / "shot.png").string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("shot.png"), std::string::npos) << run.output;
}

}  // namespace
