#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/packages/touch/InputBinding.h"
#include "platform/persistence/AppPaths.h"
#include "platform/runtime/Status.h"

class Log;

// How the window opens. The command line's --fullscreen, --windowed and --size override these
// for one run without changing the file.
struct DisplaySettings {
    // Borderless, covering the desktop; otherwise a window of width × height.
    bool fullscreen = false;
    // The window's size in pixels, kMinSize–kMaxSize each.
    int width = 1280;
    int height = 720;
    // Wait for the screen's refresh before showing a frame, where the driver allows.
    bool vsync = true;

    static constexpr int kMinSize = 320;
    static constexpr int kMaxSize = 16384;
    friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
};

// A window size as the command line writes it, "WxH" in pixels ("1280x720"), each within
// DisplaySettings::kMinSize–kMaxSize. Nothing for anything else.
struct WindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};
std::optional<WindowSize> ParseWindowSize(std::string_view text);

// Where the game's outside links lead: the store's web host (rate prompt, cross-promotion) and
// the hub's three link buttons. An empty address opens nothing; every address is still checked
// before it is opened, so a hand-edited file can only ever open a web page.
struct LinkSettings {
    std::string storeHost = "play.google.com";
    std::string moreGames;
    std::string privacyPolicy;
    std::string rateUs;
    friend bool operator==(const LinkSettings&, const LinkSettings&) = default;
};

// What the player keeps in settings.json: the display, the input table that TouchInput
// reads (its rows as TouchInput::SetBindings takes them) and the links.
struct DesktopSettings {
    DisplaySettings display;
    std::vector<InputBinding> bindings = DefaultInputBindings();
    LinkSettings links;
};

// The folder of settings.json: $XDG_CONFIG_HOME/zfps when that is an absolute path, else
// ~/.config/zfps from HOME or the account's home. Nothing when no home folder is known.
std::optional<std::filesystem::path> SettingsFolder(const std::optional<std::string>& xdgConfigHome,
                                                    const AppEnvironment& environment);

// The file's JSON text, indented for a person to edit.
std::string FormatSettings(const DesktopSettings& settings);

// The settings a text holds. A faulty part — a size out of range, a binding row naming no input
// or no control — adds one line to `warnings` naming the field, and that part keeps its
// default (a faulty row is left out). A missing part simply keeps its default. Nothing at all
// when the text is not a JSON object: the file is unreadable.
std::optional<DesktopSettings> ParseSettings(std::string_view text,
                                             std::vector<std::string>* warnings);

// The settings of the file, which is created with the defaults when it does not exist. A file
// that cannot be read or parsed is reported in the log, kept beside itself as
// "settings.unreadable-<UTC yyyymmddThhmmssZ>.json" and replaced by the defaults. An input the
// binding table never names (the file is older than the input) gets its default rows, save one
// whose control another input already has, with a log line each; the file is then written back. A
// failure to write is logged; the settings are returned whatever happens to the file.
DesktopSettings LoadSettings(const std::filesystem::path& file, Log& log);

// Writes the file whole (through a temporary beside it, so a crash leaves the old one intact).
Status SaveSettings(const std::filesystem::path& file, const DesktopSettings& settings);
