#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/app/LocalClock.h"

class AudioOutput;
class OperationRegistry;
class Runtime;
class ScriptDriver;

namespace Scenes {
inline constexpr int Splash = 0;
inline constexpr int MainMenu = 1;
inline constexpr int Mission = 2;
}  // namespace Scenes

// How this run of the game was asked to behave (the executable's flags).
struct GameOptions {
    // Where the save, the analytics lines and the mission definitions live.
    std::filesystem::path dataDir;
    // The shipped data files (the mission definitions' text resource).
    std::filesystem::path assetsDir = ZFPS_ASSETS_DIR;
    // No window: links are only logged, not opened.
    bool headless = true;
    // Behave as if the internet were never reachable.
    bool offline = false;
    // Append analytics events to the data folder.
    bool analytics = true;
    // Seeds the synthesised sounds as well as the game's random draws.
    uint32_t seed = 1;
    // The host of the store's web pages (rate prompt, cross-promotion).
    std::string storeHost = "play.google.com";
    // What the hub's link buttons open; an empty address opens nothing.
    std::string moreGamesUrl{};
    std::string privacyPolicyUrl{};
    std::string rateUsUrl{};
    // Where sound goes; null keeps play state silently (headless). Owned by the caller.
    AudioOutput* audioOutput = nullptr;
    // A simulated wall clock starting here (recorded and replayed sessions); the machine's
    // clock when unset.
    std::optional<SystemTime> clockStart{};
    // The characters' debug aids (AIDebug): the drawing, and the log of behaviour changes.
    bool debugAi = false;
    bool logAi = false;
};

// Every operation the game's controls, scene events and scripts may call.
void RegisterGameOperations(OperationRegistry& operations);

// The game's automation commands beyond the built-in ones (tap, input, expect active/text...).
void AddGameScriptCommands(ScriptDriver& driver);

// Everything the game adds to a fresh runtime: the world services and packages, its scenes by
// build index and name, and its operations. Call once, before the first scene loads.
void RegisterGame(Runtime& runtime, const GameOptions& options);
