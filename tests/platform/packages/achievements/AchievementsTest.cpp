/*
 * Follows an achievement from its definition to the screen. The registry keeps progress and
 * unlocks, writes them to the save store and lines up notifications; the toast queue takes these
 * one at a time and shows an entry for each, while the list window shows a line per defined
 * achievement. Both views build their entries from a template, here one whose entry just remembers
 * what it was given. Objects start up and disappear as frames run, so the tests set up first, run
 * frames and then look at what is shown.
 */
#include <gtest/gtest.h>

#include "platform/packages/achievements/AchievementEntryView.h"
#include "platform/packages/achievements/AchievementListWindow.h"
#include "platform/packages/achievements/AchievementRegistry.h"
#include "platform/packages/achievements/AchievementToastQueue.h"
#include "state/SaveKeys.h"
#include "support/TestRuntime.h"
#include "support/ZfpsProcess.h"

namespace {

// Remembers what it was given; the default lifetime of the base class runs it off screen.
class TestEntry : public AchievementEntryView {
public:
    std::string key;
    AchievementState state;
    // Keeps copies as of this call. They do not follow the registry, so a changed state shows up
    // only when an entry is set again.
    void Set(const AchievementInfo& info, const AchievementState& given) override {
        key = info.Key;
        state = given;
    }
};

// Since the template adds a TestEntry, entries made from it can be cast to that type without a
// check.
const Template kEntry{"UIAchievement", [](SceneObject& root) { root.AddComponent<TestEntry>(); }};

AchievementInfo Kills() {
    AchievementInfo info;
    info.Key = "kills";
    info.DisplayName = "Zombie Hunter";
    info.Progression = true;
    // A goal of 10 with a notification every 2 makes five steps: progress 3 has passed one of
    // them, 4.5 two and 10 all five.
    info.ProgressGoal = 10;
    info.NotificationFrequency = 2;
    info.ProgressSuffix = " kills";
    return info;
}

AchievementInfo Simple(std::string key) {
    AchievementInfo info;
    info.Key = std::move(key);
    // Reads info.Key because key has been moved from by now. No progress goal is set, so such an
    // achievement is reached only through Unlock.
    info.DisplayName = "Simple " + info.Key;
    return info;
}

struct AchievementsFixture {
    TestRuntime rt;
    // Initialised from rt, so it has to stay declared after it.
    AchievementRegistry& registry = rt->AddService<AchievementRegistry>(*rt.store, rt.log);

    std::vector<std::string> ShownKeys() {
        std::vector<std::string> keys;
        for (TestEntry* entry : rt->FindObjectsOfType<TestEntry>()) {
            // An entry on its way out may still be found by the search, but it no longer counts as
            // shown.
            if (!entry->gameObject().destroyPending()) keys.push_back(entry->key);
        }
        return keys;
    }
    AchievementToastQueue& Queue() {
        SceneObject& object = rt->CreateObject("AchievementStack");
        auto& queue = object.AddComponent<AchievementToastQueue>();
        // Set after the component is added, and so are the settings a test changes on the returned
        // queue. They have to be in place before the next frame runs.
        queue.entryTemplate = kEntry;
        return queue;
    }
};

TEST(AchievementRegistry, ProgressNotifiesEachStepAndUnlocksAtTheGoal) {
    struct Step {
        const char* name;
        bool add;  // AddProgress, else SetProgress
        float amount;
        AchievementState expected;
        size_t notificationsWaiting;
    };
    // The constructor takes no step count, so the last step reached is filled in by hand.
    auto state = [](float progress, int last, bool achieved) {
        AchievementState s(progress, achieved);
        s.LastProgressUpdate = last;
        return s;
    };
    // The rows share one registry, and each goes on from where the last one ended. 3 / 2 passes
    // step 1, and 3.5 is still in it. Going back to 1 lowers the step to 0 but does not take back
    // the waiting notification. 12 is cut to 10, which is step 5, and adds a single notification
    // although five steps were passed.
    const Step steps[] = {
        {"3 of 10 passes the first step of 2", true, 3, state(3, 1, false), 1},
        {"3.5 passes no new step", true, 0.5f, state(3.5f, 1, false), 1},
        {"taken back below the step", false, 1, state(1, 0, false), 1},
        {"below zero counts as zero", false, -4, state(0, 0, false), 1},
        {"past the goal unlocks at the goal", false, 12, state(10, 5, true), 2},
        {"an achieved one takes no more progress", true, -5, state(10, 5, true), 2},
    };
    AchievementsFixture f;
    f.registry.Define(Kills());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.add ? f.registry.AddProgress("kills", step.amount)
                 : f.registry.SetProgress("kills", step.amount);
        EXPECT_EQ(f.registry.State("kills"), step.expected);
        EXPECT_EQ(f.registry.waitingNotifications(), step.notificationsWaiting);
        // Read back from the store after every step, so each change must be saved at once and
        // survive the trip through text.
        EXPECT_EQ(AchievementState::FromText(f.rt.store->GetString("AchievementState_kills")),
                  step.expected);
    }
    f.registry.Unlock("kills");
    EXPECT_EQ(f.registry.waitingNotifications(), 2u) << "a second unlock notifies nothing";
    // Progress below zero or past the goal is ordinary input, not a fault to log.
    EXPECT_TRUE(f.rt.logLines.empty());
}

TEST(AchievementRegistry, StatesSurviveANewProcessUntilReset) {
    TempFolder folder;
    Log log{false};
    auto file = folder.path() / "save.sqlite";
    // Every call opens the same file anew and hands the store to the caller, whose scope closes it
    // again. That stands in for a new process.
    auto open = [&] {
        auto store = SqliteSaveStore::Open(file, log, nullptr);
        EXPECT_NE(store, nullptr);
        return store;
    };
    {
        auto store = open();
        // Uses the store by reference, so it is declared after the store and goes before it.
        AchievementRegistry registry(*store, log);
        registry.Define(Kills());
        registry.Define(Simple("first blood"));
        registry.AddProgress("kills", 4.5f);
        registry.Unlock("first blood");
    }
    {
        auto store = open();
        AchievementRegistry registry(*store, log);
        // Definitions are not saved, only states, so a new registry has to be given them again;
        // defining a key brings back its stored state.
        registry.Define(Kills());
        registry.Define(Simple("first blood"));
        AchievementState kills(4.5f, false);
        // 4.5 of 10 in steps of 2 had reached step 2. Had that been lost, the next progress would
        // announce old steps again.
        kills.LastProgressUpdate = 2;
        EXPECT_EQ(registry.State("kills"), kills);
        EXPECT_EQ(registry.State("first blood"), AchievementState(0, true));
        EXPECT_EQ(registry.waitingNotifications(), 0u) << "old unlocks are not announced again";
        registry.ResetAll();
        EXPECT_FALSE(store->HasKey("AchievementState_kills"));
    }
    // A third opening shows that the reset reached the file and not just the registry's memory.
    auto store = open();
    AchievementRegistry registry(*store, log);
    registry.Define(Simple("first blood"));
    EXPECT_EQ(registry.State("first blood"), AchievementState{});
}

TEST(AchievementRegistry, ContentFaultsAreLoggedAndLeftOut) {
    AchievementsFixture f;
    // Stored before the definition, because Define is what reads the saved text.
    f.rt.store->SetString("AchievementState_broken", "{\"Progress\":\"lots\"}");
    f.registry.Define(Simple("broken"));
    f.registry.Define(Simple("plain"));
    AchievementInfo twice = Simple("plain");
    twice.DisplayName = "Second plain";
    f.registry.Define(twice);
    f.registry.Define(Simple(""));
    f.registry.Unlock("nobody");
    f.registry.AddProgress("plain", 1);

    EXPECT_EQ(f.registry.State("broken"), AchievementState{});
    // "broken" stays defined and starts from an empty state, for only its saved text was bad. The
    // second "plain" and the one without a key are left out, and the first definition keeps its
    // name.
    EXPECT_EQ(f.registry.achievements().size(), 2u);
    EXPECT_EQ(f.registry.Find("plain")->DisplayName, "Simple plain");
    EXPECT_EQ(f.registry.State("plain"), AchievementState{});
    EXPECT_EQ(f.registry.waitingNotifications(), 0u);
    // Each fault has to be named in the log, so that whoever wrote the content can find it.
    for (const char* part :
         {"\"AchievementState_broken\" is unreadable", "\"plain\" is defined twice", "has no Key",
          "\"nobody\"; Unlock ignored", "\"plain\" has no progress goal"}) {
        EXPECT_TRUE(f.rt.Logged(part)) << part;
    }
}

TEST(AchievementToastQueue, ShowsOneNotificationAtATimeEachForDisplayTime) {
    AchievementsFixture f;
    f.registry.DisplayTime = 2;
    f.registry.Define(Simple("a"));
    f.registry.Define(Simple("b"));
    f.Queue();
    f.registry.Unlock("a");
    f.registry.Unlock("b");

    // "a" appears on this frame. After 1.9 s it is still within its 2 s, 0.2 s later (2.1) "b" has
    // taken over, and another 2.1 s leave the screen empty.
    f.rt.Frames(1);
    EXPECT_EQ(f.ShownKeys(), std::vector<std::string>{"a"});
    f.rt->RunFor(1.9);
    EXPECT_EQ(f.ShownKeys(), std::vector<std::string>{"a"});
    f.rt->RunFor(0.2);
    EXPECT_EQ(f.ShownKeys(), std::vector<std::string>{"b"});
    f.rt->RunFor(2.1);
    EXPECT_EQ(f.ShownKeys(), std::vector<std::string>{});
    EXPECT_EQ(f.registry.waitingNotifications(), 0u);
}

TEST(AchievementToastQueue, UnlocksFromBeforeItStartedShowOnlyWhenAsked) {
    for (bool showBacklog : {true, false}) {
        SCOPED_TRACE(showBacklog);
        AchievementsFixture f;
        f.registry.Define(Simple("earlier"));
        f.registry.Define(Simple("later"));
        f.registry.Unlock("earlier");  // in another scene, say
        f.Queue().showBacklogOnStart = showBacklog;
        f.rt.Frames(1);
        f.registry.Unlock("later");
        f.rt.Frames(1);

        // With the backlog, "earlier" is up first and "later" has to wait its turn. Without it,
        // "earlier" is dropped when the queue starts, so "later" finds the screen free.
        EXPECT_EQ(f.ShownKeys(), std::vector<std::string>{showBacklog ? "earlier" : "later"});
    }
}

TEST(AchievementToastQueue, AnEntryThatVanishesWithoutReportingBackDoesNotStallIt) {
    AchievementsFixture f;
    f.registry.Define(Simple("a"));
    f.registry.Define(Simple("b"));
    AchievementToastQueue& queue = f.Queue();
    f.registry.Unlock("a");
    f.registry.Unlock("b");
    f.rt.Frames(1);
    // Destroyed from outside, so the entry never tells the queue that it is done. The queue has to
    // notice by itself that it is gone, or "b" would wait forever.
    f.rt->Destroy(queue.shown()->gameObject());
    f.rt.Frames(2);

    EXPECT_EQ(f.ShownKeys(), std::vector<std::string>{"b"});
    // The link an entry uses to report back must be set on the replacement too.
    EXPECT_EQ(static_cast<TestEntry*>(queue.shown())->AS.get(), &queue);
}

TEST(AchievementListWindow, OneLinePerAchievementWithItsStateRefreshedWhenShownAgain) {
    AchievementsFixture f;
    f.registry.Define(Kills());
    f.registry.Define(Simple("b"));
    f.registry.AddProgress("kills", 3);
    f.registry.DiscardNotifications();

    SceneObject& window = f.rt->CreateObject("AchievementsWindow");
    SceneObject& content = f.rt->CreateObject("Content", &window.transform());
    AchievementListWindow* list = nullptr;
    {
        // Holds back activation until the block ends, so the window wakes with its template and
        // content already set. Its lines are there right after, without a frame.
        Runtime::ActivationBatch batch(*f.rt);
        list = &window.AddComponent<AchievementListWindow>();
        list->entryTemplate = kEntry;
        list->content = &content;
    }
    auto lines = list->lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(static_cast<TestEntry*>(lines[0])->key, "kills");
    EXPECT_EQ(static_cast<TestEntry*>(lines[0])->state.Progress, 3);
    EXPECT_EQ(static_cast<TestEntry*>(lines[1])->key, "b");
    EXPECT_EQ(lines[0]->transform().parent(), &content.transform());
    // A line in the list belongs to no toast queue, so it has nobody to report to.
    EXPECT_EQ(lines[0]->AS.get(), nullptr);

    f.registry.Unlock("b");
    // The unlock alone does not touch the lines; showing the window again rebuilds them. The frame
    // lets the old ones go, or there would be 4 children and not 2.
    window.SetActive(false);
    window.SetActive(true);
    f.rt.Frames(1);
    EXPECT_EQ(content.transform().childCount(), 2) << "the old lines are gone";
    // Asks for the lines anew, because the pointers fetched earlier belong to entries that have
    // been destroyed.
    EXPECT_TRUE(static_cast<TestEntry*>(list->lines()[1])->state.Achieved);
}

TEST(AchievementListWindow, ATemplateWithoutAnEntryViewIsLogged) {
    AchievementsFixture f;
    f.registry.Define(Simple("a"));
    SceneObject& window = f.rt->CreateObject("AchievementsWindow");
    {
        Runtime::ActivationBatch batch(*f.rt);
        // Builds an object with nothing on it. The window has to log the names of the template and
        // of itself and must not leave the useless object behind.
        window.AddComponent<AchievementListWindow>().entryTemplate = {"Plain", [](SceneObject&) {}};
    }
    f.rt.Frames(1);
    EXPECT_TRUE(f.rt.Logged(
        "list template \"Plain\" of \"AchievementsWindow\" has no AchievementEntryView"));
    EXPECT_EQ(window.transform().childCount(), 0);
}

}  // namespace
