/*
 * Connects the game to the ad SDK: requests go out through Initialize, Load and Show, and the
 * results come back through the listener methods, since the instance passes itself as listener.
 * Awake drives the set-up and Update schedules the level-menu interstitial. Rewarded shows leave
 * their amount in `reward`, which OnShowComplete later adds to the saved cash. The two static
 * shows need no instance, and so bypass that payment.
 */
#include "Script/Ads/AdService.h"

#include "Script/Ads/AdDebugLog.h"
#include "platform/app/AppServices.h"
#include "platform/packages/ads/AdSdk.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/runtime/Runtime.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

constexpr float kLevelMenuAdDelaySeconds = 2;

// Shared by the static shows and by sdk(), so a runtime without the SDK is handled in one place.
// Callers must test the result for null; the log line is written again on each failed lookup.
AdSdk* SdkOf(Runtime& runtime) {
    AdSdk* sdk = runtime.GetService<AdSdk>();
    if (!sdk) runtime.log().Line("AdService: this build runs no ad SDK; the ad is left out");
    return sdk;
}

std::string AsString(std::string_view text) {
    return std::string(text);
}

}  // namespace

void AdService::RegisterOperations(OperationRegistry& operations) {
    operations.Add("Initialize", &AdService::Initialize);
    operations.Add("LoadRewardedAd", &AdService::LoadRewardedAd);
    operations.Add("LoadNonRewardedAd", &AdService::LoadNonRewardedAd);
    operations.Add("ToggleBanner", &AdService::ToggleBanner);
    operations.Add("ShowRewardedAd", &AdService::ShowRewardedAd);
    operations.Add("Show2xRewardedAd", &AdService::Show2xRewardedAd);
    operations.Add("ShowNonRewardedAd", &AdService::ShowNonRewardedAd);
    operations.Add("OnGameIDFieldChanged", &AdService::OnGameIDFieldChanged);
}

void AdService::ShowStaticRewardedAd(Runtime& runtime, ListenerRef<AdShowListener> listener) {
    if (AdSdk* ads = SdkOf(runtime)) ads->Show(AsString(rewardedPlacementId), listener);
}

// Passes no listener, so OnShowComplete is not reached through this call and the saved cash and
// gold stay as they are.
void AdService::ShowNonRewardedAdOnWinLose(Runtime& runtime) {
    if (AdSdk* ads = SdkOf(runtime)) ads->Show(AsString(interstitialPlacementId));
}

void AdService::Initialize() {
    const AppServices* app = runtime().GetService<AppServices>();
    // Without AppServices the platform is unknown and this is false, which selects the Android
    // identifier.
    bool onIPhone = app && app->platform() == AppPlatform::IPhone;
    GAME_ID = onIPhone ? _iOSGameId : _androidGameId;
    // Passing `this` brings the outcome back to OnInitializationComplete or
    // OnInitializationFailed.
    if (AdSdk* ads = sdk()) ads->Initialize(GAME_ID, testMode, this);
}

void AdService::LoadRewardedAd() {
    if (AdSdk* ads = sdk()) ads->Load(AsString(rewardedPlacementId), this);
}

void AdService::LoadNonRewardedAd() {
    if (AdSdk* ads = sdk()) ads->Load(AsString(interstitialPlacementId), this);
}

void AdService::ToggleBanner() {
    AdSdk* ads = sdk();
    if (!ads) return;
    // The position is handed over before the banner is shown, so a changed bannerPosition takes
    // effect on the next call.
    ads->SetBannerPosition(bannerPosition);
    ads->ShowBanner(AsString(bannerPlacementId));
}

void AdService::ShowRewardedAd(int rewardValue) {
    ShowWithReward(rewardValue);
}

void AdService::Show2xRewardedAd(int rewardValue) {
    // Doubles before storing: Show2xRewardedAd(100) leaves 200 in `reward`, and OnShowComplete
    // adds exactly that, knowing nothing of the doubling.
    ShowWithReward(2 * rewardValue);
}

void AdService::ShowNonRewardedAd() {
    if (AdSdk* ads = sdk()) ads->Show(AsString(interstitialPlacementId), this);
}

void AdService::OnGameIDFieldChanged(std::string newInput) {
    GAME_ID = std::move(newInput);
}

// testMode is read only by Initialize, so a change does not reach the SDK until the next
// Initialize call.
void AdService::ToggleTestMode(bool isOn) {
    testMode = isOn;
}

void AdService::DebugLog(const std::string& msg) {
    // Looked up, not added: the notices that log arrive inside the SDK's own frame hook.
    if (const AdDebugLog* event = runtime().GetService<AdDebugLog>()) event->Invoke(msg);
    log().Line(msg);
}

void AdService::Awake() {
    AdSdk* ads = sdk();
    if (!ads) return;
    // The SDK belongs to the runtime, not to this component, so an earlier instance or
    // AdInitializer may have started it. Only then can the loads be requested straight away.
    if (ads->isInitialized()) {
        DebugLog("Advertisement is Initialized");
        LoadRewardedAd();
        LoadNonRewardedAd();
    } else {
        Initialize();
    }
    ToggleBanner();
}

void AdService::Update() {
    if (isLevelMenu && !hasShownAdOneTime) {
        // Set before the delayed call is queued; otherwise each frame of the two-second wait would
        // queue another interstitial. isLevelMenu is tested every frame, so switching it on later
        // still schedules the ad.
        hasShownAdOneTime = true;
        Invoke([this] { ShowNonRewardedAd(); }, kLevelMenuAdDelaySeconds);
    }
}

// Only reports. The placements are not loaded from here.
void AdService::OnInitializationComplete() {
    DebugLog("Init Success");
}

void AdService::OnInitializationFailed(AdInitializationError error, const std::string& message) {
    DebugLog("Init Failed: [" + AsString(ToText(error)) + "]: " + message);
}

void AdService::OnAdLoaded(const std::string& placementId) {
    DebugLog("Load Success: " + placementId);
}

void AdService::OnAdFailedToLoad(const std::string& placementId, AdLoadError error,
                                 const std::string& message) {
    DebugLog("Load Failed: [" + AsString(ToText(error)) + ":" + placementId + "] " + message);
}

void AdService::OnShowFailure(const std::string& placementId, AdShowError error,
                              const std::string& message) {
    DebugLog("Show Failed: [" + AsString(ToText(error)) + ":" + placementId + "] " + message);
}

void AdService::OnShowStart(const std::string& placementId) {
    DebugLog("Show Start: " + placementId);
}

void AdService::OnShowClick(const std::string& placementId) {
    DebugLog("Show Click: " + placementId);
}

void AdService::OnShowComplete(const std::string& placementId, AdShowCompletion completion) {
    DebugLog("Show Complete: [" + AsString(ToText(completion)) + "] " + placementId);
    SaveStore& saved = store();
    // SaturatingAdd stops at the integer limit instead of overflowing. With 250 cash saved and
    // `reward` at 100, cash becomes 350 and gold grows by 50.
    saved.SetInt(keys::currency::cash, SaturatingAdd(saved.GetInt(keys::currency::cash), reward));
    saved.SetInt(keys::currency::gold,
                 SaturatingAdd(saved.GetInt(keys::currency::gold), goldPerShow));
}

AdSdk* AdService::sdk() {
    return SdkOf(runtime());
}

// Common path of both rewarded shows. `reward` is one field for the whole instance, not one per
// show, and it is set even when there is no SDK to show the ad.
void AdService::ShowWithReward(int rewardValue) {
    if (AdSdk* ads = sdk()) ads->Show(AsString(rewardedPlacementId), this);
    reward = rewardValue;
}
