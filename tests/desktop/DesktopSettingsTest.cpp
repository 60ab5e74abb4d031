/*
 * Checks the desktop settings from the window size and folder to the JSON file with display, links
 * and key bindings. ParseSettings and FormatSettings are tested on plain text: a faulty part costs
 * only itself and is named in a warning, and only a text that is no JSON object is refused.
 * LoadSettings is tested on files in a temporary folder, where it creates a missing file, adds
 * rows for new inputs, and sets an unreadable file aside before writing the defaults.
 */
#include "desktop/DesktopSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/runtime/Log.h"
#include "support/ZfpsProcess.h"

namespace {

struct SizeCase {
    const char* text;
    std::optional<WindowSize> size;
};

TEST(DesktopSettings, WindowSizeFromTheCommandLine) {
    // Both sides may run from 320 to 16384, ends included. The whole text must fit the form with a
    // small x, and a number too large for an integer is refused, not cut short.
    const SizeCase cases[] = {
        {"1280x720", WindowSize{1280, 720}},
        {"320x320", WindowSize{320, 320}},
        {"16384x16384", WindowSize{16384, 16384}},
        {"319x720", std::nullopt},
        {"1280x16385", std::nullopt},
        {"1280X720", std::nullopt},
        {"1280x", std::nullopt},
        {"x720", std::nullopt},
        {"-1280x720", std::nullopt},
        {"1280x720x3", std::nullopt},
        {"99999999999x720", std::nullopt},
        {"", std::nullopt},
    };
    for (const SizeCase& c : cases)
        EXPECT_EQ(ParseWindowSize(c.text), c.size) << '"' << c.text << '"';
}

TEST(DesktopSettings, FolderFollowsXdgThenHome) {
    AppEnvironment env;
    env.home = "/home/ann";
    env.accountHome = "/home/account";
    // An absolute XDG folder wins over both homes, and the game's own folder is added beneath it.
    EXPECT_EQ(SettingsFolder(std::string("/cfg"), env), std::filesystem::path("/cfg/zfps"));
    // Relative and empty XDG values do not count.
    EXPECT_EQ(SettingsFolder(std::string("cfg"), env),
              std::filesystem::path("/home/ann/.config/zfps"));
    EXPECT_EQ(SettingsFolder(std::string(""), env),
              std::filesystem::path("/home/ann/.config/zfps"));
    // An empty home counts as none, so the account's home is used.
    env.home = "";
    EXPECT_EQ(SettingsFolder(std::nullopt, env),
              std::filesystem::path("/home/account/.config/zfps"));
    // With no home left there is no folder to name, and the caller gets nothing back instead of a
    // relative path.
    env.accountHome.reset();
    EXPECT_EQ(SettingsFolder(std::nullopt, env), std::nullopt);
}

TEST(DesktopSettings, WhatIsWrittenReadsBack) {
    DesktopSettings settings;
    settings.display = {.fullscreen = true, .width = 1920, .height = 1080, .vsync = false};
    // Three kinds of control and a scale other than 1, so that a loss of either in the text would
    // show.
    settings.bindings = {{"Fire", MouseButton::Left, 1},
                         {"Mouse X", MouseAxis::X, 0.25f},
                         {"Switch Weapon", Key::Digit1, 1}};
    std::vector<std::string> warnings;
    auto read = ParseSettings(FormatSettings(settings), &warnings);
    ASSERT_TRUE(read);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(read->display, settings.display);
    ASSERT_EQ(read->bindings.size(), 3u);
    EXPECT_EQ(read->bindings[1].name, "Mouse X");
    EXPECT_EQ(read->bindings[1].control, DeviceControl(MouseAxis::X));
    EXPECT_FLOAT_EQ(read->bindings[1].scale, 0.25f);
    EXPECT_EQ(read->bindings[2].control, DeviceControl(Key::Digit1));
}

TEST(DesktopSettings, LinksReadBackAndAFaultyOneKeepsItsDefault) {
    DesktopSettings settings;
    // The empty privacy link must come back empty as well.
    settings.links = {.storeHost = "store.example.org",
                      .moreGames = "https://example.org/games",
                      .privacyPolicy = "",
                      .rateUs = "https://example.org/rate"};
    auto read = ParseSettings(FormatSettings(settings), nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->links, settings.links);

    std::vector<std::string> warnings;
    // Only the store host is faulty, as it is a number; it keeps its default and gives the one
    // warning. The links left out are no fault and stay silent.
    read = ParseSettings(R"({"links": {"storeHost": 7, "rateUs": "https://example.org/r"}})",
                         &warnings);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->links.storeHost, "play.google.com");
    EXPECT_EQ(read->links.rateUs, "https://example.org/r");
    EXPECT_TRUE(read->links.moreGames.empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("links.storeHost"), std::string::npos);
}

TEST(DesktopSettings, AFaultyPartKeepsItsDefaultAndSaysWhich) {
    std::vector<std::string> warnings;
    // Six faults in one text: a word for a flag, a width below 320, an unknown input, an unknown
    // key, a row without a control and a word for a scale. The good height and vsync beside them
    // must still be taken over.
    auto read = ParseSettings(R"({
        "display": {"fullscreen": "yes", "width": 100, "height": 900, "vsync": false},
        "bindings": [
            {"input": "Fire", "control": "Mouse Left"},
            {"input": "Fly", "control": "Key F"},
            {"input": "Jump", "control": "Key Spacebar"},
            {"input": "Jump"},
            {"input": "Reload", "control": "Key R", "scale": "much"}
        ]
    })",
                              &warnings);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->display.fullscreen);
    EXPECT_EQ(read->display.width, DisplaySettings{}.width);
    EXPECT_EQ(read->display.height, 900);
    EXPECT_FALSE(read->display.vsync);
    // The good rows stay, in order; the faulty ones are left out.
    ASSERT_EQ(read->bindings.size(), 2u);
    EXPECT_EQ(read->bindings[0].name, "Fire");
    EXPECT_EQ(read->bindings[1].name, "Reload");
    // A scale that is no number costs only the scale: the row stays and uses 1. A number out of
    // range, tested further down, costs the whole row.
    EXPECT_FLOAT_EQ(read->bindings[1].scale, 1);
    // Warnings come in the order of the text, display first and then the rows, so each can be
    // checked by its place.
    ASSERT_EQ(warnings.size(), 6u);
    EXPECT_NE(warnings[0].find("display.fullscreen"), std::string::npos);
    EXPECT_NE(warnings[1].find("display.width"), std::string::npos);
    EXPECT_NE(warnings[2].find("\"Fly\""), std::string::npos);
    EXPECT_NE(warnings[3].find("Key Spacebar"), std::string::npos);
    // The row has no control to quote, so the warning gives its index, counted from 0.
    EXPECT_NE(warnings[4].find("bindings[3]"), std::string::npos);
    EXPECT_NE(warnings[5].find("scale"), std::string::npos);

    // Missing parts are no fault; a text that is no JSON object is unreadable.
    warnings.clear();
    auto empty = ParseSettings("{}", &warnings);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(warnings.empty());
    // Leaving out the bindings means the default table, not an empty one.
    EXPECT_EQ(empty->bindings.size(), DefaultInputBindings().size());
    // Valid JSON is not enough: a list or a bare string is refused just like broken text. Passing
    // null for the warnings is allowed.
    for (const char* unreadable : {"", "[1, 2]", "{\"display\": ", "\"text\""}) {
        EXPECT_FALSE(ParseSettings(unreadable, nullptr)) << unreadable;
    }
}

// A table of controls that leaves nothing to play with falls back to the defaults, saying so.
TEST(DesktopSettings, NoUsableBindingMeansTheDefaultsAndAnAbsurdScaleIsAFaultyRow) {
    // An empty list, rows that are all faulty, and a scale of 1e39, which is more than a float can
    // hold; each leaves no row to use.
    const char* noneUsable[] = {
        R"({"bindings": []})",
        R"({"bindings": [{"input": "Fly", "control": "Key F"}, {"control": "Key R"}]})",
        R"({"bindings": [{"input": "Fire", "control": "Mouse Left", "scale": 1e39}]})",
    };
    for (const char* text : noneUsable) {
        std::vector<std::string> warnings;
        auto read = ParseSettings(text, &warnings);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->bindings.size(), DefaultInputBindings().size()) << text;
        ASSERT_FALSE(warnings.empty()) << text;
        // The fallback is reported last, after the warnings about single rows.
        EXPECT_NE(warnings.back().find("the default bindings are used"), std::string::npos)
            << warnings.back();
    }
    std::vector<std::string> warnings;
    auto read =
        ParseSettings(R"({"bindings": [{"input": "Fire", "control": "Mouse Left", "scale": -2.5},
                                               {"input": "Reload", "control": "Key R", "scale": 1001}]})",
                      &warnings);
    ASSERT_TRUE(read);
    // A negative scale such as -2.5 is fine, as it reverses the direction; 1001 is too large, so
    // the Reload row is dropped.
    ASSERT_EQ(read->bindings.size(), 1u);
    EXPECT_FLOAT_EQ(read->bindings[0].scale, -2.5f);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("bindings[1]"), std::string::npos) << warnings[0];
}

// An older file bound G to the bare throw; it now presses the HUD's grenade button.
TEST(DesktopSettings, AnOldGrenadeRowMeansTheHudsGrenadeButton) {
    std::vector<std::string> warnings;
    // The old name is translated on reading and without a warning, so the player's key keeps
    // working.
    auto read = ParseSettings(R"({"bindings": [{"input": "Throw Grenade", "control": "Key G"}]})",
                              &warnings);
    ASSERT_TRUE(read);
    EXPECT_TRUE(warnings.empty());
    ASSERT_EQ(read->bindings.size(), 1u);
    EXPECT_EQ(read->bindings[0].name, "Grenade");
}

// A file from before "Move Followers", "Debug AI" and the rest existed: the new inputs get their
// default controls, once, except where the player already uses that control for something else.
TEST(DesktopSettings, AnOlderTableGetsTheNewInputsDefaultsUnlessTheirControlIsTaken) {
    const std::vector<std::string> newer = {"Move Followers", "Debug AI", "Fire Mode",
                                            "Primary Weapon", "Secondary Weapon"};
    DesktopSettings old;
    // Starts from today's defaults and takes the newer inputs out, which leaves a table as an
    // older file would hold it.
    std::erase_if(old.bindings, [&](const InputBinding& b) {
        return std::ranges::find(newer, b.name) != newer.end();
    });
    for (InputBinding& b : old.bindings) {
        // Moves reload to T, which is also a default key of Move Followers, to set up the clash.
        // Only the keyboard row changes; the gamepad row for reload stays.
        if (b.name == "Reload" && b.control == DeviceControl(Key::R)) b.control = Key::T;
    }
    TempFolder folder;
    std::filesystem::path file = folder.path() / "settings.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // LoadSettings reads it.
    std::ofstream(file) << FormatSettings(old);
    Log log(false);
    std::vector<std::string> lines;
    log.AddSink([&](std::string_view line) { lines.emplace_back(line); });

    DesktopSettings loaded = LoadSettings(file, log);
    // Lists the controls in table order, so the comparisons below also catch a row added twice.
    auto controlsOf = [&](const std::string& input) {
        std::vector<DeviceControl> controls;
        for (const InputBinding& b : loaded.bindings) {
            if (b.name == input) controls.push_back(b.control);
        }
        return controls;
    };
    EXPECT_EQ(controlsOf("Debug AI"), std::vector<DeviceControl>{Key::Digit0});
    EXPECT_EQ(controlsOf("Fire Mode"), std::vector<DeviceControl>{Key::X});
    EXPECT_EQ(controlsOf("Primary Weapon"), std::vector<DeviceControl>{Key::Digit1});
    // T stays the player's reload key; the pad's Share button is still free.
    EXPECT_EQ(controlsOf("Move Followers"), std::vector<DeviceControl>{GamepadButton::Share});
    EXPECT_EQ(controlsOf("Reload"), (std::vector<DeviceControl>{Key::T, GamepadButton::West}));
    auto said = [&](const std::string& words) {
        return std::ranges::any_of(
            lines, [&](const std::string& l) { return l.find(words) != std::string::npos; });
    };
    EXPECT_TRUE(said("\"Debug AI\" has no row; it gets its default Key Digit0"));
    EXPECT_TRUE(said("its default Key T is taken by \"Reload\""));

    // The file now holds the new rows, so the next start reads it as it is and says nothing.
    EXPECT_EQ(ReadText(file), FormatSettings(loaded));
    // Cleared so that only lines from the second load are looked at.
    lines.clear();
    DesktopSettings again = LoadSettings(file, log);
    EXPECT_EQ(FormatSettings(again), FormatSettings(loaded));
    for (const std::string& l : lines) EXPECT_EQ(l.find("has no row"), std::string::npos) << l;
}

TEST(DesktopSettings, AMissingFileIsCreatedWithTheDefaults) {
    TempFolder folder;
    // The folder "zfps" does not exist yet, so loading has to create it along with the file.
    std::filesystem::path file = folder.path() / "zfps" / "settings.json";
    Log log(false);
    DesktopSettings loaded = LoadSettings(file, log);
    EXPECT_EQ(loaded.display, DisplaySettings{});
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(ReadText(file), FormatSettings(DesktopSettings{}));
}

TEST(DesktopSettings, AnUnreadableFileIsKeptAsideAndReplaced) {
    TempFolder folder;
    std::filesystem::path file = folder.path() / "settings.json";
    std::ofstream(file) << "{ \"display\": { broken";
    Log log(false);
    std::vector<std::string> lines;
    log.AddSink([&](std::string_view line) { lines.emplace_back(line); });

    DesktopSettings loaded = LoadSettings(file, log);
    // The broken text yields nothing, not even its display part; the defaults are used throughout.
    EXPECT_EQ(loaded.display, DisplaySettings{});
    EXPECT_EQ(ReadText(file), FormatSettings(DesktopSettings{}));
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        if (entry.path().filename().string().starts_with("settings.unreadable-"))
            kept.push_back(entry.path());
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].extension(), ".json");
    // The player's text is kept unchanged, so hand-made settings can still be recovered from it.
    EXPECT_EQ(ReadText(kept[0]), "{ \"display\": { broken");
    // One line is enough, and it must give the name under which the old file was kept.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(kept[0].filename().string()), std::string::npos);

    // A second bad file the same second is kept under a name of its own.
    std::ofstream(file) << "not json";
    // The first kept file must not be overwritten, even if both loads fall in the same second and
    // the name is built from the time.
    LoadSettings(file, log);
    int keptNow = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        // The comparison adds 1 for each match, so two kept files are expected after the two bad
        // loads.
        keptNow += entry.path().filename().string().starts_with("settings.unreadable-");
    }
    EXPECT_EQ(keptNow, 2);
}

}  // namespace
