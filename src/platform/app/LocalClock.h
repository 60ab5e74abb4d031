#pragma once

#include <chrono>
#include <optional>

using SystemTime = std::chrono::system_clock::time_point;

// The wall clock the game reads for dates (the wheel's twelve-hour wait). It is either the
// machine's clock, or a simulated one that starts at a given moment and moves only when told:
// headless runs and tests move it with the frames or jump it by hours, so a wait of half a day
// is repeatable and takes no time. Either kind can be moved on by Advance, as a player setting
// the device clock forward would.
class LocalClock {
public:
    // The machine's clock.
    LocalClock() = default;
    // A simulated clock reading `start`.
    explicit LocalClock(SystemTime start) : start(start) {}

    SystemTime Now() const;
    bool simulated() const { return start.has_value(); }
    // Moves the clock on by `seconds` (negative moves it back).
    void Advance(double seconds);

private:
    std::optional<SystemTime> start;
    std::chrono::system_clock::duration offset{};
};
