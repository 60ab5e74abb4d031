// What the desktop costs a player: frames per second of mission 1 drawn at 1280 × 720 through
// the real window, renderer and UI painter (Mesa's software renderer where there is no GPU), and
// how long the executable takes from its start to its first frame on screen.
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
#include <string>
#include <vector>

#include "BenchFigures.h"
#include "content/Game.h"
#include "desktop/DesktopFrontEnd.h"
#include "platform/persistence/SqliteSaveStore.h"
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

void MissionFrames720p(benchmark::State& state) {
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
        runtime.LoadSceneNow(Scenes::Mission);
        // The first frames build the navmesh, the static batch and the font texture.
        (void)frontEnd->Run(runtime, WindowRun{.frames = 30, .screenshot = {}, .fixedStep = true});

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
        double total = 0;
        for (double m : ms) total += m;
        state.counters["render.mission_fps_720p"] = double(ms.size()) / (total / 1000);
        state.counters["render.mission_frame_ms.p50"] = Median(ms);
        state.counters["render.mission_frame_ms.p99"] = Percentile(ms, 0.99);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(MissionFrames720p)->Iterations(1)->Unit(benchmark::kMillisecond);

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
