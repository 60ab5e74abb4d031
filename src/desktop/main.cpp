// The zfps executable: reads the command line, opens the save store and runs the game.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>

#include "autoplay/AutoPlayer.h"
#include "content/Game.h"
#include "desktop/CrashReport.h"
#include "desktop/DesktopFrontEnd.h"
#include "desktop/DesktopSettings.h"
#include "desktop/ProcessMemory.h"
#include "platform/automation/Replay.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/persistence/AppPaths.h"
#include "platform/persistence/SqliteSaveStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "state/SaveKeys.h"

namespace {

// Exit codes beside 0 for success: 1 is for a run that went wrong, such as a script that fails, a
// replay that differs or progress that could not be saved. 2 is for input or folders the program
// could not start with, found before the first frame.
constexpr int kExitFailed = 1;
constexpr int kExitBadInput = 2;

// Filled by CLI11 in main and read from there on. The optional fields keep "not given" apart from
// a given value: `--frames 0` runs no frames, while leaving it out lets the run go on until
// something asks it to quit.
struct Options {
    bool headless = false;
    std::optional<long> frames;
    uint32_t seed = 1;
    std::optional<std::string> dataDir;
    std::optional<std::string> script;
    bool offline = false;
    bool noAnalytics = false;
    bool windowed = false;
    bool fullscreen = false;
    std::optional<std::string> size;
    std::optional<std::string> screenshot;
    std::optional<int> mission;
    std::optional<std::string> record;
    std::optional<std::string> replay;
    bool statistics = false;
    bool autoplay = false;
    std::optional<int> autoplayMissions;
    bool debugAi = false;
    bool logAi = false;
};

// Headless play without a script says how the run goes every few seconds of game time: the
// scene, its objects, the resident memory and the slowest frame since the last line (wall-clock
// milliseconds), so a long run shows a leak or a hitch.
void RunHeadless(Runtime& runtime, std::optional<long> frames) {
    // Counted on the runtime's own frame number, not on this loop's, so the lines still fall on
    // multiples of 600 when a script has run frames before this.
    constexpr int kReportEveryFrames = 600;
    double slowestMs = 0;
    // Without a count the loop ends only by a quit request. The request is looked at before each
    // frame, so one left over from a script means no frame is run here at all.
    for (long i = 0; !frames || i < *frames; ++i) {
        if (runtime.quitRequested()) break;
        auto begin = std::chrono::steady_clock::now();
        // The step handed over is the fixed one however long the frame took. The clock around it
        // serves the report and has no influence on the game, so a slow machine plays the same
        // run.
        runtime.Frame(runtime.time.fixedDeltaTime);
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                .count();
        slowestMs = std::max(slowestMs, ms);
        if (runtime.time.frameCount % kReportEveryFrames == 0) {
            int objects = 0;
            runtime.ForEachObject([&](SceneObject&) { objects += 1; });
            char figures[128];
            // snprintf cuts the text off at the buffer's end instead of writing past it. When the
            // resident memory cannot be read the line shows 0 kB.
            std::snprintf(figures, sizeof figures,
                          "%ld kB heap in use, %ld kB resident, slowest frame %.2f ms",
                          HeapInUseKilobytes(), ResidentKilobytes().value_or(0), slowestMs);
            runtime.log().Line("frame " + std::to_string(runtime.time.frameCount) + ", " +
                               std::to_string(int(runtime.time.realtimeSinceStartup)) +
                               " s: scene \"" + runtime.sceneName() + "\", " +
                               std::to_string(objects) + " objects, " + figures);
            // Start over, so that each line gives the slowest frame of its own 600 and one early
            // hitch does not hide later ones.
            slowestMs = 0;
        }
    }
}

// The player's settings with this run's display flags over them; the file keeps its own.
DesktopSettings WindowSettings(const Options& options, Log& log) {
    // getenv gives null for an unset variable, and a std::string must not be built from null,
    // hence the detour through an optional. A variable set to nothing is passed on as an empty
    // string.
    const char* xdgConfigHome = std::getenv("XDG_CONFIG_HOME");
    auto folder =
        SettingsFolder(xdgConfigHome ? std::optional<std::string>(xdgConfigHome) : std::nullopt,
                       AppEnvironment::FromProcess());
    DesktopSettings settings;
    if (folder) {
        settings = LoadSettings(*folder / "settings.json", log);
    } else {
        log.Line("zfps: no home folder for settings.json; using the default settings");
    }
    // The parser refuses both flags together, so at most one of these two lines acts, and with
    // neither the value from settings.json stands.
    if (options.fullscreen) settings.display.fullscreen = true;
    if (options.windowed) settings.display.fullscreen = false;
    if (options.size) {
        // Dereferenced without a check because WindowSizeText has already put the same text
        // through ParseWindowSize while the command line was parsed. Removing that validator would
        // make this undefined for a malformed size.
        WindowSize size = *ParseWindowSize(*options.size);
        settings.display.width = size.width;
        settings.display.height = size.height;
    }
    // A picture for a person or a test: the same size whatever the screen, and no waiting on it.
    if (options.screenshot) settings.display.vsync = false;
    return settings;
}

// The window, or null (with the reason logged) when none opens. A screenshot needs no screen:
// without one it is drawn through SDL's offscreen driver.
std::unique_ptr<DesktopFrontEnd> OpenWindow(const DesktopSettings& settings, const Options& options,
                                            Log& log) {
    std::string error;
    auto frontEnd = DesktopFrontEnd::Open(settings, log, &error);
    // The second try is for screenshots alone, and only while SDL_VIDEODRIVER is unset: whoever
    // chose a driver gets that driver or the error, not a silent replacement.
    if (!frontEnd && options.screenshot && !std::getenv("SDL_VIDEODRIVER")) {
        log.Line("zfps: " + error + "; drawing the screenshot offscreen");
        // Has to come before the second Open, since SDL picks its video driver when video starts.
        // The variable stays set for the rest of the process.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Writes into the same error text, so if this fails too the line logged below gives the
        // offscreen driver's reason; the first one was logged above.
        frontEnd = DesktopFrontEnd::Open(settings, log, &error);
    }
    if (!frontEnd) log.Line("zfps: " + error);
    return frontEnd;
}

// Said as a player would read it; CLI11's own range check prints the largest double in full.
CLI::Validator FrameCount() {
    // CLI11 takes an empty string from a validator as acceptance and anything else as the message
    // to show.
    return CLI::Validator(
        [](std::string& text) {
            long frames = 0;
            // from_chars skips no spaces and stops at the first character that does not fit, so
            // the end has to be compared as well. "60" passes; "60x" stops at the x and is
            // refused; a number too large for a long comes back with an error code; "-5" parses
            // but falls to the check for 0 or more.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), frames);
            bool whole = !text.empty() && ec == std::errc() && end == text.data() + text.size();
            return whole && frames >= 0 ? std::string()
                                        : "N is a whole number of frames, 0 to " +
                                              std::to_string(std::numeric_limits<long>::max());
        },
        "N");
}

// Judges with the parser WindowSettings uses later, so whatever is accepted here can be read
// there.
CLI::Validator WindowSizeText() {
    return CLI::Validator(
        [](std::string& text) {
            return ParseWindowSize(text) ? std::string()
                                         : "a size is WIDTHxHEIGHT in pixels, " +
                                               std::to_string(DisplaySettings::kMinSize) + " to " +
                                               std::to_string(DisplaySettings::kMaxSize) + " each";
        },
        "WxH");
}

// Plays a recording again, headless, from its own copy of the save in memory and a scratch data
// folder, printing the state's hash every kReplayHashEvery frames. Fails at the end when any
// hash differs from the recorded one, or a recorded command no longer runs.
int PlayReplay(const std::filesystem::path& file, Log& log) {
    std::string error;
    std::optional<Replay> replay = Replay::Load(file, &error);
    if (!replay) {
        log.Line("zfps: " + error);
        return kExitBadInput;
    }
    const ReplayStart& start = replay->start;
    // A store in memory, filled before the runtime exists: the game starts from the save as it was
    // recorded, and the player's own save file is not opened.
    auto store = SqliteSaveStore::OpenInMemory(log);
    for (const SaveStore::Entry& entry : start.store) {
        // An entry holds an int, a float or a string. Each goes back through the setter of its own
        // type; the last branch relies on there being no fourth kind, as std::get throws on a
        // mismatch.
        if (const int* i = std::get_if<int>(&entry.value)) {
            store->SetInt(entry.key, *i);
        } else if (const float* f = std::get_if<float>(&entry.value)) {
            store->SetFloat(entry.key, *f);
        } else {
            store->SetString(entry.key, std::get<std::string>(entry.value));
        }
    }
    // mkdtemp overwrites the six X's in place with a unique ending, so afterwards this string is
    // the name of the folder that was made.
    std::string scratch = (std::filesystem::temp_directory_path() / "zfps-replay-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        log.Line("zfps: cannot make a scratch folder for the replay");
        return kExitFailed;
    }
    // Deletes the scratch folder on every way out of the function, early returns included. It is
    // declared before the runtime and so destroyed after it, when the game is no longer using the
    // folder. The error_code form of remove_all reports failure without throwing, which matters in
    // a destructor.
    struct RemoveAfter {
        std::filesystem::path folder;
        ~RemoveAfter() {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    } scratchFolder{scratch};

    OperationRegistry operations;
    RegisterGameOperations(operations);
    ScriptDriver driver(operations, std::cout);
    AddGameScriptCommands(driver);
    // The seed comes from the recording; `--seed` on the replay's command line has no effect.
    Runtime runtime(*store, log, start.seed);
    RegisterGame(runtime, GameOptions{.dataDir = scratchFolder.folder,
                                      .offline = start.offline,
                                      .analytics = false,
                                      .seed = start.seed,
                                      .clockStart = start.clockStart});
    // The recorded save was copied before main wrote the mission number into the store, so the
    // number travels separately and is put back here, at the same point as in main: after
    // RegisterGame and before the scene loads.
    if (start.mission) store->SetInt(keys::mission::LevelCount, *start.mission);
    runtime.LoadSceneNow(start.mission ? Scenes::Mission : Scenes::Splash);

    // Keyed by frame number, to look up the expected hash as each frame goes by.
    std::map<int64_t, std::string> recorded(replay->hashes.begin(), replay->hashes.end());
    int differing = 0, checked = 0;
    for (const ReplayFrame& frame : replay->frames) {
        // A frame's commands run before its step, in their recorded order. One that does not load
        // is not run, and either failure ends the replay, since the states after it could not
        // match.
        for (const std::string& command : frame.commands) {
            Status ran = driver.Load(command, file.string());
            if (ran.ok()) ran = driver.Run(runtime);
            if (!ran.ok()) {
                log.Line("zfps: the replay stops at frame " +
                         std::to_string(runtime.time.frameCount) + ": " + ran.message());
                return kExitFailed;
            }
        }
        // An entry without a step carries commands alone: no time passes and there is no new state
        // to hash.
        if (!frame.realStep) continue;
        runtime.Frame(*frame.realStep);
        int64_t number = runtime.time.frameCount;
        if (number % kReplayHashEvery != 0) continue;
        std::string state = HashText(StateHash(runtime));
        std::cout << "frame " << number << ": state " << state << '\n';
        auto expected = recorded.find(number);
        // Adds 1 when the recording has a hash for this frame and 0 when it has none. A frame
        // without one is printed but not judged.
        checked += expected != recorded.end();
        if (expected != recorded.end() && expected->second != state) {
            log.Line("zfps: frame " + std::to_string(number) +
                     " differs from the recording: state " + state + ", recorded " +
                     expected->second);
            differing += 1;
        }
    }
    // Comparing the counts catches a replay that ends before reaching every recorded frame. With
    // 10 hashes recorded and 9 reached, all equal, nothing differs, yet 9 is not 10 and the run
    // fails as "9 of 10". With all 10 reached and 2 differing it reports "8 of 10".
    if (differing > 0 || checked != int(recorded.size())) {
        log.Line("zfps: the replay reproduced " + std::to_string(checked - differing) + " of " +
                 std::to_string(recorded.size()) + " recorded states");
        return kExitFailed;
    }
    log.Line("zfps: the replay reproduced all " + std::to_string(checked) + " recorded states");
    return 0;
}

}  // namespace

// The order of the steps matters: everything that can refuse the run (command line, folders,
// script, save, recording file) comes before the runtime is built. Then services are added, the
// first scene loads, one of the script, window or headless loops plays, and the recording and the
// save are finished last.
int main(int argc, char** argv) {
    // Taken before anything else, so that the time handed to the window's run includes the whole
    // start-up.
    auto startedAt = std::chrono::steady_clock::now();
    // A file-size limit then shows up as a write the save store reports, instead of ending the
    // game.
    std::signal(SIGXFSZ, SIG_IGN);
    Options options;
    CLI::App app{"zfps: a mission-based first-person shooter"};
    app.add_flag("--headless", options.headless, "run without a window or sound, at a fixed step");
    app.add_option("--frames", options.frames, "run this many frames, then quit")
        ->check(FrameCount());
    app.add_option("--seed", options.seed, "seed of the random generator (same seed, same game)");
    app.add_option("--data-dir", options.dataDir,
                   "folder for the save file (default $XDG_DATA_HOME/zfps)");
    app.add_option("--script", options.script, "play this automation script, then quit")
        ->check(CLI::ExistingFile);
    app.add_flag("--offline", options.offline,
                 "behave as if there were no internet (no advertisements)");
    app.add_flag("--no-analytics", options.noAnalytics, "record no analytics events");
    auto* windowed = app.add_flag("--windowed", options.windowed,
                                  "play in a window, whatever settings.json says");
    app.add_flag("--fullscreen", options.fullscreen, "play borderless over the whole desktop")
        ->excludes(windowed);
    app.add_option("--size", options.size, "the window's size, WIDTHxHEIGHT (e.g. 1280x720)")
        ->check(WindowSizeText());
    // Excluding by name works only for an option already added, as CLI11 looks it up at once and
    // throws when it is missing. `--headless` must therefore stay above this.
    app.add_option("--screenshot", options.screenshot,
                   "write the last frame as a PNG to FILE: after --frames N, or when --script "
                   "FILE has played (then N more frames, default 1)")
        ->excludes("--headless");
    app.add_flag("--stats", options.statistics,
                 "show frames per second and what is drawn, top left");
    app.add_flag("--debug-ai", options.debugAi,
                 "draw what each character sees and aims at (the \"Debug AI\" key, 0, toggles it)");
    app.add_flag("--log-ai", options.logAi,
                 "log every character's behaviour changes, with the reason");
    app.add_option(
        "--mission", options.mission,
        "open mission N directly (\"LevelCount\" = N; \"TotalMission\" stays as stored)");
    auto* replay =
        app.add_option(
               "--replay", options.replay,
               "play a recording again, headless, printing the state's hash every 60 frames; "
               "fails when one differs from the recording")
            ->check(CLI::ExistingFile);
    auto* record = app.add_option("--record", options.record,
                                  "write this headless run's start (seed, clock, save) and every "
                                  "frame's input to FILE, "
                                  "for --replay")
                       ->excludes(replay);
    auto* autoplay = app.add_flag("--autoplay", options.autoplay,
                                  "let the bot play, mission after mission, through the screens "
                                  "and controls (one line per mission on stdout)");
    autoplay->excludes("--script");
    app.add_option("--autoplay-missions", options.autoplayMissions,
                   "with --autoplay: quit after N missions, won or lost")
        ->check(CLI::PositiveNumber)
        ->needs(autoplay);
    // Set here instead of where `--replay` is defined because these options, `--autoplay` among
    // them, had to exist first. What they would decide comes from the recording, or makes no sense
    // beside it.
    replay->excludes("--script")
        ->excludes("--mission")
        ->excludes("--frames")
        ->excludes("--screenshot")
        ->excludes(autoplay);
    // The bot's hands are not recorded: its run would replay differently.
    record->excludes(autoplay);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports `--help` through the same exception, with code 0. exit prints the help or
        // the error, and its many non-zero codes are folded into the one for bad input.
        int code = app.exit(e);
        return code == 0 ? 0 : kExitBadInput;
    }
    // An either-or condition, which is why it is tested by hand after parsing instead of being
    // declared on the option.
    if (options.screenshot && !options.frames && !options.script) {
        std::cerr
            << "--screenshot needs --frames N or --script FILE: it says which frame to keep\n";
        return kExitBadInput;
    }

    // Lets through the runs that open no window: `--headless`, or a script without a screenshot. A
    // script with a screenshot draws, so it is refused here.
    if (options.record && !options.headless && (!options.script || options.screenshot)) {
        std::cerr << "--record records headless runs: add --headless, or play a --script\n";
        return kExitBadInput;
    }

    Log log;
    // Leaves before any folder is resolved, so a replay does not touch the player's save or log
    // file.
    if (options.replay) return PlayReplay(*options.replay, log);
    std::string error;
    auto paths = AppPaths::Resolve(
        AppEnvironment::FromProcess(),
        options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt,
        &error);
    if (!paths) {
        log.Line("zfps: " + error);
        return kExitBadInput;
    }
    // A missing log file is no reason to stop, unlike the data folder further down. The crash
    // report writes to the same state folder, so it is installed only when that folder proved
    // writable and the log opened.
    if (!AppPaths::EnsureWritableFolder(paths->stateDir).ok() || !log.OpenFile(paths->LogFile())) {
        log.Line("zfps: cannot write the log file " + paths->LogFile().string() +
                 "; logging to stderr only");
    } else {
        InstallCrashReport(paths->stateDir);
    }

    // The script is checked before anything is written, so a faulty one changes nothing.
    OperationRegistry operations;
    RegisterGameOperations(operations);
    // Also serves as the sign that a script is playing: the code below tests it to choose the
    // window, the headless option and the loop to run.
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
        log.Line("zfps: " + error);
        return kExitBadInput;
    }
    // Scripts play at the fixed step, whatever else is asked: they are tests. Only a script
    // that ends in a screenshot draws, and then through a window of its own.
    std::unique_ptr<DesktopFrontEnd> frontEnd;
    // Headless runs keep the defaults and leave the player's file alone.
    DesktopSettings settings;
    // No window for `--headless`, nor for a script by itself; a window for a script with a
    // screenshot and for ordinary play. From here on a null frontEnd means the run has no window
    // or sound.
    if (!options.headless && (!driver || options.screenshot)) {
        settings = WindowSettings(options, log);
        frontEnd = OpenWindow(settings, options, log);
        // Without a window there is no picture to keep, so a screenshot run fails, while ordinary
        // play goes on headless.
        if (!frontEnd && options.screenshot) return kExitFailed;
        if (!frontEnd) log.Line("zfps: running headless");
    }

    // A recorded run keeps its start: the save before the game touches it and a wall clock that
    // moves with the frames, so that the replay sees the same dates.
    ReplayStart start{.seed = options.seed,
                      .clockStart = std::chrono::system_clock::now(),
                      .offline = options.offline,
                      .mission = options.mission,
                      .store = store->Entries()};
    std::optional<std::ofstream> recording;
    // Without `--record` the assignment is skipped and recording stays empty, which later means
    // "not recording". Begin returns an empty optional when it fails, and the run stops before a
    // game is played that could not be recorded.
    if (options.record && !(recording = ReplayRecorder::Begin(*options.record, start, &error))) {
        log.Line("zfps: " + error);
        return kExitBadInput;
    }

    // Declared after the front end, so it goes first: its drawing service refers to the window.
    Runtime runtime(*store, log, options.seed);
    // The clock start is passed only when recording; otherwise it stays empty. The links come from
    // settings.json when a window was asked for and are the built-in defaults in other runs.
    RegisterGame(runtime, GameOptions{.dataDir = paths->dataDir,
                                      // A script never opens a browser, even when it draws.
                                      .headless = !frontEnd || driver.has_value(),
                                      .offline = options.offline,
                                      .analytics = !options.noAnalytics,
                                      .seed = options.seed,
                                      .storeHost = settings.links.storeHost,
                                      .moreGamesUrl = settings.links.moreGames,
                                      .privacyPolicyUrl = settings.links.privacyPolicy,
                                      .rateUsUrl = settings.links.rateUs,
                                      .audioOutput = frontEnd ? frontEnd->audioOutput() : nullptr,
                                      .clockStart = recording ? std::optional(start.clockStart)
                                                              : std::nullopt,
                                      .debugAi = options.debugAi,
                                      .logAi = options.logAi});
    // The open stream moves into the service. The pointer is kept to call Finish at the end and is
    // null when nothing is recorded.
    ReplayRecorder* recorder =
        recording ? &runtime.AddService<ReplayRecorder>(std::move(*recording)) : nullptr;
    // The window, the memory release and the bot all join before the first scene is loaded, so
    // they are in place when it opens.
    if (frontEnd) frontEnd->Attach(runtime);
    runtime.AddService<SceneMemoryRelease>();
    AutoPlayer* bot = options.autoplay
                          ? &runtime.AddService<AutoPlayer>(runtime, std::cout,
                                                            options.autoplayMissions, options.seed)
                          : nullptr;
    if (options.mission) {
        // A warning and no more: the number is stored and the mission scene opened all the same.
        if (*options.mission <= 0) {
            log.Line("zfps: --mission " + std::to_string(*options.mission) +
                     " is not a mission number; the mission scene opens with nothing to fight");
        }
        // Comes after the recording's copy of the save was taken, so the number is not in that
        // copy; ReplayStart carries it in a field of its own.
        store->SetInt(keys::mission::LevelCount, *options.mission);
    }
    runtime.LoadSceneNow(options.mission ? Scenes::Mission : Scenes::Splash);

    // Later steps may turn this into a failure but none sets it back to 0, so an early failure
    // survives a clean finish.
    int exitCode = 0;
    if (driver) {
        // A failed script sets the exit code without skipping what follows, so a requested
        // screenshot is still taken, from the state the script stopped in.
        Status played = driver->Run(runtime);
        if (!played.ok()) {
            log.Line(played.message());
            exitCode = kExitFailed;
        }
        if (frontEnd) {
            // One frame is enough to have something to draw after the script, hence the default of
            // 1.
            WindowRun run{.frames = options.frames.value_or(1),
                          .screenshot = options.screenshot,
                          .fixedStep = true,
                          .startedAt = startedAt};
            if (Status shown = frontEnd->Run(runtime, run); !shown.ok()) {
                log.Line("zfps: " + shown.message());
                exitCode = kExitFailed;
            }
        } else if (options.frames) {
            // Called only with a count: without `--frames` the run ends with the script, whereas
            // RunHeadless without a count would go on until a quit request.
            RunHeadless(runtime, options.frames);
        }
    } else if (frontEnd) {
        // A screenshot run steps at the fixed rate, so frame N shows the same moment of the game
        // however fast the machine draws. Ordinary play leaves the fixed step off.
        WindowRun run{.frames = options.frames,
                      .screenshot = options.screenshot,
                      .fixedStep = options.screenshot.has_value(),
                      .statistics = options.statistics,
                      .startedAt = startedAt};
        if (Status played = frontEnd->Run(runtime, run); !played.ok()) {
            log.Line("zfps: " + played.message());
            exitCode = kExitFailed;
        }
    } else {
        RunHeadless(runtime, options.frames);
    }
    if (recorder) {
        // Must wait for the last frame and still have the runtime alive, as Finish takes it. A
        // recording that could not be completed fails the run even if the game itself went well.
        if (Status written = recorder->Finish(runtime); !written.ok()) {
            log.Line("zfps: " + written.message() + ": " + *options.record);
            exitCode = kExitFailed;
        }
    }
    // The bot reports getting stuck through this flag instead of ending the run with an error, so
    // it has to be asked here.
    if (bot && bot->stuck()) exitCode = kExitFailed;
    // The last chance for values the disk refused during the run; a run that loses progress
    // must not pass for one that kept it.
    store->Flush();
    // Read after the flush, so a value that reached the disk at this last attempt does not count
    // as lost. An empty reason means nothing is left unsaved.
    if (std::string unsaved = store->UnsavedReason(); !unsaved.empty()) {
        log.Line("zfps: progress of this run could not be saved: " + unsaved);
        exitCode = kExitFailed;
    }
    return exitCode;
}
