/*
 * Turns the player's settings file into a DesktopSettings and back, and chooses where it lives.
 * Parsing starts from the defaults and overwrites only what the text gives in a usable form,
 * collecting a warning for each thing it refuses, so one bad field does not cost the player the
 * rest. LoadSettings wraps this with the file handling: it creates a missing file, adds rows for
 * inputs the table does not name, and copies an unreadable file aside before the defaults replace
 * it. Writes go through SaveSettings, which swaps in a finished temporary file.
 */
#include "desktop/DesktopSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "desktop/ControlNames.h"
#include "platform/runtime/Log.h"

namespace {

// Far beyond any sensitivity a player sets; what lies past it is a typing slip or damage.
constexpr double kMaxBindingScale = 1000;

using nlohmann::json;

// Starts the log lines about the settings, so a player can tell which file is meant.
constexpr const char* kWho = "settings.json";

// Letters and digits only, so the stamp can go into a file name as it is. Its 16 characters fit
// well inside the buffer.
std::string UtcStampNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Expects out to hold the defaults already. A missing field leaves its value without a word, while
// one of the wrong kind leaves it and adds a warning naming the value kept.
void ReadDisplay(const json& display, DisplaySettings& out, std::vector<std::string>& warnings) {
    if (!display.is_object()) {
        warnings.push_back("\"display\" is not an object; the display keeps its defaults");
        return;
    }
    auto readBool = [&](const char* field, bool& value) {
        if (!display.contains(field)) return;
        if (display[field].is_boolean()) {
            value = display[field].get<bool>();
        } else {
            warnings.push_back(std::string("\"display.") + field +
                               "\" is not true or false; using " + (value ? "true" : "false"));
        }
    };
    auto readSize = [&](const char* field, int& value) {
        if (!display.contains(field)) return;
        const json& v = display[field];
        // The type is tested first because get would throw on a text. Comparing as long long lets
        // 5000000000 be refused for its size, where an int could not hold it; 1920.5 and "1920"
        // fail the type test.
        if (v.is_number_integer() && v.get<long long>() >= DisplaySettings::kMinSize &&
            v.get<long long>() <= DisplaySettings::kMaxSize) {
            value = v.get<int>();
        } else {
            warnings.push_back(
                std::string("\"display.") + field + "\" is not a whole number of pixels from " +
                std::to_string(DisplaySettings::kMinSize) + " to " +
                std::to_string(DisplaySettings::kMaxSize) + "; using " + std::to_string(value));
        }
    };
    readBool("fullscreen", out.fullscreen);
    readSize("width", out.width);
    readSize("height", out.height);
    readBool("vsync", out.vsync);
}

// Gives nothing when the row has to be dropped, with the reason in warnings. The one fault that
// does not drop it is a scale that is not a number, which counts as 1. The index is used only in
// the messages and counts from 0.
std::optional<InputBinding> ReadBinding(const json& row, size_t index,
                                        std::vector<std::string>& warnings) {
    std::string where = "\"bindings[" + std::to_string(index) + "]\"";
    // The contains tests must come first: reading a missing key from a const json with [] is
    // undefined.
    if (!row.is_object() || !row.contains("input") || !row["input"].is_string() ||
        !row.contains("control") || !row["control"].is_string()) {
        warnings.push_back(where +
                           " needs an \"input\" and a \"control\" text; the row is left out");
        return std::nullopt;
    }
    std::string input = row["input"].get<std::string>();
    // Files written before the grenade keys pressed the HUD's button bound them to the kit's
    // bare throw, which spends no grenade; they now mean the button.
    if (input == "Throw Grenade") input = "Grenade";
    // Checked after the old name is replaced, so a renamed input is not turned away as unknown.
    if (!FindInputKind(input)) {
        warnings.push_back(where + ": no input is named \"" + input + "\"; the row is left out");
        return std::nullopt;
    }
    std::string controlText = row["control"].get<std::string>();
    std::optional<DeviceControl> control = ParseControl(controlText);
    if (!control) {
        warnings.push_back(where + ": \"" + controlText +
                           "\" is no key, mouse or pad control; the row is left out");
        return std::nullopt;
    }
    float scale = 1;
    if (row.contains("scale")) {
        if (!row["scale"].is_number()) {
            warnings.push_back(where + ": \"scale\" is not a number; using 1");
        } else if (double wanted = row["scale"].get<double>();
                   !(std::abs(wanted) <= kMaxBindingScale)) {
            // Read as a double: a float cannot hold 1e39, and an infinite scale is no control.
            warnings.push_back(where + ": \"scale\" must be from -" +
                               std::to_string(int(kMaxBindingScale)) + " to " +
                               std::to_string(int(kMaxBindingScale)) + "; the row is left out");
            return std::nullopt;
        } else {
            // The range test has passed, so the value fits a float. Negative scales down to -1000
            // are accepted.
            scale = float(wanted);
        }
    }
    return InputBinding{input, *control, scale};
}

// Replaces the whole table or leaves it alone. A list of three rows with one bad gives a table of
// two, while a list with no usable row leaves out with the bindings it came with.
void ReadBindings(const json& rows, std::vector<InputBinding>& out,
                  std::vector<std::string>& warnings) {
    if (!rows.is_array()) {
        warnings.push_back("\"bindings\" is not a list; the default bindings are used");
        return;
    }
    // Collected apart from out, so the defaults are still there if nothing usable turns up.
    std::vector<InputBinding> read;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (auto row = ReadBinding(rows[i], i, warnings)) read.push_back(std::move(*row));
    }
    // A game with no controls at all cannot even be quit from the menu.
    if (read.empty()) {
        warnings.push_back("\"bindings\" has no usable row; the default bindings are used");
        return;
    }
    out = std::move(read);
}

// A table written by an older game names none of the inputs added since, which would leave them
// out of reach. Each input the table never names gets its default rows, except a row whose
// control the player has already given to something else. True when a row was added.
bool AddMissingDefaultRows(std::vector<InputBinding>& bindings, std::vector<std::string>& notes) {
    // Names are looked up in this copy, not in the growing table. Otherwise an input with two
    // default rows would count as named after its first was added and would lose the second.
    std::vector<InputBinding> table = bindings;
    auto named = [&](const std::string& input) {
        return std::ranges::any_of(table, [&](const InputBinding& b) { return b.name == input; });
    };
    bool added = false;
    for (const InputBinding& row : DefaultInputBindings()) {
        if (named(row.name)) continue;
        // Controls, by contrast, are looked up in the growing table, so a row added a moment ago
        // also holds its control and no control is handed out twice here.
        auto taken = std::ranges::find_if(
            bindings, [&](const InputBinding& b) { return b.control == row.control; });
        std::string control = ControlText(row.control);
        if (taken != bindings.end()) {
            notes.push_back("\"" + row.name + "\" has no row; its default " + control +
                            " is taken by \"" + taken->name + "\", so it gets none");
            // Only this one row is passed over; another default row of the same input can still be
            // added if its control is free.
            continue;
        }
        bindings.push_back(row);
        notes.push_back("\"" + row.name + "\" has no row; it gets its default " + control);
        added = true;
    }
    // A note alone does not count as a change, so a table where each missing row was taken is not
    // written back and gets the same notes at the next start.
    return added;
}

// Follows the same rule as the display fields: missing keeps the default silently, the wrong type
// keeps it with a warning. An empty text is still a text and replaces the default.
void ReadLinks(const json& links, LinkSettings& out, std::vector<std::string>& warnings) {
    if (!links.is_object()) {
        warnings.push_back("\"links\" is not an object; the links keep their defaults");
        return;
    }
    auto readText = [&](const char* field, std::string& value) {
        if (!links.contains(field)) return;
        if (links[field].is_string()) {
            value = links[field].get<std::string>();
        } else {
            warnings.push_back(std::string("\"links.") + field + "\" is not a text; using \"" +
                               value + "\"");
        }
    };
    readText("storeHost", out.storeHost);
    readText("moreGames", out.moreGames);
    readText("privacyPolicy", out.privacyPolicy);
    readText("rateUs", out.rateUs);
}

// Somewhere beside `file` that nothing else has taken.
std::filesystem::path KeepAsideName(const std::filesystem::path& file) {
    // For settings.json this gives "settings.unreadable-", the stamp and ".json".
    std::string base = file.stem().string() + ".unreadable-" + UtcStampNow();
    std::filesystem::path aside = file.parent_path() / (base + file.extension().string());
    // The stamp counts whole seconds, so a second copy within the same second needs the number:
    // "-1" before the extension, then "-2".
    for (int n = 1; std::filesystem::exists(aside); ++n) {
        aside = file.parent_path() / (base + "-" + std::to_string(n) + file.extension().string());
    }
    return aside;
}

// A failed write is logged and goes no further, so the game still runs on the settings it has in
// memory.
void WriteOrLog(const std::filesystem::path& file, const DesktopSettings& settings, Log& log) {
    if (Status saved = SaveSettings(file, settings); !saved.ok())
        log.Line(std::string(kWho) + ": " + saved.message());
}

}  // namespace

// Reads a size such as "1280x720". It splits at the first x, so in "1280x720x2" the height is
// "720x2", which is no number, and the result is nothing.
std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view digits) -> std::optional<int> {
        // At most five digits keeps the value to 99999, so the sum below cannot overflow an int.
        // Signs and spaces are refused as non-digits.
        if (digits.empty() || digits.size() > 5) return std::nullopt;
        int value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        if (value < DisplaySettings::kMinSize || value > DisplaySettings::kMaxSize)
            return std::nullopt;
        return value;
    };
    // With the x at the very end, substr gives an empty text, which number refuses.
    std::optional<int> width = number(text.substr(0, x)), height = number(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return WindowSize{*width, *height};
}

std::optional<std::filesystem::path> SettingsFolder(const std::optional<std::string>& xdgConfigHome,
                                                    const AppEnvironment& environment) {
    // A relative path is passed over, as the XDG rules ask, and the home folders are tried
    // instead.
    if (xdgConfigHome && std::filesystem::path(*xdgConfigHome).is_absolute()) {
        return std::filesystem::path(*xdgConfigHome) / "zfps";
    }
    // The environment's home comes first and the account's is the fallback; one that is unset or
    // empty is skipped. With neither there is no folder, and the caller gets nothing.
    for (const auto& home : {environment.home, environment.accountHome}) {
        if (home && !home->empty()) return std::filesystem::path(*home) / ".config" / "zfps";
    }
    return std::nullopt;
}

// The counterpart of ParseSettings: the field names here must match the ones read there, or a
// saved value would come back as its default. nlohmann::json sorts its keys, so the file lists
// them alphabetically, not in the order written here.
std::string FormatSettings(const DesktopSettings& settings) {
    json rows = json::array();
    for (const InputBinding& b : settings.bindings) {
        // The scale is a float widened to a double, so 0.1 shows in the file as
        // 0.10000000149011612. Narrowed again on reading, it is the same float.
        rows.push_back(
            {{"input", b.name}, {"control", ControlText(b.control)}, {"scale", b.scale}});
    }
    json document = {
        {"display",
         {{"fullscreen", settings.display.fullscreen},
          {"width", settings.display.width},
          {"height", settings.display.height},
          {"vsync", settings.display.vsync}}},
        {"bindings", rows},
        {"links",
         {{"storeHost", settings.links.storeHost},
          {"moreGames", settings.links.moreGames},
          {"privacyPolicy", settings.links.privacyPolicy},
          {"rateUs", settings.links.rateUs}}},
    };
    return document.dump(2) + "\n";
}

// Gives nothing only when the text is not JSON or its top level is not an object. Faults further
// in become warnings, and the affected parts keep their defaults.
std::optional<DesktopSettings> ParseSettings(std::string_view text,
                                             std::vector<std::string>* warnings) {
    // The false asks for a discarded value on bad JSON instead of an exception.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    std::vector<std::string> faults;
    DesktopSettings settings;
    if (document.contains("display")) ReadDisplay(document["display"], settings.display, faults);
    if (document.contains("bindings"))
        ReadBindings(document["bindings"], settings.bindings, faults);
    if (document.contains("links")) ReadLinks(document["links"], settings.links, faults);
    // Faults are gathered locally first, so a caller may pass null for warnings. Entries already
    // in its list are kept.
    if (warnings) warnings->insert(warnings->end(), faults.begin(), faults.end());
    return settings;
}

DesktopSettings LoadSettings(const std::filesystem::path& file, Log& log) {
    std::error_code error;
    // Only a definite "not there" creates a new file. If the check itself fails, the file may
    // exist, so it is not overwritten here.
    if (!std::filesystem::exists(file, error) && !error) {
        DesktopSettings defaults;
        WriteOrLog(file, defaults, log);
        return defaults;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> warnings;
    std::optional<DesktopSettings> settings;
    // Copying through rdbuf does not change the state of in, so this mainly tells whether the file
    // opened.
    if (in.good() || in.eof()) settings = ParseSettings(text.str(), &warnings);
    if (settings) {
        // Done here and not in ParseSettings, which therefore returns just the rows the text
        // holds. The notes join the warnings and are logged with them.
        bool rowsAdded = AddMissingDefaultRows(settings->bindings, warnings);
        for (const std::string& w : warnings) log.Line(std::string(kWho) + ": " + w);
        // Written back so that the new rows show in the file and are announced only once.
        if (rowsAdded) WriteOrLog(file, *settings, log);
        return *settings;
    }

    // The player's file is only replaced once a copy of it is safe.
    std::filesystem::path aside = KeepAsideName(file);
    // copy_file reports an error if the target already exists, so it cannot overwrite an earlier
    // copy.
    std::filesystem::copy_file(file, aside, error);
    DesktopSettings defaults;
    if (error) {
        // No copy was made, so the player's file is left untouched and nothing is written in this
        // branch.
        log.Line(std::string(kWho) + ": " + file.string() + " cannot be read, nor kept aside (" +
                 error.message() + "); this run uses the defaults and leaves it as it is");
        return defaults;
    }
    log.Line(std::string(kWho) + ": " + file.string() + " cannot be read; it is kept as " +
             aside.filename().string() + " and the defaults replace it");
    WriteOrLog(file, defaults, log);
    return defaults;
}

// On any failure the settings file keeps its previous contents, because it is not touched until
// the final rename.
Status SaveSettings(const std::filesystem::path& file, const DesktopSettings& settings) {
    std::error_code error;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return Status::Failed("cannot create " + file.parent_path().string() + ": " +
                              error.message());
    std::filesystem::path temporary = file;
    // Beside the target, so both are on the same file system and the rename can replace the file
    // in one step.
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename, so the temporary file is complete
        // when it takes the real name.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << FormatSettings(settings);
        out.flush();
        // Tested after the flush, so that a full disk shows up here and not when the stream
        // closes.
        if (!out) return Status::Failed("cannot write " + temporary.string());
    }
    // On Linux this replaces an existing file atomically: a reader finds either the old settings
    // or the new ones, not half of each.
    std::filesystem::rename(temporary, file, error);
    if (error) return Status::Failed("cannot replace " + file.string() + ": " + error.message());
    return Status::Done();
}
