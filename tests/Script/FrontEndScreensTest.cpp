/*
 * Tests the screens around a mission: the splash fade, the loading panel with its hints, and the
 * rating prompt. The fixtures build the panels by hand and run the first frame, or leave it to the
 * test, after which time is stepped to just before and just after each expected change. Results
 * are read from active flags, the stored preferences, the current scene and the log. Scene changes
 * work because the tests register empty scenes under the names and indexes the screens load.
 */
#include <gtest/gtest.h>

#include <set>

#include "Script/LoadingScreen.h"
#include "Script/RateScene.h"
#include "Script/SplashScreen.h"
#include "platform/app/AppServices.h"
#include "platform/packages/tweening/Tweens.h"
#include "platform/ui/Text.h"
#include "support/TestRuntime.h"

namespace {

// The scenes build nothing, so a load shows up purely as a changed scene name or build index.
void RegisterEmptyScenes(Runtime& runtime) {
    runtime.RegisterScene(1, "MainMenu", [](Runtime&) {});
    runtime.RegisterScene(2, "Mission", [](Runtime&) {});
}

// ---- Splash -----------------------------------------------------------------------------------

TEST(SplashScreen, KeepsTheTextsForFadingTimeFadesForASecondThenLoadsTheNamedScene) {
    TestRuntime rt;
    rt->AddService<Tweens>();
    RegisterEmptyScenes(*rt);
    SceneObject& canvas = rt->CreateObject("Canvas");
    Text& title = rt->CreateObject("splashText", &canvas.transform()).AddComponent<Text>();
    Text& line = rt->CreateObject("splashText1", &canvas.transform()).AddComponent<Text>();
    SplashScreen& splash = canvas.AddComponent<SplashScreen>();
    splash.splashText = &title;
    splash.splashText1 = &line;
    splash.loadLevel = "MainMenu";
    splash.fadingTime = 2;

    // With a fadingTime of 2 the texts hold until 2 s and fade until 3 s. The checks fall at 1.95,
    // 2.5 and 3.05 s.
    rt->RunFor(1.95);
    EXPECT_FLOAT_EQ(title.color.a, 1);
    EXPECT_FLOAT_EQ(line.color.a, 1);
    rt->RunFor(0.55);  // half way through the fade
    // The wide limits prove the fade is under way without tying the test to its curve.
    EXPECT_GT(title.color.a, 0.05f);
    EXPECT_LT(title.color.a, 0.95f);
    // An empty name means that no scene has been loaded yet.
    EXPECT_EQ(rt->sceneName(), "");
    rt->RunFor(0.55);
    EXPECT_EQ(rt->sceneName(), "MainMenu");
}

// ---- Loading ----------------------------------------------------------------------------------

struct LoadingPanel {
    TestRuntime rt;
    std::vector<SceneObject*> hints;
    SceneObject* panel = nullptr;

    explicit LoadingPanel(int levelCount, uint32_t seed = 1) : rt(seed) {
        RegisterEmptyScenes(*rt);
        // The mission number must be stored before the first frame, when the panel chooses its
        // hint.
        rt.store->SetInt("LevelCount", levelCount);
        panel = &rt->CreateObject("loadingPanel");
        LoadingScreen& loading = panel->AddComponent<LoadingScreen>();
        for (int i = 0; i < 5; ++i) {
            SceneObject& hint = rt->CreateObject("Hints_" + std::to_string(i), &panel->transform());
            hint.SetActive(false);
            hints.push_back(&hint);
            loading.Hints.push_back(&hint);
        }
    }
    // Returns all the active hints rather than the first, so a surplus hint fails the comparison
    // too.
    std::set<int> Shown() const {
        std::set<int> shown;
        for (size_t i = 0; i < hints.size(); ++i) {
            if (hints[i]->activeSelf()) shown.insert(int(i));
        }
        return shown;
    }
};

TEST(LoadingScreen, ShowsTheMissionsOwnHintForMissionsOneToFiveAndNoneBelow) {
    struct Case {
        int mission;
        std::set<int> shown;
    };
    // Mission n has the hint at index n - 1, so mission 5 shows index 4; 0 and negative numbers
    // show none.
    for (const Case& c : {Case{1, {0}}, Case{3, {2}}, Case{5, {4}}, Case{0, {}}, Case{-2, {}}}) {
        LoadingPanel loading(c.mission);
        loading.rt.Frames(1);
        EXPECT_EQ(loading.Shown(), c.shown) << "mission " << c.mission;
    }
}

TEST(LoadingScreen, LaterMissionsShowOneOfTheFirstFiveHintsAtRandom) {
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Gives missions 6 to 25 across the seeds, so the random choice is tried on many later
        // missions.
        LoadingPanel loading(6 + int(seed % 20), seed);
        loading.rt.Frames(1);
        std::set<int> shown = loading.Shown();
        // Must stop the test on failure, because the next step reads the first element of the set.
        ASSERT_EQ(shown.size(), 1u) << "seed " << seed;
        seen.insert(*shown.begin());
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(LoadingScreen, LoadsTheMissionSceneAfterThreeSecondsOfRealTimeEvenWithTheClockStopped) {
    LoadingPanel loading(3);
    loading.rt->time.timeScale = 0;
    loading.rt->RunFor(2.9);
    // The build index is -1 until a registered scene is loaded.
    EXPECT_EQ(loading.rt->sceneBuildIndex(), -1);
    loading.rt->RunFor(0.2);
    EXPECT_EQ(loading.rt->sceneBuildIndex(), 2);
}

// ---- Rate prompt ------------------------------------------------------------------------------

struct RatePrompt {
    TestRuntime rt;
    RateScene* rate = nullptr;
    std::vector<SceneObject*> stars;
    SceneObject* later = nullptr;
    SceneObject* thanks = nullptr;
    SceneObject* prompt = nullptr;

    // The store host is a setting, which lets StorePageOpened() recognise the page by its address
    // in the log.
    RatePrompt() {
        AppSettings settings;
        settings.headless = true;
        settings.storeHost = "store.example.org";
        rt->AddService<AppServices>(*rt, settings);
        rate = &rt->CreateObject("RateScene").AddComponent<RateScene>();
        prompt = &rt->CreateObject("rateUS");
        for (int i = 0; i < 5; ++i) {
            SceneObject& star =
                rt->CreateObject("stars_" + std::to_string(i), &prompt->transform());
            star.SetActive(false);
            stars.push_back(&star);
            rate->stars[size_t(i)] = &star;
        }
        rate->later = later = &rt->CreateObject("later", &prompt->transform());
        rate->thanks = thanks = &rt->CreateObject("thanks", &prompt->transform());
        thanks->SetActive(false);
        rate->rateUS = prompt;
        // Runs after the prompt's fields are filled in, so the component's first frame sees them
        // all.
        rt.Frames(1);
    }
    int StarsShown() const {
        int n = 0;
        for (SceneObject* star : stars) n += star->activeSelf() ? 1 : 0;
        return n;
    }
    bool StorePageOpened() const {
        return rt.Logged("https://store.example.org/store/apps/details?id=");
    }
};

TEST(RateScene, ThreeStarsThankAndCloseAfterASecondWithoutTheStorePage) {
    RatePrompt p;
    p.rate->OnStar3();
    EXPECT_EQ(p.StarsShown(), 3);
    EXPECT_FALSE(p.later->activeSelf());
    EXPECT_TRUE(p.thanks->activeSelf());
    EXPECT_TRUE(p.prompt->activeSelf());
    // Just past the one second for which the thanks stay up.
    p.rt->RunFor(1.05);
    EXPECT_FALSE(p.prompt->activeSelf());
    EXPECT_FALSE(p.StorePageOpened());
    // Asking for the key itself tells a missing mark from a stored 0.
    EXPECT_FALSE(p.rt.store->HasKey("rated"));
}

TEST(RateScene, FiveStarsCloseAtOnceMarkRatedAndOpenTheStorePageASecondLater) {
    RatePrompt p;
    p.rate->OnStar5();
    EXPECT_EQ(p.StarsShown(), 5);
    // Unlike the three-star case there is no wait: the prompt is gone before another frame runs.
    EXPECT_FALSE(p.prompt->activeSelf());
    EXPECT_EQ(p.rt.store->GetInt("rated"), 1);
    // The delay is bracketed: no page at 0.9 s, page open by 1.1 s.
    p.rt->RunFor(0.9);
    EXPECT_FALSE(p.StorePageOpened());
    p.rt->RunFor(0.2);
    EXPECT_TRUE(p.StorePageOpened());
}

TEST(RateScene, StarsAreNeverTakenBackAndLaterOnlyClosesThePrompt) {
    RatePrompt p;
    p.rate->OnStar4();
    // A lower rating after a higher one leaves the four lit stars as they are.
    p.rate->OnStar2();
    EXPECT_EQ(p.StarsShown(), 4);
    // A fresh prompt is needed because the first has already taken a rating.
    RatePrompt q;
    q.rate->OnLater();
    EXPECT_FALSE(q.prompt->activeSelf());
    EXPECT_EQ(q.StarsShown(), 0);
    EXPECT_FALSE(q.rt.store->HasKey("rated"));
}

}  // namespace
