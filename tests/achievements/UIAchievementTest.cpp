/*
 * Checks what an achievement entry displays for a given definition and state, how its reward is
 * claimed, and how lifetime figures reach the registry. Killer supplies a base definition that the
 * tests copy and adjust, while BuildEntry creates the labels, images and objects that Set later
 * fills in. Entry puts such an entry in a runtime whose store holds both the cash and the claimed
 * flag, so a claim can be checked in the saved data as well as on screen. The toast and feed tests
 * build their own runtime instead.
 */
#include <gtest/gtest.h>

#include "achievements/LifetimeAchievementFeed.h"
#include "achievements/UIAchievement.h"
#include "platform/animation/Animator.h"
#include "platform/packages/achievements/AchievementRegistry.h"
#include "platform/packages/achievements/AchievementToastQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "support/TestRuntime.h"

namespace {

// Returned by value, so a test can change its copy freely. The numbers work together: with a goal
// of 10 and a notification step of 2, one notified step stands for 2 kills, or a fifth of the bar.
AchievementInfo Killer() {
    AchievementInfo info;
    info.Key = "kills_10";
    info.DisplayName = "Killer";
    info.Description = "Kill 10 enemies";
    info.LockedIcon = "lock";
    info.AchievedIcon = "skull";
    info.Progression = true;
    info.ProgressGoal = 10;
    info.NotificationFrequency = 2;
    info.ProgressSuffix = " kills";
    info.RewardCoins = 200;
    return info;
}

// Fills an entry with every part the template gives it.
void BuildEntry(SceneObject& root, UIAchievement& entry) {
    Runtime& rt = root.runtime();
    auto label = [&](const char* name) {
        return &rt.CreateObject(name, &root.transform()).AddComponent<Text>();
    };
    auto image = [&](const char* name) {
        return &rt.CreateObject(name, &root.transform()).AddComponent<Image>();
    };
    entry.Title = label("Title");
    entry.Description = label("Description");
    entry.Percent = label("Percent");
    entry.RewardText = label("RewardText");
    entry.Icon = image("Icon");
    entry.OverlayIcon = image("OverlayIcon");
    // Starts hidden, so the overlay test can tell that Set switched it on.
    entry.OverlayIcon->gameObject().SetActive(false);
    entry.ProgressBar = image("ProgressBar");
    SceneObject& cover = rt.CreateObject("SpoilerOverlay", &root.transform());
    cover.SetActive(false);
    entry.SpoilerOverlay = &cover;
    // The text is a child of the cover, not of the root, so it appears and disappears with the
    // cover.
    entry.SpoilerText = &rt.CreateObject("SpoilerText", &cover.transform()).AddComponent<Text>();
    entry.claimBtn = &rt.CreateObject("claimBtn", &root.transform()).AddComponent<Button>();
    SceneObject& collected = rt.CreateObject("CollectedText", &root.transform());
    collected.SetActive(false);
    entry.CollectedText = &collected;
}

struct Entry {
    TestRuntime rt;
    AchievementRegistry* registry;
    UIAchievement* entry;

    Entry() {
        // The registry is added before the entry exists, so it is already there whenever the entry
        // looks for it. Both pointers are borrowed from the runtime and are valid as long as rt
        // lives.
        registry = &rt->AddService<AchievementRegistry>(*rt.store, rt.log);
        SceneObject& root = rt->CreateObject("Entry");
        entry = &root.AddComponent<UIAchievement>();
        BuildEntry(root, *entry);
    }
    bool ClaimShown() { return entry->claimBtn->gameObject().activeSelf(); }
    bool CollectedShown() { return entry->CollectedText->activeSelf(); }
};

TEST(UIAchievement, AchievedProgressionShowsGoalTwiceAndOffersTheClaimOnce) {
    Entry e;
    // A balance other than zero shows that the reward is added rather than written over: 50 + 200
    // = 250.
    e.rt.store->SetInt(keys::currency::cash, 50);
    e.entry->Set(Killer(), AchievementState(10, true));
    EXPECT_EQ(e.entry->Title->text, "Killer");
    EXPECT_EQ(e.entry->Description->text, "Kill 10 enemies");
    EXPECT_EQ(e.entry->Percent->text, "10 kills / 10 kills (Achieved)");
    EXPECT_EQ(e.entry->ProgressBar->fillAmount(), 1);
    EXPECT_EQ(e.entry->RewardText->text, "Reward: 200");
    EXPECT_EQ(e.entry->Icon->sprite, "skull");
    EXPECT_TRUE(e.ClaimShown());
    EXPECT_FALSE(e.CollectedShown());

    e.entry->RewardCoins();
    EXPECT_EQ(e.rt.store->GetInt(keys::currency::cash), 250);
    // The claim is saved under a prefix plus the achievement's key, so each key has its own flag.
    EXPECT_EQ(e.rt.store->GetInt("TaskCompletedkills_10"), 1);
    EXPECT_FALSE(e.ClaimShown());
    EXPECT_TRUE(e.CollectedShown());

    e.entry->RewardCoins();  // a second press of a stale button
    EXPECT_EQ(e.rt.store->GetInt(keys::currency::cash), 250);
    // Filling the entry again from the same state must not bring the button back: the state says
    // nothing about the claim, so the saved flag has to decide.
    e.entry->Set(Killer(), AchievementState(10, true));
    EXPECT_FALSE(e.ClaimShown());
    EXPECT_TRUE(e.CollectedShown());
}

TEST(UIAchievement, LockedProgressShowsTheNotifiedStepUnlessExactIsAsked) {
    Entry e;
    AchievementState state(3, false);
    // One notified step of 2 gives 2 of 10 and a bar at 0.2, although the real progress is 3. The
    // label and the bar must agree on the same figure.
    state.LastProgressUpdate = 1;
    e.entry->Set(Killer(), state);
    EXPECT_EQ(e.entry->Percent->text, "2 kills / 10 kills");
    EXPECT_FLOAT_EQ(e.entry->ProgressBar->fillAmount(), 0.2f);
    EXPECT_EQ(e.entry->Icon->sprite, "lock");

    e.registry->ShowExactProgress = true;
    // The last notified step stays at 1, so 3.5 and 0.35 can come only from the progress itself.
    // The fraction also checks that the label does not round to whole kills.
    state.Progress = 3.5f;
    e.entry->Set(Killer(), state);
    EXPECT_EQ(e.entry->Percent->text, "3.5 kills / 10 kills");
    EXPECT_FLOAT_EQ(e.entry->ProgressBar->fillAmount(), 0.35f);
}

TEST(UIAchievement, WithoutAGoalReadsAchievedOrLocked) {
    for (bool achieved : {false, true}) {
        Entry e;
        AchievementInfo info = Killer();
        // The goal of 10 stays in the definition, so this flag alone has to turn off the counted
        // label and leave the bar either empty or full.
        info.Progression = false;
        e.entry->Set(info, AchievementState(0, achieved));
        EXPECT_EQ(e.entry->Percent->text, achieved ? "(Achieved)" : "(Locked)");
        EXPECT_EQ(e.entry->ProgressBar->fillAmount(), achieved ? 1 : 0);
    }
}

TEST(UIAchievement, LockOverlayDrawsTheLockOverTheAchievedPicture) {
    Entry e;
    AchievementInfo info = Killer();
    // With the overlay the two pictures swap roles: the main icon takes the achieved picture even
    // while locked, and the lock moves to the overlay icon.
    info.LockOverlay = true;
    e.entry->Set(info, AchievementState(0, false));
    EXPECT_TRUE(e.entry->OverlayIcon->gameObject().activeSelf());
    EXPECT_EQ(e.entry->OverlayIcon->sprite, "lock");
    EXPECT_EQ(e.entry->Icon->sprite, "skull");
}

TEST(UIAchievement, HiddenAchievementShowsOnlyTheCover) {
    Entry e;
    e.registry->SpoilerAchievementMessage = "Keep playing to find out";
    AchievementInfo info = Killer();
    info.Spoiler = true;
    e.entry->Set(info, AchievementState(4, false));
    EXPECT_TRUE(e.entry->SpoilerOverlay->activeSelf());
    EXPECT_EQ(e.entry->SpoilerText->text, "Keep playing to find out");
    EXPECT_EQ(e.entry->Title->text, "");
    EXPECT_EQ(e.entry->RewardText->text, "");
    // The reward amount is still taken from the definition while its label stays blank, so hiding
    // affects the display and not the value.
    EXPECT_EQ(e.entry->cashreward, 200);
}

TEST(UIAchievement, NotificationShrinksAwayAndHandsOverToTheNextOne) {
    TestRuntime rt;
    AchievementRegistry& registry = rt->AddService<AchievementRegistry>(*rt.store, rt.log);
    registry.DisplayTime = 1;
    AchievementInfo first = Killer(), second = Killer();
    // The registry tells definitions apart by key, so the copy needs its own. The unlock order
    // below is the order in which the toasts must appear.
    second.Key = "kills_20";
    registry.Define(first);
    registry.Define(second);
    registry.Unlock("kills_10");
    registry.Unlock("kills_20");

    SceneObject& queueObject = rt->CreateObject("Notifications");
    AchievementToastQueue& queue = queueObject.AddComponent<AchievementToastQueue>();
    // The queue calls this builder for the toasts it shows, so each gets a complete entry with an
    // Animator on the same root.
    queue.entryTemplate = {"Toast", [](SceneObject& root) {
                               root.AddComponent<Animator>();
                               BuildEntry(root, root.AddComponent<UIAchievement>());
                           }};
    rt.Frames(1);
    auto* shown = dynamic_cast<UIAchievement*>(queue.shown());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Info.Key, "kills_10");
    // This reference turns false once the object is destroyed, which makes it fit for checking
    // after the toast is gone, when the plain pointer may no longer be used.
    Ref<SceneObject> toast = &shown->gameObject();
    rt.Frames(62);  // past the display time, inside the shrink
    EXPECT_TRUE(toast);
    EXPECT_EQ(queue.shown(), shown);
    rt.Frames(8);
    EXPECT_FALSE(toast);
    auto* next = dynamic_cast<UIAchievement*>(queue.shown());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Info.Key, "kills_20");
}

TEST(LifetimeAchievementFeed, LifetimeFiguresUnlockOnMenuStart) {
    TestRuntime rt;
    AchievementRegistry& registry = rt->AddService<AchievementRegistry>(*rt.store, rt.log);
    AchievementInfo kills = Killer();
    AchievementInfo minutes = Killer();
    minutes.Key = "minutes_30";
    minutes.ProgressGoal = 30;
    AchievementInfo won = Killer();
    won.Key = "missions_5";
    won.ProgressGoal = 5;
    for (const AchievementInfo& info : {kills, minutes, won}) registry.Define(info);
    rt.store->SetInt(keys::progress::TotalEnemiesKillsInAllMissions, 12);
    // Just under 30 minutes: 1799 / 60 is 29.98, which must count as 29 and leave the goal of 30
    // unmet.
    rt.store->SetFloat(keys::progress::TotalTimePlayed, 1799);
    // The saved level is the one to play next, so level 4 means 3 missions won.
    rt.store->SetInt(keys::mission::level, 4);

    SceneObject& object = rt->CreateObject("Feed");
    // Kept inactive while the component is added and its list filled, because the feed reads the
    // list when it starts. Activating it delivers the figures at once, with no frame run in
    // between.
    object.SetActive(false);
    LifetimeAchievementFeed& feed = object.AddComponent<LifetimeAchievementFeed>();
    feed.feeds = {{"kills_10", LifetimeStatistic::Kills},
                  {"minutes_30", LifetimeStatistic::MinutesPlayed},
                  {"missions_5", LifetimeStatistic::MissionsWon}};
    object.SetActive(true);
    EXPECT_TRUE(registry.State("kills_10").Achieved);
    EXPECT_EQ(registry.State("minutes_30").Progress, 29);
    EXPECT_FALSE(registry.State("minutes_30").Achieved);
    EXPECT_EQ(registry.State("missions_5").Progress, 3);
    EXPECT_EQ(registry.waitingNotifications(), 3u);  // the unlock and two progress steps
}

TEST(LifetimeAchievementFeed, FreshStoreCountsNoMissionWon) {
    TestRuntime rt;
    // A missing level must give 0 rather than -1, the same as level 1 does below.
    EXPECT_EQ(LifetimeValue(*rt.store, LifetimeStatistic::MissionsWon), 0);
    rt.store->SetInt(keys::mission::level, 1);
    EXPECT_EQ(LifetimeValue(*rt.store, LifetimeStatistic::MissionsWon), 0);
    // 125 seconds are two full minutes, and the remaining 5 are dropped.
    rt.store->SetFloat(keys::progress::TotalTimePlayed, 125);
    EXPECT_EQ(LifetimeValue(*rt.store, LifetimeStatistic::MinutesPlayed), 2);
}

}  // namespace
