// The zfps executable: reads the command line, opens the save store and runs the game.

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>

#include "content/Game.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/persistence/AppPaths.h"
#include "platform/persistence/SqliteSaveStore.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitBadInput = 2;

struct Options {
    bool headless = false;
    std::optional<long> frames;
    uint32_t seed = 1;
    std::optional<std::string> dataDir;
    std::optional<std::string> script;
    bool offline = false;
    bool noAnalytics = false;
};

// Headless play without a script prints how the run goes every few seconds of game time.
void RunHeadless(Runtime& runtime, std::optional<long> frames) {
    constexpr int kReportEveryFrames = 600;
    for (long i = 0; !frames || i < *frames; ++i) {
        if (runtime.quitRequested()) break;
        runtime.Frame(runtime.time.fixedDeltaTime);
        if (runtime.time.frameCount % kReportEveryFrames == 0) {
            int objects = 0;
            runtime.ForEachObject([&](SceneObject&) { objects += 1; });
            runtime.log().Line("frame " + std::to_string(runtime.time.frameCount) + ", " +
                               std::to_string(int(runtime.time.realtimeSinceStartup)) + " s: scene \"" +
                               runtime.sceneName() + "\", " + std::to_string(objects) + " objects");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"zfps: a mission-based first-person shooter"};
    app.add_flag("--headless", options.headless, "run without a window or sound, at a fixed step");
    app.add_option("--frames", options.frames, "run this many frames, then quit")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", options.seed, "seed of the random generator (same seed, same game)");
    app.add_option("--data-dir", options.dataDir, "folder for the save file (default $XDG_DATA_HOME/zfps)");
    app.add_option("--script", options.script, "play this automation script, then quit")->check(CLI::ExistingFile);
    app.add_flag("--offline", options.offline, "behave as if there were no internet (no advertisements)");
    app.add_flag("--no-analytics", options.noAnalytics, "record no analytics events");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? 0 : kExitBadInput;
    }

    Log log;
    std::string error;
    auto paths = AppPaths::Resolve(AppEnvironment::FromProcess(),
                                   options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir)
                                                   : std::nullopt,
                                   &error);
    if (!paths) {
        log.Line("zfps: " + error);
        return kExitBadInput;
    }
    if (!AppPaths::EnsureWritableFolder(paths->stateDir).ok() || !log.OpenFile(paths->LogFile())) {
        log.Line("zfps: cannot write the log file " + paths->LogFile().string() + "; logging to stderr only");
    }

    // The script is checked before anything is written, so a faulty one changes nothing.
    OperationRegistry operations;
    RegisterGameOperations(operations);
    std::optional<ScriptDriver> driver;
    if (options.script) {
        driver.emplace(operations, std::cout);
        AddGameScriptCommands(*driver);
        if (Status loaded = driver->LoadFile(*options.script); !loaded.ok()) {
            log.Line(loaded.message());
            return kExitBadInput;
        }
    }

    if (Status folder = AppPaths::EnsureWritableFolder(paths->dataDir); !folder.ok()) {
        log.Line("zfps: " + folder.message());
        return kExitBadInput;
    }
    auto store = SqliteSaveStore::Open(paths->SaveFile(), log, &error);
    if (!store) {
        log.Line("zfps: cannot open the save file " + paths->SaveFile().string() + ": " + error);
        return kExitBadInput;
    }
    if (!options.headless) log.Line("zfps: the window is not available in this build; running headless");

    Runtime runtime(*store, log, options.seed);
    RegisterGame(runtime, GameOptions{.dataDir = paths->dataDir,
                                      .headless = true,
                                      .offline = options.offline,
                                      .analytics = !options.noAnalytics});
    runtime.LoadSceneNow(Scenes::Splash);

    int exitCode = 0;
    if (driver) {
        Status played = driver->Run(runtime);
        if (!played.ok()) {
            log.Line(played.message());
            exitCode = kExitFailed;
        }
        if (options.frames) RunHeadless(runtime, options.frames);
    } else {
        RunHeadless(runtime, options.frames);
    }
    return exitCode;
}
