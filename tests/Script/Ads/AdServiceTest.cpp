/*
 * Runs AdService and AdInitializer against the ad SDK inside a test runtime and checks the stored
 * cash and gold, the log and the SDK's own state. Each test or table case builds a fresh AdScene,
 * so balances start anew. The usual path is to add a service, run a frame so the SDK starts,
 * request a show, move the clock until the ad ends or is skipped, and then read the results.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Script/Ads/AdDebugLog.h"
#include "Script/Ads/AdInitializer.h"
#include "Script/Ads/AdService.h"
#include "platform/app/AppServices.h"
#include "platform/packages/ads/AdSdk.h"
#include "state/SaveKeys.h"
#include "support/TestRuntime.h"

namespace {

namespace currency = keys::currency;

// An empty component whose only use is to own a log listener, so that destroying its object can be
// tested.
class DebugPanel : public Component {};

struct AdScene {
    // Must stay declared before sdk: members are initialized in declaration order, and sdk is
    // bound to a service created through rt.
    TestRuntime rt;
    bool online = true;
    AdSdk& sdk;

    // The connection check captures this, so the scene has to stay at one address while the SDK
    // can still call it.
    explicit AdScene(AdSdkOptions options = {})
        : sdk(rt->AddService<AdSdk>(
              *rt, [this] { return online; }, options)) {}

    AdService& AddService(std::function<void(AdService&)> setUp = {}) {
        SceneObject& object = rt->CreateObject("Ads");
        // Kept inactive while the fields are filled in, so activation sees the final values. The
        // service has already chosen its GAME_ID by the time SetActive(true) returns.
        object.SetActive(false);
        AdService& service = object.AddComponent<AdService>();
        service._androidGameId = "android-id";
        service._iOSGameId = "ios-id";
        // Runs after the default IDs are set, so a test can override them as well as set other
        // fields.
        if (setUp) setUp(service);
        object.SetActive(true);
        return service;
    }
    // A service whose SDK finished starting.
    AdService& StartedService() {
        AdService& service = AddService();
        rt.Frames(1);
        return service;
    }
    // The clock first moves to the point where skipping is allowed, since SkipAd is expected to
    // succeed. The fatal assertion leaves only this helper, not the calling test.
    void Skip() {
        rt->RunFor(AdSdk::kSkippableAfterSeconds);
        ASSERT_TRUE(sdk.SkipAd().ok());
        rt.Frames(1);
    }
    // The extra 0.1 s carries the clock past the end of the ad instead of exactly onto it.
    void WatchToTheEnd() { rt->RunFor(AdSdk::kDurationSeconds + 0.1); }
    int cash() const { return rt.store->GetInt(currency::cash); }
    int gold() const { return rt.store->GetInt(currency::gold); }
};

// A skipped ad pays like a watched one. What decides payment is whether the service listens: its
// own shows pay the reward plus 50 gold, while the static calls pay nothing. Show2xRewardedAd(25)
// gives 2 × 25 = 50 cash.
TEST(AdService, CompletedShowsWithTheServiceListeningPayTheRewardAndFiftyGold) {
    struct Case {
        const char* name;
        std::function<void(AdService&)> show;
        bool skip;
        // Expected increases, not balances. The store starts at 10 cash and 5 gold, so a payment
        // that overwrote the balance instead of adding to it would fail.
        int cash;
        int gold;
    };
    const Case cases[] = {
        {"double reward, watched", [](AdService& s) { s.Show2xRewardedAd(25); }, false, 50, 50},
        {"rewarded, skipped", [](AdService& s) { s.ShowRewardedAd(100); }, true, 100, 50},
        {"interstitial, no reward set", [](AdService& s) { s.ShowNonRewardedAd(); }, false, 0, 50},
        {"static rewarded, no listener",
         [](AdService& s) { AdService::ShowStaticRewardedAd(s.runtime()); }, false, 0, 0},
        {"win or lose interstitial, no listener",
         [](AdService& s) { AdService::ShowNonRewardedAdOnWinLose(s.runtime()); }, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdScene scene;
        scene.rt.store->SetInt(currency::cash, 10);
        scene.rt.store->SetInt(currency::gold, 5);
        AdService& service = scene.StartedService();
        c.show(service);
        // Without this check the cases that expect no payment would also pass when no ad was shown
        // at all.
        ASSERT_TRUE(scene.sdk.shownAd());
        c.skip ? scene.Skip() : scene.WatchToTheEnd();
        EXPECT_EQ(scene.sdk.shownAd(), nullptr);
        EXPECT_EQ(scene.cash(), 10 + c.cash);
        EXPECT_EQ(scene.gold(), 5 + c.gold);
    }
}

TEST(AdService, TheRewardKeepsItsValueForLaterShows) {
    AdScene scene;
    AdService& service = scene.StartedService();
    service.ShowRewardedAd(100);
    scene.WatchToTheEnd();
    // No new reward is set here, so the interstitial pays the earlier 100 again: 100 + 100 = 200
    // cash, and 50 + 50 = 100 gold.
    service.ShowNonRewardedAd();
    scene.WatchToTheEnd();
    EXPECT_EQ(scene.cash(), 200);
    EXPECT_EQ(scene.gold(), 100);
    EXPECT_TRUE(scene.rt.Logged("Show Start: Interstitial_Android"));
    EXPECT_TRUE(scene.rt.Logged("Show Complete: [Completed] Interstitial_Android"));
}

TEST(AdService, OfflineFailuresOnlyLog) {
    AdScene scene(AdSdkOptions{.offline = true});
    scene.StartedService();
    // The first service only starts the SDK, which succeeds even offline. A second one is needed
    // because it finds the SDK running and goes on to load, which produces the load failures.
    AdService& later = scene.AddService();
    later.ShowRewardedAd(100);
    scene.rt.Frames(2);
    // Lets the length of a whole ad pass, so a reward paid late in spite of the failed show would
    // be noticed.
    scene.WatchToTheEnd();
    EXPECT_TRUE(scene.rt.Logged("Init Success"));
    EXPECT_TRUE(scene.rt.Logged("Load Failed: [NoConnection:Rewarded_Android] "));
    EXPECT_TRUE(scene.rt.Logged("Load Failed: [NoConnection:Interstitial_Android] "));
    EXPECT_TRUE(scene.rt.Logged("Show Failed: [NoConnection:Rewarded_Android] "));
    EXPECT_FALSE(scene.sdk.banner().visible);
    EXPECT_EQ(scene.cash(), 0);
    EXPECT_EQ(scene.gold(), 0);
}

TEST(AdService, FirstInstanceStartsTheSdkALaterOneLoadsAndBothShowTheBanner) {
    AdScene scene;
    AdService& first = scene.AddService([](AdService& s) { s.testMode = true; });
    EXPECT_EQ(first.GAME_ID, "android-id");
    scene.rt.Frames(2);
    EXPECT_TRUE(scene.sdk.isInitialized());
    EXPECT_EQ(scene.sdk.gameId(), "android-id");
    EXPECT_TRUE(scene.sdk.testMode());
    EXPECT_TRUE(scene.rt.Logged("Init Success"));
    // Starting the SDK does not lead the first instance to load anything; loading waits for an
    // instance that finds it already started.
    EXPECT_FALSE(scene.rt.Logged("Load Success"));
    // The banner was asked for before the SDK had started.
    EXPECT_FALSE(scene.sdk.banner().visible);

    scene.AddService([](AdService& s) { s.bannerPosition = BannerPosition::TopLeft; });
    scene.rt.Frames(1);
    EXPECT_TRUE(scene.rt.Logged("Advertisement is Initialized"));
    EXPECT_TRUE(scene.rt.Logged("Load Success: Rewarded_Android"));
    EXPECT_TRUE(scene.rt.Logged("Load Success: Interstitial_Android"));
    EXPECT_TRUE(scene.sdk.banner().visible);
    EXPECT_EQ(scene.sdk.banner().placementId, "Banner_Android");
    EXPECT_EQ(scene.sdk.banner().position, BannerPosition::TopLeft);
}

TEST(AdService, AnIPhoneUsesTheIosIdentifier) {
    AdScene scene;
    AppSettings phone;
    phone.platform = AppPlatform::IPhone;
    // Registered before the service is added, because the service picks its game ID from the
    // platform when it is activated.
    scene.rt->AddService<AppServices>(*scene.rt, phone);
    scene.AddService();
    scene.rt.Frames(1);
    EXPECT_EQ(scene.sdk.gameId(), "ios-id");
}

TEST(AdService, AFailedStartIsLoggedWithItsCode) {
    AdScene scene;
    scene.AddService([](AdService& s) { s._androidGameId = ""; });
    scene.rt.Frames(2);
    EXPECT_FALSE(scene.sdk.isInitialized());
    EXPECT_TRUE(scene.rt.Logged("Init Failed: [InvalidArgument]: "));
}

TEST(AdService, TheLevelMenuShowsOneInterstitialTwoSecondsAfterItsFirstFrame) {
    AdScene scene;
    scene.StartedService();  // the SDK starts with the first scene
    AdService& menu = scene.AddService([](AdService& s) { s.isLevelMenu = true; });
    scene.rt.Frames(1);
    // Together with the next step this brackets the two-second delay: nothing is shown after 1.9
    // s, and the ad is up after 1.9 + 0.15 = 2.05 s.
    scene.rt->RunFor(1.9);
    EXPECT_EQ(scene.sdk.shownAd(), nullptr);
    scene.rt->RunFor(0.15);
    ASSERT_TRUE(scene.sdk.shownAd());
    EXPECT_EQ(scene.sdk.shownAd()->placementId, "Interstitial_Android");
    scene.WatchToTheEnd();
    // Ten more seconds would reveal a repeated show; the gold total of 50 confirms that just one
    // ad paid.
    scene.rt->RunFor(10);
    EXPECT_EQ(scene.sdk.shownAd(), nullptr);
    EXPECT_TRUE(menu.hasShownAdOneTime);
    EXPECT_EQ(scene.gold(), 50);
}

TEST(AdService, DebugLogListenersHearEveryLineUntilTheirObjectIsGone) {
    AdScene scene;
    std::vector<std::string> heard;
    SceneObject& panel = scene.rt->CreateObject("DebugPanel");
    AdDebugLog::Of(*scene.rt).AddListener(panel.AddComponent<DebugPanel>(),
                                          [&](const std::string& line) { heard.push_back(line); });
    AdService& service = scene.StartedService();
    // Comparing the whole list also proves that a first service logs nothing else while starting.
    EXPECT_EQ(heard, (std::vector<std::string>{"Init Success"}));

    scene.rt->Destroy(panel);
    scene.rt.Frames(1);
    // Logged after the panel is gone: the line must still reach the runtime's log, while the count
    // of heard lines stays at 1.
    service.DebugLog("after");
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(scene.rt.Logged("after"));
}

// The two game IDs differ so that the SDK's ID tells who started it. When a service came first,
// its android-id must survive the initializer.
TEST(AdInitializer, StartsTheSdkOnlyWhenNobodyHas) {
    struct Case {
        const char* name;
        bool serviceFirst;
        const char* gameId;
    };
    const Case cases[] = {{"alone", false, "init-id"}, {"after a service", true, "android-id"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdScene scene;
        if (c.serviceFirst) scene.StartedService();
        // The object is already active when the component is added, so the test relies on the
        // initializer reading its ID later, during the frames that follow.
        scene.rt->CreateObject("Init").AddComponent<AdInitializer>().Initialization_ID = "init-id";
        scene.rt.Frames(2);
        EXPECT_TRUE(scene.sdk.isInitialized());
        EXPECT_EQ(scene.sdk.gameId(), c.gameId);
    }
}

}  // namespace
