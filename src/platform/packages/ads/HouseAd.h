#pragma once

#include <string>

// The full-screen advertisement that is up, as the desktop draws it: our own house ad over
// everything, with a skip button that becomes available after skippableAfterSeconds. All times
// are seconds of real time, so an ad runs on while the game is paused.
struct HouseAd {
    std::string placementId;
    // Initialised in test mode: the overlay says so.
    bool testMode = false;
    // Since the show began; updated once per frame.
    float elapsedSeconds = 0;
    float skippableAfterSeconds = 0;
    // The ad completes by itself at this age.
    float durationSeconds = 0;

    bool skipAvailable() const { return elapsedSeconds >= skippableAfterSeconds; }
    // 0 once the skip button is available.
    float secondsUntilSkip() const {
        return skipAvailable() ? 0.0f : skippableAfterSeconds - elapsedSeconds;
    }
};
