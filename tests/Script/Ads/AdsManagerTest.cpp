/*
 * Runs AdsManager in a headless Android runtime where the test picks the installed packages.
 * Promotion builds three inactive ad panels, pairs them with package names, and adds the pause and
 * loading panels whose state decides whether a handler restarts the clock. The tests call the
 * manager's handlers directly, then read the active panels, the time scale and the log. The random
 * choice is checked by repeating the draw on a second generator with the same seed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Script/Ads/AdsManager.h"
#include "platform/app/AppServices.h"
#include "support/TestRuntime.h"

namespace {

const char* const kPackages[3] = {"com.example.one", "com.example.two", "com.example.three"};

// A phone with some of the three promoted apps installed, and the promotion's panels.
struct Promotion {
    TestRuntime rt;
    AdsManager* ads = nullptr;
    SceneObject* panels[3] = {};
    SceneObject* pause = nullptr;
    SceneObject* loading = nullptr;

    // The service is added before the manager, and the panels and links are filled in before the
    // first frame, so the manager's first frame runs with the scene complete.
    Promotion(std::vector<std::string> installed, bool online = true, uint32_t seed = 1)
        : rt(seed) {
        AppSettings settings;
        settings.headless = true;
        settings.platform = AppPlatform::Android;
        settings.installedPackages = std::move(installed);
        settings.offline = !online;
        rt->AddService<AppServices>(*rt, settings);
        ads = &rt->CreateObject("AdsManager").AddComponent<AdsManager>();
        for (size_t i = 0; i < 3; ++i) {
            panels[i] = &rt->CreateObject("staticAds_" + std::to_string(i));
            panels[i]->SetActive(false);
            ads->staticAds[i] = panels[i];
            ads->adLink[i] = kPackages[i];
        }
        ads->panelPause = pause = &rt->CreateObject("panelPause");
        ads->panelLoading = loading = &rt->CreateObject("panelLoading");
        pause->SetActive(false);
        loading->SetActive(false);
        rt.Frames(1);
        // Stand in for a machine with internet whatever this one has.
        if (online) ads->internetAvailable = true;
    }

    // The panel shown, -1 for none.
    int Shown() const {
        // The result must still be -1 at each active panel, so a second one fails the test even
        // though an index is returned.
        int shown = -1;
        for (int i = 0; i < 3; ++i) {
            if (panels[i]->activeSelf()) {
                EXPECT_EQ(shown, -1) << "two panels shown";
                shown = i;
            }
        }
        return shown;
    }
};

// The first draw the manager makes after the generator is seeded with `seed`.
int DrawFor(uint32_t seed) {
    // Matches the manager's draw as long as the manager takes nothing else from the generator
    // between the seeding and this draw.
    Random random(seed);
    return random.Range(1, AdsManager::randomer);
}

TEST(AdsManager, TriesTheAppsInTheOrderTheDrawGivesAndShowsTheFirstNotInstalled) {
    // Which app's panel each draw (1, 2, 3) leads to, with some apps installed.
    struct Case {
        std::vector<std::string> installed;
        int expectedByDraw[3];
    };
    // The rows pin down three orders: draw 1 tries panels 0, 1, 2; draw 2 tries 1, 2, 0; draw 3
    // tries 2, 1, 0. With only the third app installed, draw 3 therefore falls to panel 1, not to
    // panel 0.
    const Case cases[] = {
        {{}, {0, 1, 2}},
        {{kPackages[0]}, {1, 1, 2}},
        {{kPackages[1]}, {0, 2, 2}},
        {{kPackages[2]}, {0, 1, 1}},
        {{kPackages[0], kPackages[1]}, {2, 2, 2}},
        {{kPackages[1], kPackages[2]}, {0, 0, 0}},
        {{kPackages[0], kPackages[1], kPackages[2]}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        std::set<int> draws;
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            Promotion promotion(c.installed);
            // Seeded after the fixture's first frame, so numbers drawn during start-up cannot
            // shift the sequence.
            promotion.rt->random.Seed(seed);
            promotion.ads->ShowTorvelAd();
            int draw = DrawFor(seed);
            draws.insert(draw);
            EXPECT_EQ(promotion.Shown(), c.expectedByDraw[draw - 1])
                << c.installed.size() << " installed, draw " << draw;
        }
        // Shows that the 30 seeds reached all three columns of the table.
        EXPECT_EQ(draws, (std::set<int>{1, 2, 3}));
    }
}

TEST(AdsManager, WithoutInternetAtStartNothingIsEverShown) {
    // Nothing is installed, so a panel would be due if the connection were there.
    Promotion promotion({}, false);
    EXPECT_FALSE(promotion.ads->internetAvailable);
    promotion.ads->ShowTorvelAd();
    EXPECT_EQ(promotion.Shown(), -1);
}

TEST(AdsManager, ALinkOpensTheAppsStorePageHidesItsPanelAndRestartsTheClockUnlessPaused) {
    for (bool paused : {false, true}) {
        Promotion promotion({});
        promotion.panels[1]->SetActive(true);
        promotion.pause->SetActive(paused);
        // The clock is stopped first so that a restart shows: it goes to 1, or stays 0 when the
        // pause panel is up.
        promotion.rt->time.timeScale = 0;
        promotion.ads->OnLink2();
        EXPECT_FLOAT_EQ(promotion.rt->time.timeScale, paused ? 0 : 1);
        EXPECT_FALSE(promotion.panels[1]->activeSelf());
        EXPECT_TRUE(promotion.rt.Logged("/store/apps/details?id=com.example.two"));
    }
}

TEST(AdsManager, ClosingHidesEveryPanelAndRestartsTheClockOnlyOverTheLoadingPanel) {
    for (bool loading : {false, true}) {
        Promotion promotion({});
        for (SceneObject* panel : promotion.panels) panel->SetActive(true);
        promotion.loading->SetActive(loading);
        promotion.rt->time.timeScale = 0;
        promotion.ads->OnCross();
        EXPECT_EQ(promotion.Shown(), -1);
        EXPECT_FLOAT_EQ(promotion.rt->time.timeScale, loading ? 1 : 0);
    }
}

}  // namespace
