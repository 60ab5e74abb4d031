/*
 * Converts moments to local-time text and back using one locale and one pattern for both
 * directions. Parse relies on Format: after reading the fields it formats the result again and
 * accepts only matching text. Failures travel in the returned status, and a missing locale is
 * handled once, at construction.
 */
#include "platform/app/LocalDateFormat.h"

#include <cctype>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "platform/runtime/Log.h"

namespace {

// Shared by Format and Parse; if the two used different patterns, Parse's comparison would reject
// what Format wrote.
constexpr const char* kPattern = "%x %X";

std::string_view Trimmed(std::string_view text) {
    // The cast matters because isspace is undefined for negative char values, which bytes of
    // non-ASCII text can be.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::locale CultureOrClassic(Log& log, const std::string& name) {
    try {
        return std::locale(name.c_str());
    } catch (const std::runtime_error&) {
        log.Line("locale \"" + name + "\" is not available; dates use the classic \"C\" culture");
        return std::locale::classic();
    }
}

}  // namespace

LocalDateFormat::LocalDateFormat(Log& log, const std::string& localeName)
    : locale(CultureOrClassic(log, localeName)) {}

std::string LocalDateFormat::Format(SystemTime moment) const {
    std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::ostringstream text;
    text.imbue(locale);
    text << std::put_time(&local, kPattern);
    return text.str();
}

// Stricter than the stream parser: in the "C" culture "3/2/24 9:00:00" is refused, since Format
// writes "03/02/24 09:00:00". On failure the moment is left at its default, so callers check ok()
// first.
DateTimeParse LocalDateFormat::Parse(std::string_view text) const {
    auto cannot = [&](const char* why) {
        return DateTimeParse{Status::Failed("cannot parse \"" + std::string(text) +
                                            "\" as a local date and time in culture \"" +
                                            locale.name() + "\": " + why),
                             {}};
    };
    std::istringstream in{std::string(text)};
    in.imbue(locale);
    std::tm local{};
    in >> std::get_time(&local, kPattern);
    if (in.fail()) return cannot("it does not follow the culture's date and time pattern");
    // Lets mktime decide whether summer time applies on that date. Leaving it at 0 would declare
    // standard time and shift summer moments by the summer-time difference.
    local.tm_isdst = -1;
    std::time_t seconds = std::mktime(&local);
    if (seconds == std::time_t(-1)) return cannot("it names no representable moment");
    SystemTime moment = std::chrono::system_clock::from_time_t(seconds);
    // The parser stops quietly at the end of a short text, and mktime moves impossible fields
    // on (31 February becomes 2 March): only a text we would write back the same is ours.
    if (Format(moment) != Trimmed(text))
        return cannot("it is not what this culture writes for any moment");
    return {Status::Done(), moment};
}
