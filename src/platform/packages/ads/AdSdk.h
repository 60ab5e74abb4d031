#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/packages/ads/AdBanner.h"
#include "platform/packages/ads/AdListeners.h"
#include "platform/packages/ads/HouseAd.h"
#include "platform/packages/ads/ListenerRef.h"
#include "platform/runtime/Service.h"
#include "platform/runtime/Status.h"

class Runtime;

struct AdSdkOptions {
    // Behave as if the internet were never reachable (the --offline flag).
    bool offline = false;
};

// The advertising SDK of this build. There is no ad network: every placement is served by our
// own house advertisement, which the desktop draws full-screen from shownAd(). What the game
// sees is an SDK's contract: initialise once per process, load and show placements by id, a
// banner, and listener notices delivered in the input step of a later frame.
//
// Without internet (the injected reachability says no, or the offline option) initialising
// still succeeds — it needs nothing remote — but every load and show fails with NoConnection.
// Failures are only reported to the listener; the SDK itself logs nothing, the game's wrapper
// decides what to say. Owned by the runtime (Runtime::AddService) and lives across scenes.
class AdSdk : public Service {
public:
    // Seconds of real time after which a full-screen ad may be skipped, and after which it
    // completes by itself.
    static constexpr float kSkippableAfterSeconds = 3;
    static constexpr float kDurationSeconds = 8;

    // `isInternetReachable` is asked at every load and show; empty counts as always reachable.
    // The runtime must outlive the SDK (it does when the SDK is one of its services).
    AdSdk(Runtime& runtime, std::function<bool()> isInternetReachable, AdSdkOptions options = {});

    // ---- Start-up -----------------------------------------------------------------------------
    // Starts the SDK; completes in the next frame. Calls while it is starting or started keep
    // the first game id and test mode, and their listener hears the same outcome. An empty
    // game id fails with InvalidArgument and leaves the SDK uninitialised.
    void Initialize(std::string gameId, bool testMode = false,
                    ListenerRef<AdInitializationListener> listener = {});
    // True from the frame in which initialisation completed.
    bool isInitialized() const { return initialized; }
    bool testMode() const { return testMode_; }
    const std::string& gameId() const { return gameId_; }

    // ---- Full-screen placements ---------------------------------------------------------------
    // Prepares a placement. Notices: loaded, or failed (NotInitialized, InvalidArgument,
    // NoConnection). Loading is not required before a show: house ads are always at hand.
    void Load(std::string placementId, ListenerRef<AdLoadListener> listener = {});
    // Puts up the house ad for the placement at once. Notices: show start next frame, then
    // complete (Completed after kDurationSeconds, or Skipped through SkipAd); or a single show
    // failure (NotInitialized, InvalidArgument, NoConnection, AlreadyShowing). The listener is
    // optional: a show without one still runs.
    void Show(std::string placementId, ListenerRef<AdShowListener> listener = {});

    // The ad that is up, or null. Valid until the next call into the SDK or the next frame.
    const HouseAd* shownAd() const { return shown ? &shown->ad : nullptr; }
    // The overlay's skip button. Refused (and the ad stays up) before kSkippableAfterSeconds
    // of real time, or when no ad is up; otherwise the ad ends as Skipped.
    Status SkipAd();
    // A click on the advertisement itself: a click notice; the ad stays up.
    void ClickAd();

    // ---- Banner -------------------------------------------------------------------------------
    // Applies to the banner shown now and to later ones.
    void SetBannerPosition(BannerPosition position);
    // Shows the banner; nothing happens before initialisation or without internet.
    void ShowBanner(std::string placementId);
    void HideBanner();
    const AdBanner& banner() const { return banner_; }

    // Step 2 of the frame: completes a pending initialisation, ages the ad that is up and
    // delivers the notices queued since the last frame.
    void OnInput(Runtime& runtime) override;

private:
    struct Showing {
        HouseAd ad;
        double shownAt = 0;  // realtimeSinceStartup
        ListenerRef<AdShowListener> listener;
    };

    // Why a load or a show cannot go ahead; both share these (their error types differ).
    struct Refusal {
        enum class Kind { NotInitialized, InvalidArgument, NoConnection } kind;
        std::string message;
    };

    bool reachable() const;
    // `action` ("load", "show") goes into the message.
    std::optional<Refusal> Check(std::string_view action, const std::string& placementId) const;
    void AgeShownAd();
    void Finish(AdShowCompletion completion);
    void Notify(std::function<void()> notice) { notices.push_back(std::move(notice)); }

    Runtime& runtime;
    std::function<bool()> isInternetReachable;
    AdSdkOptions options;

    bool initializing = false;
    bool initialized = false;
    bool testMode_ = false;
    std::string gameId_;
    std::vector<ListenerRef<AdInitializationListener>> initializationListeners;

    std::optional<Showing> shown;
    AdBanner banner_;
    std::vector<std::function<void()>> notices;
};
