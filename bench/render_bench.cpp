// What the desktop costs a player: the frame times of mission 1, of a crowd of a hundred
// zombies and of the hub, drawn at 1280 × 720 through the real window, renderer and UI painter
// (Mesa's software renderer where there is no GPU), and how long the executable takes from its
// start to its first frame on screen.
//
// Without a display the window opens on SDL's offscreen driver, which draws with the same
// software renderer as Xvfb. The software renderer is held to two threads (LP_NUM_THREADS), so
// the figure is what a two-core machine sees.

#include <GL/glcorearb.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "content/CharacterTemplates.h"
#include "content/Game.h"
#include "desktop/DesktopFrontEnd.h"
#include "platform/animation/Animator.h"
#include "platform/persistence/SqliteSaveStore.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/runtime/Runtime.h"
#include "state/SaveKeys.h"

namespace {

constexpr int kFrames = 300;
constexpr int kStarts = 5;

void UseHeadlessDisplayIfNone() {
    setenv("LP_NUM_THREADS", "2", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zfps-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

// Fills the scene before the frames are timed; may be empty.
using SceneSetUp = std::function<void(Runtime&)>;

// Draws `kFrames` frames of scene `sceneIndex` at 1280 × 720 and records their median and 99th
// percentile in milliseconds under `figure` (".p50", ".p99").
void FramesOf(benchmark::State& state, int sceneIndex, const SceneSetUp& setUp,
              const std::string& figure) {
    UseHeadlessDisplayIfNone();
    std::filesystem::path folder = FreshFolder();
    Log log(false);
    auto store = SqliteSaveStore::OpenInMemory(log);
    store->SetInt(keys::mission::level, 1);
    store->SetInt(keys::mission::LevelCount, 1);
    DesktopSettings settings;
    settings.display = {.fullscreen = false, .width = 1280, .height = 720, .vsync = false};
    std::string error;
    auto frontEnd = DesktopFrontEnd::Open(settings, log, &error);
    if (!frontEnd) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    {
        Runtime runtime(*store, log, 1);
        RegisterGame(runtime, GameOptions{.dataDir = folder,
                                          .offline = true,
                                          .analytics = false,
                                          .audioOutput = frontEnd->audioOutput()});
        frontEnd->Attach(runtime);
        runtime.LoadSceneNow(sceneIndex);
        // The first frames build the navmesh, the static batch and the font texture, and let a
        // mission put up its first instruction card.
        (void)frontEnd->Run(runtime, WindowRun{.frames = 90, .screenshot = {}, .fixedStep = true});
        if (setUp) {
            setUp(runtime);
            (void)frontEnd->Run(runtime,
                                WindowRun{.frames = 5, .screenshot = {}, .fixedStep = true});
        }

        std::vector<double> ms;
        for (auto _ : state) {
            for (int i = 0; i < kFrames; ++i) {
                ms.push_back(MicrosOf([&] {
                                 (void)frontEnd->Run(
                                     runtime,
                                     WindowRun{.frames = 1, .screenshot = {}, .fixedStep = true});
                             }) /
                             1000);
            }
        }
        state.counters[figure + ".p50"] = Median(ms);
        state.counters[figure + ".p99"] = Percentile(ms, 0.99);
    }
    std::filesystem::remove_all(folder);
}

// The instruction card a mission opens with, put away as a player taps it: the frames timed are
// those of play.
void PutCardAway(Runtime& runtime) {
    if (const Operation* tap = runtime.operations().Find("DialogueCues.Tap"))
        (void)OperationRegistry::InvokeOnScene(*tap, runtime, OperationArg{});
}

// Mission 1 in play: its enemy ahead of the player.
void MissionFrames720p(benchmark::State& state) {
    FramesOf(state, Scenes::Mission, PutCardAway, "render.mission_frame_ms");
}
BENCHMARK(MissionFrames720p)->Iterations(1)->Unit(benchmark::kMillisecond);

// A hundred zombies walking in a block 8 to 35 m ahead of the player, all in his view.
void Crowd100Frames720p(benchmark::State& state) {
    constexpr int kRows = 10, kColumns = 10;
    auto crowd = [](Runtime& runtime) {
        PutCardAway(runtime);
        SceneObject* player = runtime.Find("Player(Clone)");
        if (!player) return;
        const Transform& body = player->transform();
        Vector3 forward = body.forward(), right = body.right();
        Template zombie = CharacterTemplate(CharacterKind::Zombie);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                Vector3 at = body.position() + forward * (8.0f + 3.0f * float(row)) +
                             right * (2.0f * float(column) - float(kColumns - 1));
                SceneObject& one =
                    runtime.Instantiate(zombie, at, Quaternion::LookRotation(forward * -1.0f));
                one.GetComponent<Animator>()->SetInteger("AnimState", 1);
            }
        }
    };
    FramesOf(state, Scenes::Mission, crowd, "render.crowd100_frame_ms");
}
BENCHMARK(Crowd100Frames720p)->Iterations(1)->Unit(benchmark::kMillisecond);

// The hub with its scene behind the menu.
void MenuFrames720p(benchmark::State& state) {
    FramesOf(state, Scenes::MainMenu, {}, "render.menu_frame_ms");
}
BENCHMARK(MenuFrames720p)->Iterations(1)->Unit(benchmark::kMillisecond);

// Milliseconds from starting the executable to its log line saying the first frame is shown.
double StartToFirstFrame(const std::filesystem::path& home) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    auto begin = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
        std::string dataDir = (home / "data").string();
        execl(ZFPS_BINARY, ZFPS_BINARY, "--windowed", "--size", "1280x720", "--frames", "1",
              "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string output;
    double ms = -1;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, size_t(n));
        if (ms < 0 && output.find("first frame shown") != std::string::npos) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                     .count();
        }
    }
    close(pipeFds[0]);
    waitpid(pid, nullptr, 0);
    return ms;
}

void StartupToFirstFrame(benchmark::State& state) {
    UseHeadlessDisplayIfNone();
    std::filesystem::path home = FreshFolder();
    std::vector<double> ms;
    for (auto _ : state) {
        for (int i = 0; i < kStarts; ++i) {
            double one = StartToFirstFrame(home);
            if (one < 0) {
                state.SkipWithError("the executable showed no frame");
                std::filesystem::remove_all(home);
                return;
            }
            ms.push_back(one);
        }
    }
    state.counters["startup.to_first_frame_ms"] = Median(ms);
    std::filesystem::remove_all(home);
}
BENCHMARK(StartupToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
