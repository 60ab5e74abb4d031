/*
 * Serves ad placements locally, with OnInput as the step that moves everything forward. Calls from
 * the game change state at once but answer their listeners through closures queued in `notices`.
 * OnInput first finishes a pending initialisation, then ages the ad that is up and ends it when
 * due, and delivers last, so notices raised by the first two steps go out in the same frame. Load,
 * Show and ShowBanner share one refusal check, and `shown` holds the single full-screen ad.
 */
#include "platform/packages/ads/AdSdk.h"

#include <cstdio>

#include "platform/runtime/Runtime.h"

namespace {

// A frame's worth of rounding on the real clock must not hold an ad up for one more frame.
constexpr double kClockSlack = 1e-6;

}  // namespace

AdSdk::AdSdk(Runtime& runtime, std::function<bool()> isInternetReachable, AdSdkOptions options)
    : runtime(runtime), isInternetReachable(std::move(isInternetReachable)), options(options) {}

void AdSdk::Initialize(std::string gameId, bool testMode,
                       ListenerRef<AdInitializationListener> listener) {
    if (initialized) {
        Notify([listener] {
            if (auto* l = listener.get()) l->OnInitializationComplete();
        });
        return;
    }
    // Joins the start already pending; OnInput answers the waiting listeners together, in the
    // order they called.
    if (initializing) {
        initializationListeners.push_back(listener);
        return;
    }
    if (gameId.empty()) {
        Notify([listener] {
            if (auto* l = listener.get()) {
                l->OnInitializationFailed(AdInitializationError::InvalidArgument,
                                          "the game id is empty");
            }
        });
        return;
    }
    // Only marks the start as pending: until the next OnInput sets `initialized`, a Load or Show
    // is still refused with NotInitialized.
    initializing = true;
    gameId_ = std::move(gameId);
    testMode_ = testMode;
    initializationListeners.push_back(listener);
}

void AdSdk::Load(std::string placementId, ListenerRef<AdLoadListener> listener) {
    if (auto refusal = Check("load", placementId)) {
        AdLoadError error = AdLoadError::NoConnection;
        switch (refusal->kind) {
            case Refusal::Kind::NotInitialized:
                error = AdLoadError::NotInitialized;
                break;
            case Refusal::Kind::InvalidArgument:
                error = AdLoadError::InvalidArgument;
                break;
            case Refusal::Kind::NoConnection:
                error = AdLoadError::NoConnection;
                break;
        }
        Notify([listener, placementId, error, message = refusal->message] {
            if (auto* l = listener.get()) l->OnAdFailedToLoad(placementId, error, message);
        });
        return;
    }
    Notify([listener, placementId] {
        if (auto* l = listener.get()) l->OnAdLoaded(placementId);
    });
}

void AdSdk::Show(std::string placementId, ListenerRef<AdShowListener> listener) {
    // The outer lambda may capture by reference because it runs before Show returns; the queued
    // closure runs in a later frame and so holds copies.
    auto fail = [&](AdShowError error, std::string message) {
        Notify([listener, placementId, error, message = std::move(message)] {
            if (auto* l = listener.get()) l->OnShowFailure(placementId, error, message);
        });
    };
    if (auto refusal = Check("show", placementId)) {
        switch (refusal->kind) {
            case Refusal::Kind::NotInitialized:
                return fail(AdShowError::NotInitialized, refusal->message);
            case Refusal::Kind::InvalidArgument:
                return fail(AdShowError::InvalidArgument, refusal->message);
            case Refusal::Kind::NoConnection:
                return fail(AdShowError::NoConnection, refusal->message);
        }
    }
    // Comes after the shared check, so a show without internet reports NoConnection even while
    // another ad is up.
    if (shown) {
        return fail(AdShowError::AlreadyShowing, "cannot show \"" + placementId + "\": \"" +
                                                     shown->ad.placementId + "\" is still showing");
    }

    Showing showing;
    showing.ad.placementId = placementId;
    showing.ad.testMode = testMode_;
    showing.ad.skippableAfterSeconds = kSkippableAfterSeconds;
    showing.ad.durationSeconds = kDurationSeconds;
    showing.shownAt = runtime.time.realtimeSinceStartup;
    showing.listener = listener;
    shown = std::move(showing);
    Notify([listener, placementId] {
        if (auto* l = listener.get()) l->OnShowStart(placementId);
    });
}

Status AdSdk::SkipAd() {
    if (!shown) return Status::Failed("no advertisement is showing");
    // Refreshes the age from the clock, so the decision does not rest on the value left by the
    // last OnInput.
    AgeShownAd();
    if (!shown->ad.skipAvailable()) {
        // At an age of 1.8 s the text says 1.2 s, from 3 − 1.8.
        char wait[32];
        std::snprintf(wait, sizeof wait, "%.1f", shown->ad.secondsUntilSkip());
        return Status::Failed(std::string("the advertisement can be skipped in ") + wait + " s");
    }
    Finish(AdShowCompletion::Skipped);
    return Status::Done();
}

void AdSdk::ClickAd() {
    if (!shown) return;
    Notify([listener = shown->listener, placementId = shown->ad.placementId] {
        if (auto* l = listener.get()) l->OnShowClick(placementId);
    });
}

void AdSdk::SetBannerPosition(BannerPosition position) {
    banner_.position = position;
}

void AdSdk::ShowBanner(std::string placementId) {
    // The refusal's message is dropped, as a banner has no listener to tell; a banner already
    // visible stays as it was.
    if (Check("show", placementId)) return;
    banner_.placementId = std::move(placementId);
    banner_.visible = true;
}

void AdSdk::HideBanner() {
    banner_.visible = false;
}

void AdSdk::OnInput(Runtime&) {
    if (initializing) {
        initializing = false;
        initialized = true;
        // These closures land in `notices` and run at the end of this same call.
        for (const auto& listener : std::exchange(initializationListeners, {})) {
            Notify([listener] {
                if (auto* l = listener.get()) l->OnInitializationComplete();
            });
        }
    }
    if (shown) {
        AgeShownAd();
        // With the slack, an age of 7.9999995 s already completes the 8 s ad, while 7.99 s waits
        // for another frame.
        if (shown->ad.elapsedSeconds + kClockSlack >= shown->ad.durationSeconds) {
            Finish(AdShowCompletion::Completed);
        }
    }
    // Notices queued by a listener while we deliver wait for the next frame.
    for (const auto& notice : std::exchange(notices, {})) notice();
}

bool AdSdk::reachable() const {
    if (options.offline) return false;
    return !isInternetReachable || isInternetReachable();
}

// Null means go ahead. The first failing test names the refusal, and the connection comes last, so
// reachability is asked only once the SDK is initialised and the id is not empty.
std::optional<AdSdk::Refusal> AdSdk::Check(std::string_view action,
                                           const std::string& placementId) const {
    std::string what = "cannot " + std::string(action) + " \"" + placementId + "\": ";
    if (!initialized)
        return Refusal{Refusal::Kind::NotInitialized, what + "the SDK is not initialised"};
    if (placementId.empty())
        return Refusal{Refusal::Kind::InvalidArgument, what + "the placement id is empty"};
    if (!reachable()) return Refusal{Refusal::Kind::NoConnection, what + "no internet connection"};
    return std::nullopt;
}

// Needs an ad in `shown`. The age is taken afresh from the start time rather than summed per
// frame, so rounding does not build up.
void AdSdk::AgeShownAd() {
    shown->ad.elapsedSeconds = float(runtime.time.realtimeSinceStartup - shown->shownAt);
}

// Needs an ad in `shown`. The notice copies the listener and id before the reset destroys them; by
// the time it is delivered the slot is free, so a listener can show the next ad from it.
void AdSdk::Finish(AdShowCompletion completion) {
    Notify([listener = shown->listener, placementId = shown->ad.placementId, completion] {
        if (auto* l = listener.get()) l->OnShowComplete(placementId, completion);
    });
    shown.reset();
}
