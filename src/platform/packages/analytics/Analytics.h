#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/runtime/Service.h"
#include "platform/runtime/Status.h"

class Log;

struct AnalyticsOptions {
    // Records nothing (the --no-analytics flag).
    bool disabled = false;
};

// An event's named integer values ("level" = 3).
using AnalyticsValues = std::map<std::string, int, std::less<>>;

// The analytics of this build: custom events appended, one JSON object per line, to
// "analytics.jsonl" in the data folder —
//
//     {"time":"2025-04-01T18:22:03.125Z","event":"Level_Start_v42","values":{"level":3}}
//
// with the time in UTC to the millisecond. Each event is written and flushed before the call
// returns, so a crash loses none. Analytics must never cost the player anything: a write that
// fails is logged once (again only after a write has succeeded since) and the event is dropped.
// Owned by the runtime (Runtime::AddService); the log must outlive it.
class Analytics : public Service {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // `dataFolder` must exist (the app services make it); `now` lets tests fix the time.
    Analytics(const std::filesystem::path& dataFolder, Log& log, AnalyticsOptions options = {},
              Clock now = &std::chrono::system_clock::now);

    // Appends one event. Done when written or when analytics is off; Failed, naming the file
    // and the reason, when the line could not be written.
    Status CustomEvent(std::string_view eventName, const AnalyticsValues& values = {});

    bool enabled() const { return !options.disabled; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    Log& log;
    AnalyticsOptions options;
    Clock now;
    bool failureLogged = false;
};
