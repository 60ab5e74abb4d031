/*
 * Runs the ad service inside a test runtime and compares the notices it sends with an expected
 * list of strings. A fixture registers the service and gives it a connection check that the test
 * can flip, while a recording component turns each callback into one line of a trace. Tests make
 * requests, advance the runtime by frames or seconds, and then read the trace together with the
 * service's own state. Requests change that state at once or in the next frame, but notices wait
 * for a frame, so a trace read straight after a call still shows the older content.
 */
#include <gtest/gtest.h>

#include "platform/packages/ads/AdSdk.h"
#include "support/TestRuntime.h"

namespace {

using Trace = std::vector<std::string>;

// Writes every notice into a trace that outlives it, so a test can see that a destroyed
// listener hears nothing.
class Recorder : public Component,
                 public AdInitializationListener,
                 public AdLoadListener,
                 public AdShowListener {
public:
    explicit Recorder(Trace* trace) : trace(trace) {}

    // Runs once, in the next Update: lets a test act in the middle of a frame.
    std::function<void()> onUpdate;
    void Update() override {
        // The callback is moved out of the member before it is called. It therefore stays alive
        // while it runs, even if it assigns a new onUpdate, and the next frame finds the member
        // empty.
        if (onUpdate) std::exchange(onUpdate, {})();
    }

    void OnInitializationComplete() override { trace->push_back("init complete"); }
    void OnInitializationFailed(AdInitializationError error, const std::string&) override {
        // The free-text message is dropped and the error name kept, so expectations do not depend
        // on the wording of messages.
        trace->push_back("init failed " + std::string(ToText(error)));
    }
    void OnAdLoaded(const std::string& placementId) override {
        trace->push_back("loaded " + placementId);
    }
    void OnAdFailedToLoad(const std::string& placementId, AdLoadError error,
                          const std::string&) override {
        trace->push_back("load failed " + placementId + " " + std::string(ToText(error)));
    }
    void OnShowFailure(const std::string& placementId, AdShowError error,
                       const std::string&) override {
        trace->push_back("show failed " + placementId + " " + std::string(ToText(error)));
    }
    void OnShowStart(const std::string& placementId) override {
        trace->push_back("start " + placementId);
    }
    void OnShowClick(const std::string& placementId) override {
        trace->push_back("click " + placementId);
    }
    void OnShowComplete(const std::string& placementId, AdShowCompletion completion) override {
        trace->push_back("complete " + placementId + " " + std::string(ToText(completion)));
    }

private:
    Trace* trace;
};

// Member order matters here: the runtime is built first because the service is created in it, and
// online has its value before the service receives a callback that reads it. The callback captures
// this and looks at online whenever it is called, so a test can cut or restore the connection
// halfway through.
struct AdFixture {
    explicit AdFixture(AdSdkOptions options = {})
        : sdk(rt->AddService<AdSdk>(
              *rt, [this] { return online; }, options)) {}

    TestRuntime rt;
    bool online = true;
    AdSdk& sdk;
    Trace trace;
    // The listener sits on an object of its own, so a test can destroy it and leave the service
    // running.
    Recorder& listener = rt->CreateObject("AdService").AddComponent<Recorder>(&trace);

    // The single frame lets the completion notice arrive, and clearing the trace afterwards means
    // a test's expectations start from its own calls. It must come before Load or Show in tests
    // that are not about missing initialisation.
    void Initialize() {
        sdk.Initialize("1234567", true, &listener);
        rt.Frames(1);
        trace.clear();
    }
};

TEST(AdSdk, InitialiseLoadAndShowRunOnRealTimeWhileTheGameIsPaused) {
    AdFixture f;
    f.sdk.Initialize("1234567", true, &f.listener);
    // Initialisation finishes in the next frame, not inside the call.
    EXPECT_FALSE(f.sdk.isInitialized());
    f.rt.Frames(1);
    EXPECT_TRUE(f.sdk.isInitialized());

    f.sdk.Load("Rewarded_Android", &f.listener);
    EXPECT_EQ(f.trace, (Trace{"init complete"})) << "notices never arrive inside the call";
    f.rt.Frames(1);

    f.rt->time.timeScale = 0;  // the win screen stops time
    f.sdk.Show("Rewarded_Android", &f.listener);
    ASSERT_NE(f.sdk.shownAd(), nullptr);
    EXPECT_EQ(f.sdk.shownAd()->placementId, "Rewarded_Android");
    EXPECT_TRUE(f.sdk.shownAd()->testMode);
    // With timeScale at 0 the scaled clock stands still, so an ad timed by it would stay up for
    // good. Being up after 7.9 seconds and gone 0.2 seconds later places its length at about 8
    // real seconds. The first stop is also well past the point where skipping is allowed.
    f.rt->RunFor(7.9);
    ASSERT_NE(f.sdk.shownAd(), nullptr);
    EXPECT_TRUE(f.sdk.shownAd()->skipAvailable());
    f.rt->RunFor(0.2);

    EXPECT_EQ(f.sdk.shownAd(), nullptr);
    EXPECT_EQ(f.trace, (Trace{"init complete", "loaded Rewarded_Android", "start Rewarded_Android",
                              "complete Rewarded_Android Completed"}));
}

TEST(AdSdk, TheSkipButtonWorksOnlyAfterThreeSeconds) {
    struct Case {
        double secondsShown;
        bool skipped;
    };
    // The two times lie just either side of the three-second limit: 2.9 must be refused and 3.1
    // accepted.
    for (Case c : {Case{2.9, false}, Case{3.1, true}}) {
        SCOPED_TRACE(c.secondsShown);
        AdFixture f;
        f.Initialize();
        f.sdk.Show("Interstitial_Android", &f.listener);
        f.rt->RunFor(c.secondsShown);
        // Drops the start notice, so the trace compared below holds just what the skip caused.
        f.trace.clear();

        Status skip = f.sdk.SkipAd();
        f.rt.Frames(1);

        // A refused skip is reported through the returned Status alone: the ad stays up and the
        // listener gets no notice.
        EXPECT_EQ(skip.ok(), c.skipped) << skip.message();
        EXPECT_EQ(f.sdk.shownAd() == nullptr, c.skipped);
        EXPECT_EQ(f.trace, c.skipped ? Trace{"complete Interstitial_Android Skipped"} : Trace{});
    }
}

TEST(AdSdk, ShowFailuresReachOnlyTheListener) {
    struct Case {
        const char* name;
        bool initialise;
        bool online;
        bool offlineFlag;
        const char* placement;
        const char* expected;
    };
    // Each row breaks one condition for showing an ad. The empty placement expects two spaces in a
    // row, because the recorder joins "show failed ", the empty id and " InvalidArgument". The
    // last row has a working connection, so it shows that the offline option wins over the
    // connection check.
    const Case cases[] = {
        {"before initialisation", false, true, false, "Rewarded_Android",
         "show failed Rewarded_Android NotInitialized"},
        {"empty placement", true, true, false, "", "show failed  InvalidArgument"},
        {"internet unreachable", true, false, false, "Rewarded_Android",
         "show failed Rewarded_Android NoConnection"},
        {"--offline", true, true, true, "Rewarded_Android",
         "show failed Rewarded_Android NoConnection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdFixture f(AdSdkOptions{.offline = c.offlineFlag});
        // Set before Initialize, so the unreachable row also initialises without a connection. Its
        // NoConnection answer, rather than NotInitialized, shows that this works.
        f.online = c.online;
        if (c.initialise) f.Initialize();

        f.sdk.Show(c.placement, &f.listener);
        // The banner is asked for under the same conditions and is refused silently: the trace
        // must still hold one line, the one from Show.
        f.sdk.ShowBanner(c.placement);
        // Nine seconds outlast a full ad, so an ad started by mistake would have added start and
        // complete lines by now.
        f.rt->RunFor(9);

        EXPECT_EQ(f.trace, Trace{c.expected});
        EXPECT_EQ(f.sdk.shownAd(), nullptr);
        EXPECT_FALSE(f.sdk.banner().visible);
        EXPECT_TRUE(f.rt.logLines.empty());
    }
}

TEST(AdSdk, OfflineLoadsFailAndASecondShowIsRefusedWhileOneIsUp) {
    AdFixture f;
    f.Initialize();
    f.online = false;
    f.sdk.Load("Interstitial_Android", &f.listener);
    // The failure is delivered before the connection returns, so the result is the same whether
    // the service checks at the call or in the frame.
    f.rt.Frames(1);
    f.online = true;
    f.sdk.Show("Interstitial_Android", &f.listener);
    // No frame has run since the first Show, so its start notice is still waiting. The second
    // request is refused all the same, because the first ad holds the screen from the moment of
    // the call.
    f.sdk.Show("Rewarded_Android", &f.listener);
    f.rt.Frames(1);

    EXPECT_EQ(f.trace,
              (Trace{"load failed Interstitial_Android NoConnection", "start Interstitial_Android",
                     "show failed Rewarded_Android AlreadyShowing"}));
    EXPECT_EQ(f.sdk.shownAd()->placementId, "Interstitial_Android");
}

TEST(AdSdk, ADestroyedListenerHearsNothingMore) {
    AdFixture f;
    f.Initialize();
    f.sdk.Show("Rewarded_Android", &f.listener);
    // Delivers the start notice while the listener still exists; it is the one line the trace
    // should end up with.
    f.rt.Frames(1);
    // Asked for in the listener's last frame; the answers come after it is gone.
    f.listener.onUpdate = [&] {
        // The load answer and the click notice are both still undelivered when the listener's
        // object is destroyed a moment later, so the service has to notice that their receiver is
        // gone.
        f.sdk.Load("Interstitial_Android", &f.listener);
        f.sdk.ClickAd();
        f.rt->Destroy(f.listener.gameObject());
    };
    // Long enough for the ad to run out, which would add a complete line if the service still
    // reached the dead listener.
    f.rt->RunFor(9);

    EXPECT_EQ(f.trace, Trace{"start Rewarded_Android"});
    EXPECT_EQ(f.sdk.shownAd(), nullptr) << "the ad still ends on its own";
}

TEST(AdSdk, InitialisesOncePerProcessKeepingTheFirstGameId) {
    AdFixture f;
    // A separate trace keeps the notices of the two listeners apart.
    Trace second;
    Recorder& initializer = f.rt->CreateObject("AdInitializer").AddComponent<Recorder>(&second);
    // The empty id fails without using up the one initialisation, so the next call can still set
    // the id. The third call comes while that one is pending and the fourth after it has finished.
    // Both are answered with success, yet neither changes the id or the test mode.
    f.sdk.Initialize("", false, &initializer);
    f.sdk.Initialize("1234567", true, &f.listener);
    f.sdk.Initialize("7654321", false, &initializer);
    f.rt.Frames(1);
    f.sdk.Initialize("7654321", false, &initializer);
    f.rt.Frames(1);

    EXPECT_EQ(f.sdk.gameId(), "1234567");
    EXPECT_TRUE(f.sdk.testMode());
    EXPECT_EQ(f.trace, Trace{"init complete"});
    EXPECT_EQ(second, (Trace{"init failed InvalidArgument", "init complete", "init complete"}));
}

// No frame is run between the calls and the checks: banner state changes inside the call itself.
// The position is set before the banner is shown and has to be kept until then.
TEST(AdSdk, TheBannerShowsWhereItWasPutAndHides) {
    AdFixture f;
    f.Initialize();
    f.sdk.SetBannerPosition(BannerPosition::TopRight);
    f.sdk.ShowBanner("Banner_Android");
    EXPECT_TRUE(f.sdk.banner().visible);
    EXPECT_EQ(f.sdk.banner().placementId, "Banner_Android");
    EXPECT_EQ(f.sdk.banner().position, BannerPosition::TopRight);
    f.sdk.HideBanner();
    EXPECT_FALSE(f.sdk.banner().visible);
}

}  // namespace
