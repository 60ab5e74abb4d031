/*
 * Appends each custom event to a file in the data folder as one line of JSON with a UTC time. The
 * file is opened anew for every event, so a failed write does not stop a later one from
 * succeeding. While enabled() is false, an event counts as done and nothing is written.
 */
#include "platform/packages/analytics/Analytics.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"

namespace {

std::string IsoUtc(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    auto millis = duration_cast<milliseconds>(when.time_since_epoch()).count();
    // Division truncates towards zero: −1500 ms gives −1 s and −500 ms, corrected below to −2 s
    // and 500 ms, which prints as 23:59:58.500.
    std::time_t seconds = std::time_t(millis / 1000);
    int fraction = int(millis % 1000);
    if (fraction < 0) {  // before 1970: keep the fraction positive
        fraction += 1000;
        seconds -= 1;
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", fraction);
    return text;
}

}  // namespace

Analytics::Analytics(const std::filesystem::path& dataFolder, Log& log, AnalyticsOptions options,
                     Clock now)
    : file_(dataFolder / "analytics.jsonl"), log(log), options(options), now(std::move(now)) {}

Status Analytics::CustomEvent(std::string_view eventName, const AnalyticsValues& values) {
    if (!enabled()) return Status::Done();

    // Ordered, so a line reads time, event, values as a person expects.
    nlohmann::ordered_json line;
    line["time"] = IsoUtc(now());
    line["event"] = eventName;
    line["values"] = nlohmann::ordered_json::object();
    for (const auto& [name, value] : values) line["values"][name] = value;

    // Cleared so an older error is not blamed; if the stream leaves it at 0, the message says
    // "write failed".
    errno = 0;
    std::ofstream out(file_, std::ios::app);
    if (out) {
        // Bad UTF-8 in a name must not throw: it is replaced, the event still counts.
        out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        // Pushes the buffered line out now, so a failed write shows in the check below.
        out.flush();
    }
    if (out) {
        failureLogged = false;
        return Status::Done();
    }

    std::string why = "analytics: cannot write \"" + file_.string() + "\" (" +
                      (errno ? std::strerror(errno) : "write failed") + "); event \"" +
                      std::string(eventName) + "\" dropped";
    // A run of failures logs one line, yet each call still returns its own reason.
    if (!failureLogged) {
        log.Line(why + "; further failures are not logged until a write succeeds");
        failureLogged = true;
    }
    return Status::Failed(why);
}
