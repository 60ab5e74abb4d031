/*
 * Tries out the main menu's prize wheel, quest board and achievements, from saved figures to the
 * reward paid. Tests that need the menu write the store first and then load it, since the panels
 * start from those values; scripts then tap through the interface, and the components and the
 * store are checked afterwards. The other tests check the prize, quest and achievement tables
 * alone. Rewards are claimed twice, or their claim button is checked to be gone, so that none is
 * paid again.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Script/WheelPrize.h"
#include "Script/wheeloffortune.h"
#include "achievements/UIAchievement.h"
#include "content/AchievementsPanel.h"
#include "content/MainMenuFixture.h"
#include "content/QuestBoardPanel.h"
#include "content/WheelPanel.h"
#include "platform/packages/achievements/AchievementListWindow.h"
#include "platform/packages/achievements/AchievementRegistry.h"
#include "platform/packages/achievements/AchievementToastQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "quests/Quest.h"
#include "quests/QuestCatalogue.h"
#include "state/SaveKeys.h"

namespace {

namespace currency = keys::currency;
namespace progress = keys::progress;

// The shared main menu, and the reward panels' parts by their path under the canvas.
struct MainMenu : MainMenuFixture {
    // Paths start below the canvas here, while the paths in the scripts include it: "QuestBoard"
    // is the script's "Canvas/QuestBoard".
    SceneObject& At(const std::string& path) {
        SceneObject* canvas = rt->Find("Canvas");
        Transform* found = canvas->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    // Adds up the currencies a wheel prize may be paid in, so a test can check the payment without
    // knowing which one was won. Cash is not among them.
    int Balance() {
        int sum = 0;
        for (std::string_view key :
             {currency::gold, currency::energy, currency::gernade, currency::health}) {
            sum += rt.store->GetInt(key);
        }
        return sum;
    }
};

TEST(WheelPanel, SlotsUseEveryPrizeCodeWithAPicture) {
    std::set<int> used(WheelSlotPrizes().begin(), WheelSlotPrizes().end());
    // Code 6 is not asked for, but if a slot did use it, the loop below would still demand a
    // picture.
    for (int code : {1, 2, 3, 4, 5, 7, 8}) EXPECT_TRUE(used.contains(code)) << "code " << code;
    for (int code : used)
        EXPECT_NE(PrizeOfCode(code).picture, WheelPrize::Picture::None) << "code " << code;
    // Only the ends are pinned, 0 at the start and 1 at the finish; each curve is free in between.
    for (const AnimationCurve& curve : WheelSpinCurves()) {
        EXPECT_NEAR(curve.Evaluate(0), 0, 1e-5);
        EXPECT_NEAR(curve.Evaluate(1), 1, 1e-5);
    }
}

TEST(WheelPanel, FreeSpinFromTheHubPaysItsPrizeOnce) {
    MainMenu menu;
    menu.rt.store->SetInt(keys::menu::daily, -1);
    menu.rt.store->SetInt(keys::menu::spin, 1);
    menu.Load();
    // Read after loading, so whatever the menu itself writes on opening is part of the starting
    // balance.
    int before = menu.Balance();
    // The free spin is used up at the tap, before any prize is collected. Collect is tapped twice
    // in a row, so a second payment would show up in the balance below.
    menu.Play(R"script(tap "Canvas/MainMenu/Wheel"
expect active WheelPanel
expect text "Canvas/WheelPanel/VideoAdTime" "00:00:00"
tap "Canvas/WheelPanel/VideoAdSpin"
expect int spin 0
seconds 2.5
expect active "Canvas/WheelPanel/CollectPanel"
tap "Canvas/WheelPanel/CollectPanel/Dialog/Collect"
tap "Canvas/WheelPanel/CollectPanel/Dialog/Collect"
seconds 1.2
expect inactive "Canvas/WheelPanel/CollectPanel"
)script");
    auto* wheel = menu.At("WheelPanel/Wheel").GetComponent<wheeloffortune>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->prize.size(), WheelSlotPrizes().size());
    // Any slot may win: itemNumber picks the code from the wheel's own list, and the expected
    // amount follows from that code.
    WheelPrize won = PrizeOfCode(wheel->prize[size_t(wheel->itemNumber)]);
    EXPECT_EQ(menu.Balance(), before + won.amount);
}

TEST(QuestBoardPanel, GoalsAndRewardsRiseBlockByBlock) {
    const auto& targets = QuestTargets();
    const auto& medals = QuestMedals();
    ASSERT_EQ(targets.size(), size_t(kQuestCount));
    ASSERT_EQ(medals.size(), size_t(kQuestCount));
    // Quests are compared ten places apart, quest 0 with quest 10 and so on, so values inside a
    // block need not rise.
    for (int i = 0; i + 10 < kQuestCount; ++i) {
        EXPECT_GT(medals[size_t(i) + 10], medals[size_t(i)]) << "quest " << i;
        // Mission quests are excused from the target checks only; their medals have already been
        // compared.
        if (QuestKindOf(i).input == QuestKind::Input::Mission) continue;
        EXPECT_GT(targets[size_t(i) + 10], targets[size_t(i)]) << "quest " << i;
        EXPECT_GT(targets[size_t(i)], 0) << "quest " << i;
    }
}

TEST(QuestBoardPanel, HundredRowsInOrderAndAClaimThroughTheRow) {
    MainMenu menu;
    menu.rt.store->SetInt(progress::TotalEnemiesKillsInAllMissions, 10);  // quest 0 done
    menu.Load();
    SceneObject& board = menu.At("QuestBoard");
    // Rows are numbered from 1, so index 0 is "quest1 (1)". All of them exist from the start, also
    // those on pages not yet shown.
    for (int i = 0; i < kQuestCount; ++i) {
        EXPECT_NE(board.transform().Find("quest1 (" + std::to_string(i + 1) + ")"), nullptr) << i;
    }
    // Ten rows make a page, so row 11 stays hidden until the next page is opened. The total counts
    // quests waiting to be claimed, hence "01" before the claim and "00" after it.
    menu.Play(R"script(tap "Canvas/MainMenu/Quests"
frames 1
expect text "Canvas/QuestBoard/TextTotalQuest" "01"
expect text "Canvas/QuestBoard/TxtTarget_0" "Kill 10 Zombies"
expect text "Canvas/QuestBoard/quest1 (1)/Task" "Kill 10 Zombies"
expect active "Canvas/QuestBoard/quest1 (1)/Claim"
expect inactive "Canvas/QuestBoard/quest1 (11)"
tap "Canvas/QuestBoard/NextPage"
expect active "Canvas/QuestBoard/quest1 (11)"
expect text "Canvas/QuestBoard/pageText" "2 / 10"
tap "Canvas/QuestBoard/PreviousPage"
tap "Canvas/QuestBoard/quest1 (1)/Claim"
expect int gold 5
expect int TaskCompleted0 1
expect text "Canvas/QuestBoard/TextTotalQuest" "00"
expect inactive "Canvas/QuestBoard/quest1 (1)/Claim"
)script");
    EXPECT_EQ(board.GetComponent<Quest>()->totalquest, kQuestCount);
    // The claimed quest sorts to the last row, on the last page.
    EXPECT_EQ(board.GetComponent<Quest>()->items.back().No, 0);
    // Rows are places in the sorted list and not tied to a quest, so row 100 now shows quest 0 as
    // completed.
    EXPECT_TRUE(menu.At("QuestBoard/quest1 (100)/Completed").activeSelf());
}

TEST(AchievementsPanel, DefinitionsAreFedByLifetimeFiguresWithCoinRewards) {
    std::set<LifetimeStatistic> fed;
    std::set<std::string> keys;
    for (const LifetimeAchievement& a : LifetimeAchievements()) {
        fed.insert(a.statistic);
        // The insert fails on a repeated key, which would make two achievements share one saved
        // state.
        EXPECT_TRUE(keys.insert(a.info.Key).second) << a.info.Key;
        // A bare number would share its claim marker with the quest of that index.
        EXPECT_EQ(a.info.Key.find_first_not_of("0123456789") != std::string::npos, true)
            << a.info.Key;
        EXPECT_GT(a.info.RewardCoins, 0) << a.info.Key;
        EXPECT_TRUE(a.info.Progression) << a.info.Key;
    }
    EXPECT_EQ(fed.size(), 4u);
}

TEST(AchievementsPanel, KillsEarnedInAMissionUnlockAnnounceAndPayOnce) {
    MainMenu menu;
    // Twelve kills pass the goal of 10 but not that of 100, and the 40 cash shows that the reward
    // is added to what is there.
    menu.rt.store->SetInt(progress::TotalEnemiesKillsInAllMissions, 12);
    menu.rt.store->SetInt(currency::cash, 40);
    menu.Load();
    AchievementRegistry& registry = AchievementRegistry::Of(*menu.rt);
    EXPECT_TRUE(registry.State("kills_10").Achieved);
    auto* queue = menu.rt->FindObjectOfType<AchievementToastQueue>();
    ASSERT_NE(queue, nullptr);
    auto* toast = dynamic_cast<UIAchievement*>(queue->shown());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Info.Key, "kills_10");

    menu.Play(R"script(tap "Canvas/MainMenu/Achievements"
expect active AchievementsPanel
)script");
    auto* window = menu.At("AchievementsPanel").GetComponent<AchievementListWindow>();
    auto lines = window->lines();
    ASSERT_EQ(lines.size(), LifetimeAchievements().size());
    auto* first = dynamic_cast<UIAchievement*>(lines[0]);
    ASSERT_NE(first, nullptr);
    // Progress stops at the goal: the line reads 10 although 12 kills are stored.
    EXPECT_EQ(first->Percent->text, "10 kills / 10 kills (Achieved)");
    EXPECT_EQ(first->RewardText->text, "Reward: 100");
    EXPECT_TRUE(first->claimBtn->gameObject().activeSelf());
    auto* second = dynamic_cast<UIAchievement*>(lines[1]);
    EXPECT_EQ(second->Percent->text, "0 kills / 100 kills");
    EXPECT_FALSE(second->claimBtn->gameObject().activeSelf());

    // The button is invoked directly and twice; the cash must go from 40 to 140, not to 240.
    first->claimBtn->onClick.Invoke(*first->claimBtn);
    first->claimBtn->onClick.Invoke(*first->claimBtn);
    EXPECT_EQ(menu.rt.store->GetInt(currency::cash), 140);
    EXPECT_EQ(menu.rt.store->GetInt("TaskCompletedkills_10"), 1);
    EXPECT_TRUE(first->CollectedText->activeSelf());
}

}  // namespace
