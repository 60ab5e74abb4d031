/*
 * Computes the time as a base, fixed or read live from the machine, plus an offset that Advance
 * accumulates.
 */
#include "platform/app/LocalClock.h"

SystemTime LocalClock::Now() const {
    return (start ? *start : std::chrono::system_clock::now()) + offset;
}

void LocalClock::Advance(double seconds) {
    offset += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
}
