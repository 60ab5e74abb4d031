#pragma once

#include <string_view>

// Why the ad SDK could not start.
enum class AdInitializationError {
    InvalidArgument,  // the game id is empty
};

// Why a placement could not be loaded.
enum class AdLoadError {
    NotInitialized,   // Initialize has not completed yet
    InvalidArgument,  // the placement id is empty
    NoConnection,     // the internet is not reachable (or the game runs --offline)
};

// Why a placement could not be shown.
enum class AdShowError {
    NotInitialized,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,  // another full-screen ad is up
};

// How a full-screen ad ended.
enum class AdShowCompletion {
    Completed,  // watched to the end
    Skipped,    // the player skipped it
};

// The code names used in log lines ("NoConnection"); never empty.
std::string_view ToText(AdInitializationError error);
std::string_view ToText(AdLoadError error);
std::string_view ToText(AdShowError error);
std::string_view ToText(AdShowCompletion completion);
