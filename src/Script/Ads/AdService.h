#pragma once

#include <string>
#include <string_view>

#include "platform/packages/ads/AdBanner.h"
#include "platform/packages/ads/AdListeners.h"
#include "platform/packages/ads/ListenerRef.h"
#include "platform/runtime/Component.h"

class AdSdk;
class OperationRegistry;
class Runtime;

// The game's side of the ad SDK: it starts the SDK, keeps the banner up, loads the two
// full-screen placements and shows them for the rest of the game. A completed show that this
// service listens to pays `reward` cash and 50 gold, whatever the placement and whether the
// video was watched to the end or skipped; shows started without a listener pay nothing here.
// Failures of the SDK are only logged, and the game goes on.
//
// Every line it logs goes through DebugLog. Without an AdSdk among the runtime's services (a
// tool that runs no ads) every operation logs that and does nothing else.
class AdService : public Component,
                  public AdInitializationListener,
                  public AdLoadListener,
                  public AdShowListener {
public:
    static constexpr std::string_view bannerPlacementId = "Banner_Android";
    static constexpr std::string_view interstitialPlacementId = "Interstitial_Android";
    static constexpr std::string_view rewardedPlacementId = "Rewarded_Android";
    // Gold paid with every completed show this service listens to.
    static constexpr int goldPerShow = 50;

    // The SDK game identifier per platform, and the one in use (chosen by Initialize).
    std::string _androidGameId;
    std::string _iOSGameId;
    std::string GAME_ID;
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
    // Passed to the SDK's initialisation.
    bool testMode = false;
    // Kept for the scene data; nothing reads it.
    bool showBanner = false;
    // This instance has scheduled its level-menu interstitial.
    bool hasShownAdOneTime = false;
    // Schedules one interstitial, 2 s (scaled) after its first frame.
    bool isLevelMenu = false;
    // Cash paid by the next completed show this service listens to; it keeps its value, so
    // after ShowRewardedAd(100) a completed ShowNonRewardedAd pays 100 as well.
    int reward = 0;

    // "AdService.Initialize", ".LoadRewardedAd", ".LoadNonRewardedAd", ".ToggleBanner",
    // ".ShowRewardedAd" (int), ".Show2xRewardedAd" (int), ".ShowNonRewardedAd",
    // ".OnGameIDFieldChanged" (string).
    static void RegisterOperations(OperationRegistry& operations);

    // Shows the rewarded / the interstitial placement without this service listening: nothing
    // is paid here. A caller that pays for the video itself may listen to it.
    static void ShowStaticRewardedAd(Runtime& runtime, ListenerRef<AdShowListener> listener = {});
    static void ShowNonRewardedAdOnWinLose(Runtime& runtime);

    // Picks GAME_ID (the iOS identifier on an iPhone, the Android one elsewhere) and starts the
    // SDK with it and testMode.
    void Initialize();
    void LoadRewardedAd();
    void LoadNonRewardedAd();
    // Moves the banner to bannerPosition and shows it (the SDK shows nothing before it is
    // initialised).
    void ToggleBanner();
    // Shows the rewarded placement; its completion pays rewardValue (twice that) cash.
    void ShowRewardedAd(int rewardValue);
    void Show2xRewardedAd(int rewardValue);
    // Shows the interstitial placement; its completion pays `reward` cash.
    void ShowNonRewardedAd();
    void OnGameIDFieldChanged(std::string newInput);
    void ToggleTestMode(bool isOn);
    // Hands the line to the shared AdDebugLog listeners, then to the log.
    void DebugLog(const std::string& msg);

    // Set-up: with the SDK already started, loads both placements; otherwise starts it (the
    // loads then wait for a later instance). Shows the banner either way.
    void Awake() override;
    // Schedules the level-menu interstitial once.
    void Update() override;

    void OnInitializationComplete() override;
    void OnInitializationFailed(AdInitializationError error, const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, AdLoadError error,
                          const std::string& message) override;
    void OnShowFailure(const std::string& placementId, AdShowError error,
                       const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override;
    void OnShowComplete(const std::string& placementId, AdShowCompletion completion) override;

private:
    // The runtime's SDK, or null after logging that there is none.
    AdSdk* sdk();
    void ShowWithReward(int rewardValue);
};
