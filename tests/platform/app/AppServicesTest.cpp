/*
 * Checks the services an app gets from its surroundings: links, quitting, text resources, launch
 * intents and the clock. The settings handed to the fixture choose the behaviour, and the fixture
 * points them at a folder of its own before adding the service to a test runtime. Results are read
 * from returned values, captured log lines and the runtime's state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/app/AppServices.h"
#include "support/TestRuntime.h"

namespace {

struct Fixture {
    TestRuntime rt;
    std::filesystem::path folder;
    AppServices* app = nullptr;

    // The folder carries the running test's name, so these tests don't share files, and it is
    // cleared first in case an earlier run was cut short. Both folder settings are overwritten
    // here, whatever the test passed in.
    explicit Fixture(AppSettings settings = {}) {
        folder =
            std::filesystem::path(testing::TempDir()) /
            ("app-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "assets");
        settings.dataDir = folder;
        settings.assetsDir = folder / "assets";
        app = &rt->AddService<AppServices>(*rt, std::move(settings));
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
    void WriteAsset(const std::string& file, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the service reads it.
        std::ofstream(folder / "assets" / file) << text;
    }
};

AppSettings Headless() {
    AppSettings settings;
    settings.headless = true;
    return settings;
}

TEST(AppServices, HeadlessLinksAreOnlyLoggedAndRefusedOnesNeverOpen) {
    Fixture f(Headless());
    std::string store = f.app->StorePageUrl("com.example.zombies");
    EXPECT_TRUE(f.app->OpenURL(store).ok());
    EXPECT_TRUE(f.rt.Logged("would open " + store));

    Status refused = f.app->OpenURL("javascript:alert(1)");
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(f.rt.Logged(
        "refused to open \"javascript:alert(1)\": only http and https links are opened"));
    EXPECT_FALSE(f.rt.Logged("would open javascript"));
}

TEST(AppServices, ALinkStartsTheOpenerProgramWhichIsCollectedWhenItEnds) {
    Log log(false);
    std::vector<std::string> lines;
    log.AddSink([&](std::string_view line) { lines.emplace_back(line); });
    UrlOpener opener(log, false, "true");
    ASSERT_TRUE(opener.Open("https://example.com/").ok());
    // An opened program counts as running until ReapFinished collects it, even if it has already
    // ended, so this holds however fast it exits.
    EXPECT_EQ(opener.running(), 1);
    // Waits at most 500 times 10 ms, about five seconds, so a program that hangs fails the test
    // instead of blocking it.
    for (int i = 0; i < 500 && opener.running() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opener.ReapFinished();
    }
    EXPECT_EQ(opener.running(), 0);

    UrlOpener missing(log, false, "zfps-no-such-opener");
    Status failed = missing.Open("https://example.com/");
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.message().find("cannot start zfps-no-such-opener"), std::string::npos)
        << failed.message();
    EXPECT_EQ(missing.running(), 0);
}

TEST(AppServices, QuitEndsTheRunAndOfflineMeansNoInternet) {
    AppSettings settings = Headless();
    settings.offline = true;
    Fixture f(settings);
    EXPECT_FALSE(f.app->IsInternetReachable());
    EXPECT_FALSE(f.rt->quitRequested());
    // Quit only raises a request on the runtime, so the test goes on and can read it.
    f.app->Quit();
    EXPECT_TRUE(f.rt->quitRequested());
}

TEST(AppServices, TextResourcesComeFromTheAssetsFolderAndAMissingOneIsLogged) {
    Fixture f;
    f.WriteAsset("Missions.xml", "<Missions/>");
    f.WriteAsset("Missions.txt", "the xml file wins");
    f.WriteAsset("Hints.txt", "hint");
    EXPECT_EQ(f.app->LoadTextResource("Missions"), "<Missions/>");
    EXPECT_EQ(f.app->LoadTextResource("Hints"), "hint");
    EXPECT_TRUE(f.rt.logLines.empty());

    EXPECT_EQ(f.app->LoadTextResource("Credits"), std::nullopt);
    EXPECT_TRUE(f.rt.Logged("text resource \"Credits\" not found"));
    EXPECT_TRUE(f.rt.Logged((f.folder / "assets" / "Credits.xml").string()));
    // The third name would lead back to the Missions file written above, so its refusal shows that
    // the form of the name is judged, not just whether a file exists.
    for (const char* bad : {"", "..", "../assets/Missions", "/etc/passwd"}) {
        EXPECT_EQ(f.app->LoadTextResource(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(f.app->persistentDataPath(), f.folder);
}

TEST(AppServices, ThisBuildIsADesktopWhereNoAppIsInstalled) {
    AppSettings desktop;
    // Listed as installed, yet on the desktop platform the list does not count and the lookup
    // fails.
    desktop.installedPackages = {"com.example.other"};
    Fixture f(desktop);
    EXPECT_EQ(f.app->platform(), AppPlatform::LinuxDesktop);
    Status answer = f.app->FindLaunchIntent("com.example.other");
    EXPECT_FALSE(answer.ok());
    EXPECT_NE(answer.message().find("no Android bridge"), std::string::npos);
}

TEST(AppServices, APhoneInTestsKnowsTheLaunchIntentsOfItsInstalledPackages) {
    AppSettings phone;
    phone.platform = AppPlatform::Android;
    phone.installedPackages = {"com.example.one", "com.example.two"};
    Fixture f(phone);
    EXPECT_TRUE(f.app->FindLaunchIntent("com.example.two").ok());
    EXPECT_FALSE(f.app->FindLaunchIntent("com.example.three").ok());
}

TEST(AppServices, ASimulatedClockMovesWithTheFramesAndCanJumpHours) {
    using namespace std::chrono;
    SystemTime start = system_clock::from_time_t(1700000000);
    AppSettings settings;
    settings.clockStart = start;
    Fixture f(settings);
    EXPECT_EQ(f.app->Now(), start);
    // Sixty frames advance the clock by one second; the jump below makes 43201 s in all, which
    // hours() cuts down to 12.
    f.rt.Frames(60);
    EXPECT_NEAR(AppServices::Elapsed(start, f.app->Now()).totalSeconds, 1.0, 1e-6);
    f.app->clock().Advance(12 * 3600);
    EXPECT_EQ(AppServices::Elapsed(start, f.app->Now()).hours(), 12);
}

}  // namespace
