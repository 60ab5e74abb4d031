/*
 * Gives the ad enums their names as text for log lines. The switches have no default, so a
 * compiler that warns about unhandled enumerators can point out a new value that lacks a case. The
 * views refer to string literals and stay valid for the whole run.
 */
#include "platform/packages/ads/AdErrors.h"

std::string_view ToText(AdInitializationError error) {
    switch (error) {
        case AdInitializationError::InvalidArgument:
            return "InvalidArgument";
    }
    // Reached when no case matches, such as for a number cast to the enum.
    return "Unknown";
}

std::string_view ToText(AdLoadError error) {
    switch (error) {
        case AdLoadError::NotInitialized:
            return "NotInitialized";
        case AdLoadError::InvalidArgument:
            return "InvalidArgument";
        case AdLoadError::NoConnection:
            return "NoConnection";
    }
    return "Unknown";
}

std::string_view ToText(AdShowError error) {
    switch (error) {
        case AdShowError::NotInitialized:
            return "NotInitialized";
        case AdShowError::InvalidArgument:
            return "InvalidArgument";
        case AdShowError::NoConnection:
            return "NoConnection";
        case AdShowError::AlreadyShowing:
            return "AlreadyShowing";
    }
    return "Unknown";
}

std::string_view ToText(AdShowCompletion completion) {
    switch (completion) {
        case AdShowCompletion::Completed:
            return "Completed";
        case AdShowCompletion::Skipped:
            return "Skipped";
    }
    return "Unknown";
}
