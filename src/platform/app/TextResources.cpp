/*
 * Turns a plain resource name into a file under the folder and returns its text, trying the
 * extensions in their listed order; a refused name and a miss both end as a log line and nullopt.
 */
#include "platform/app/TextResources.h"

#include <fstream>
#include <sstream>

#include "platform/runtime/Log.h"

namespace {

constexpr const char* kExtensions[] = {".xml", ".txt"};

std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
    // With an error_code a missing path comes back as false instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string, not nullopt, so it counts as found and stops the
    // search.
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TextResources::TextResources(Log& log, std::filesystem::path folder)
    : log(log), folder_(std::move(folder)) {}

std::optional<std::string> TextResources::Load(std::string_view name) const {
    std::string plain(name);
    if (plain.empty() || plain == "." || plain == ".." || plain.find('/') != std::string::npos) {
        log.Line("text resource \"" + plain + "\" is not a plain resource name");
        return std::nullopt;
    }
    for (const char* extension : kExtensions) {
        if (auto text = ReadWhole(folder_ / (plain + extension))) return text;
    }
    log.Line("text resource \"" + plain + "\" not found: no readable " +
             (folder_ / (plain + ".xml")).string() + " or " +
             (folder_ / (plain + ".txt")).string());
    return std::nullopt;
}
