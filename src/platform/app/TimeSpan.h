#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>

// A length of time between two moments, with the parts a countdown shows. Negative when the
// second moment comes first; its parts are then negative too.
struct TimeSpan {
    double totalSeconds = 0;

    // to − from.
    static TimeSpan Between(std::chrono::system_clock::time_point from,
                            std::chrono::system_clock::time_point to) {
        return {std::chrono::duration<double>(to - from).count()};
    }

    double totalHours() const { return totalSeconds / 3600.0; }
    // Whole days, then the hours (0–23), minutes (0–59) and seconds (0–59) left over, all cut
    // towards zero.
    int64_t days() const { return wholeSeconds() / 86400; }
    int hours() const { return int(wholeSeconds() / 3600 % 24); }
    int minutes() const { return int(wholeSeconds() / 60 % 60); }
    int seconds() const { return int(wholeSeconds() % 60); }

private:
    int64_t wholeSeconds() const { return int64_t(std::trunc(totalSeconds)); }
};
