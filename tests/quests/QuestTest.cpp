/*
 * Checks the quest catalogue and then the board that draws it. A quest's index determines its task
 * text and the saved value it reads; that value and the target give a percentage, which is stored,
 * sorted on and drawn in a row. A quest at 100 or more can be claimed once for its medal in gold,
 * after which it stays frozen at the bottom. The board tests fill the store first, because the
 * percentages are worked out from it when the board starts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "quests/Quest.h"
#include "quests/QuestCatalogue.h"
#include "state/PlayerPref.h"
#include "state/SaveKeys.h"
#include "support/TestRuntime.h"

namespace {

namespace progress = keys::progress;

// The last digit picks the kind of task and the tens digit the block. For a last digit of 2 the
// mission is tens + 1, so 52 gives 6; for 8 it is tens + 11, so 98 gives 20. With 5, 6 or 7 the
// weapon depends on the block as well.
TEST(QuestCatalogue, TaskTextsByPositionAndBlock) {
    const std::pair<int, const char*> cases[] = {
        {0, "Kill 7 Zombies"},    {1, "Loyalty Bonus  7(MINUTE)"},
        {2, "Clear Mission 1"},   {12, "Clear Mission 2"},
        {52, "Clear Mission 6"},  {3, "7 HeadShots"},
        {4, "Sniper [7] Kills"},  {5, "ShotGun [7] Kills"},
        {55, "M4 [7] Kills"},     {6, "AK-47 [7] Kills"},
        {66, "M9 [7] Kills"},     {7, "MP5 [7] Kills"},
        {77, "FNP-90 [7] Kills"}, {8, "Clear Mission 11"},
        {98, "Clear Mission 20"}, {9, "DISTANCE SHOT 7(METERS)"},
    };
    for (auto [index, text] : cases) EXPECT_EQ(QuestTaskText(index, 7), text) << "quest " << index;
}

TEST(QuestCatalogue, EachQuestReadsItsInput) {
    using Input = QuestKind::Input;
    // `key` is filled for counted quests and `mission` for mission quests; play time uses neither,
    // and the unused ones must come back empty or 0.
    struct Case {
        int index;
        Input input;
        std::string_view key;
        int mission;
    };
    // Quests 45 and 55, 46 and 56, and 47 and 57 sit on both sides of the change of weapon, which
    // falls between the blocks of 40 and 50.
    const Case cases[] = {
        {0, Input::Count, progress::TotalEnemiesKillsInAllMissions, 0},
        {91, Input::PlayTime, {}, 0},
        {12, Input::Mission, {}, 2},
        {98, Input::Mission, {}, 20},
        {33, Input::Count, progress::TotalHeadShot, 0},
        {44, Input::Count, progress::TotalEnemiesKillsByWeaponSniper, 0},
        {45, Input::Count, progress::TotalEnemiesKillsByWeaponShotgun, 0},
        {55, Input::Count, progress::TotalEnemiesKillsByWeaponM4, 0},
        {46, Input::Count, progress::TotalEnemiesKillsByWeaponAK47, 0},
        {56, Input::Count, progress::TotalEnemiesKillsByWeaponM1911, 0},
        {47, Input::Count, progress::TotalEnemiesKillsByWeaponMP5, 0},
        {57, Input::Count, progress::TotalEnemiesKillsByWeaponFNP, 0},
        {69, Input::Count, progress::TotalDistanceShot, 0},
    };
    for (const Case& c : cases) {
        QuestKind kind = QuestKindOf(c.index);
        EXPECT_EQ(kind.input, c.input) << "quest " << c.index;
        EXPECT_EQ(kind.countKey, c.key) << "quest " << c.index;
        EXPECT_EQ(kind.mission, c.mission) << "quest " << c.index;
    }
}

TEST(QuestCatalogue, Percentages) {
    // A count is not capped: 120 * 100 / 50 is 240. A target of 0 gives 0 instead of a division by
    // zero.
    EXPECT_EQ(CountPercentage(120, 50), 240);
    EXPECT_EQ(CountPercentage(49, 50), 98);
    EXPECT_EQ(CountPercentage(5, 0), 0);
    // Seconds become whole minutes first: 1799 s is 29 minutes, and 2900 / 30 is cut to 96.
    EXPECT_EQ(PlayTimePercentage(1799, 30), 96);
    EXPECT_EQ(PlayTimePercentage(1800, 30), 100);
    EXPECT_EQ(PlayTimePercentage(1800, 0), 0);
    EXPECT_EQ(MissionPercentage(7, 10), 70);
    // Missions do stop at 100, where 15 of 10 would be 150, but a negative count passes through as
    // -10.
    EXPECT_EQ(MissionPercentage(15, 10), 100);
    EXPECT_EQ(MissionPercentage(-3, 10), -10);
}

// A board with rows for quests 0 … rows − 1, built as the menu scene builds them.
struct Board {
    TestRuntime rt;
    SceneObject* root;
    Quest* board;
    Text* total;

    // `rows` is the index after the last row, not a number of rows: Board(13, 1) makes the rows
    // for quests 1 to 12.
    explicit Board(int rows = 13, int firstRow = 0) {
        root = &rt->CreateObject("QuestBoard");
        board = &root->AddComponent<Quest>();
        board->Target.assign(kQuestCount, 10);
        // Each medal is 100 plus the quest's index, so a payment tells which quest was paid.
        for (int i = 0; i < kQuestCount; ++i) board->medal.push_back(100 + i);
        for (const char* name : {"TxtTarget_0", "TxtTarget_1"}) {
            board->TxtTarget.emplace_back(&rt->CreateObject(name).AddComponent<Text>());
        }
        total = &rt->CreateObject("TextTotalQuest").AddComponent<Text>();
        board->TextTotalQuest = total;
        for (int i = firstRow; i < rows; ++i) AddRow(i);
    }

    void AddRow(int index) {
        // Row names count from 1, so quest 0 has the row "quest1 (1)".
        SceneObject& row =
            rt->CreateObject("quest1 (" + std::to_string(index + 1) + ")", &root->transform());
        auto part = [&](const char* name, Transform& parent) -> SceneObject& {
            return rt->CreateObject(name, &parent);
        };
        Slider& bar = part("slider_percentage", row.transform()).AddComponent<Slider>();
        // A slider's range ends at 1 unless it is widened, and a percentage would be clamped to
        // that.
        bar.maxValue = 100;
        part("Txt_percent", row.transform()).AddComponent<Text>();
        part("Completed", row.transform());
        part("GOOD", row.transform());
        part("Text_medal", row.transform()).AddComponent<Text>();
        part("Task", row.transform()).AddComponent<Text>();
        SceneObject& claim = part("Claim", row.transform());
        Slider& no = part("No", claim.transform()).AddComponent<Slider>();
        // This slider carries the quest's index to Claim, so its range must reach the last quest
        // and its value stay whole.
        no.maxValue = kQuestCount - 1;
        no.wholeNumbers = true;
        Slider& price = part("Price", claim.transform()).AddComponent<Slider>();
        price.maxValue = 100000;
    }

    // The first frame already writes the texts, percentages and total; the tests that look at the
    // rows also run resetQuest.
    void Start() {
        rt.Frames(1);
        board->resetQuest();
    }
    SaveStore& store() { return *rt.store; }
    int Stored(int quest) { return store().GetInt(progress::Temp_percentage(quest)); }
    // `position` is the place among the board's children, which after sorting is not the quest's
    // index; PositionOf converts one to the other.
    SceneObject& Row(int position) { return root->transform().GetChild(position)->gameObject(); }
    SceneObject& Part(int position, const char* part) {
        return Row(position).transform().Find(part)->gameObject();
    }
    std::string TextOf(int position, const char* part) {
        return Part(position, part).GetComponent<Text>()->text;
    }
    // The row position drawing quest `index` after the sort.
    int PositionOf(int index) {
        // Entry p of `items` describes the row at position p. A quest without a row gives -1,
        // which must not be passed on to Row.
        for (size_t p = 0; p < board->items.size(); ++p) {
            if (board->items[p].No == index) return int(p);
        }
        return -1;
    }
};

TEST(Quest, StartWritesTheTasksAndACountOfTwoDigits) {
    Board b;
    b.board->Target[0] = 50;
    b.store().SetInt(progress::TotalEnemiesKillsInAllMissions, 120);
    b.store().SetInt(progress::TotalHeadShot, 30);  // quests 3 and 13: 300 % each
    // This total is shared and not part of the board, so a stale 42 shows that the start sets it
    // afresh.
    PlayerPref::TotalQuest = 42;
    b.rt.Frames(1);
    EXPECT_EQ(b.board->QuestTask.size(), size_t(kQuestCount));
    EXPECT_EQ(b.board->TxtTarget[0]->text, "Kill 50 Zombies");
    EXPECT_EQ(b.board->TxtTarget[1]->text, "Clear Mission 1");
    EXPECT_EQ(b.Stored(0), 240);
    // Quest 10 reads the same kill count as quest 0 but keeps the target of 10: 120 * 100 / 10 is
    // 1200.
    EXPECT_EQ(b.Stored(10), 1200);
    // Quests 0, 3 and 10 count; quest 13 has no row, so it is stored but not counted.
    EXPECT_EQ(b.Stored(13), 300);
    EXPECT_EQ(PlayerPref::TotalQuest, 3);
    EXPECT_EQ(b.total->text, "03");
    EXPECT_EQ(b.board->totalquest, 13);
}

TEST(Quest, QuestZeroCompleteShowsTheClaimControl) {
    Board b;
    b.board->Target[0] = 50;
    // With this target quest 10 stands at 12 %, which leaves quest 0 as the one complete quest.
    b.board->Target[10] = 1000;
    b.store().SetInt(progress::TotalEnemiesKillsInAllMissions, 120);
    b.Start();
    int p = b.PositionOf(0);
    ASSERT_EQ(p, 0);  // the highest percentage draws first
    EXPECT_TRUE(b.Part(p, "Claim").activeSelf());
    EXPECT_FALSE(b.Part(p, "slider_percentage").activeSelf());
    EXPECT_FALSE(b.Part(p, "Txt_percent").activeSelf());
    EXPECT_EQ(b.TextOf(p, "Text_medal"), "+100");
    EXPECT_EQ(b.TextOf(p, "Task"), "Kill 50 Zombies");
    EXPECT_EQ(
        b.Part(p, "Claim").transform().Find("No")->gameObject().GetComponent<Slider>()->value(), 0);
    EXPECT_EQ(PlayerPref::TotalQuest, 1);
}

TEST(Quest, QuestOneCountsWholeMinutes) {
    const std::pair<float, int> cases[] = {{1799, 96}, {1800, 100}, {59, 0}};
    for (auto [seconds, percentage] : cases) {
        Board b;
        b.board->Target[1] = 30;
        b.store().SetFloat(progress::TotalTimePlayed, seconds);
        b.Start();
        EXPECT_EQ(b.Stored(1), percentage) << seconds << " s";
        int p = b.PositionOf(1);
        // From 100 on, the claim control is shown; below that, the bar and its text carry the
        // percentage.
        EXPECT_EQ(b.Part(p, "Claim").activeSelf(), percentage >= 100) << seconds << " s";
        if (percentage < 100) {
            EXPECT_EQ(b.TextOf(p, "Txt_percent"), std::to_string(percentage) + "%");
            EXPECT_EQ(b.Part(p, "slider_percentage").GetComponent<Slider>()->value(),
                      float(percentage));
        }
    }
}

TEST(Quest, QuestTwelveClearsMissionTwo) {
    Board b;
    b.store().SetInt(progress::TotalEnemiesKillInMission(2), 7);
    b.store().SetInt(progress::TotalEnemyInMission(2), 10);
    b.Start();
    EXPECT_EQ(b.Stored(12), 70);
    EXPECT_EQ(b.TextOf(b.PositionOf(12), "Task"), "Clear Mission 2");

    // With no enemy total saved for mission 2 there is nothing to divide by, so the stored 33
    // stays as it was.
    Board unknown;
    unknown.store().SetInt(progress::Temp_percentage(12), 33);
    unknown.store().SetInt(progress::TotalEnemiesKillInMission(2), 7);
    unknown.Start();
    EXPECT_EQ(unknown.Stored(12), 33);
}

TEST(Quest, ClaimedQuestIsFrozenDrawnLastAndNotCounted) {
    Board b;
    b.store().SetInt(progress::TaskCompleted(3), 1);
    b.store().SetInt(progress::Temp_percentage(3), 100);
    b.store().SetInt(progress::TotalHeadShot, 5);  // would be 50 % if it still moved
    b.Start();
    EXPECT_EQ(b.Stored(3), 100);
    EXPECT_EQ(PlayerPref::TotalQuest, 0);
    int p = b.PositionOf(3);
    EXPECT_EQ(p, 12);
    // The -10 is a sorting value on the drawn row, below any quest still at 0; the stored
    // percentage remains 100.
    EXPECT_EQ(b.board->items[size_t(p)].Percentage, -10);
    EXPECT_TRUE(b.Part(p, "Completed").activeSelf());
    EXPECT_TRUE(b.Part(p, "GOOD").activeSelf());
    EXPECT_FALSE(b.Part(p, "Text_medal").activeSelf());
    EXPECT_FALSE(b.Part(p, "Claim").activeSelf());
    EXPECT_FALSE(b.Part(p, "slider_percentage").activeSelf());
}

TEST(Quest, EqualPercentagesKeepQuestOrder) {
    Board b;
    b.board->Target[0] = 10;
    b.board->Target[3] = 10;
    b.store().SetInt(progress::TotalEnemiesKillsInAllMissions, 4);  // quests 0 and 10: 40 %
    b.store().SetInt(progress::TotalHeadShot, 4);                   // quest 3: 40 %
    b.Start();
    EXPECT_EQ(b.board->items[0].No, 0);
    EXPECT_EQ(b.board->items[1].No, 3);
    EXPECT_EQ(b.board->items[2].No, 10);
    // Quest 13 also stands at 40 % but has no row, so the fourth entry is already one at 0.
    EXPECT_EQ(b.board->items[3].Percentage, 0);
}

TEST(Quest, MissingFirstRowFindsNoRows) {
    Board b(13, 1);
    b.store().SetInt(progress::TotalEnemiesKillsInAllMissions, 100);
    b.Start();
    // Rows for quests 1 to 12 do exist, yet without the first one none of them is counted.
    EXPECT_EQ(b.board->totalquest, 0);
    EXPECT_TRUE(b.board->items.empty());
    EXPECT_EQ(PlayerPref::TotalQuest, 0);
    EXPECT_EQ(b.Stored(10), 1000);  // the percentages are still worked out
}

TEST(Quest, ClaimPaysTheMedalInGoldOnce) {
    // Fourteen rows, so that quest 13 has one and can be claimed.
    Board b(14);
    b.store().SetInt(progress::TotalHeadShot, 10);  // quests 3 and 13 complete
    b.store().SetInt(keys::currency::gold, 5);
    b.Start();
    EXPECT_EQ(PlayerPref::TotalQuest, 2);
    int p = b.PositionOf(13);
    SceneObject& claim = b.Part(p, "Claim");
    b.board->Claim(&claim);
    // The medal of quest 13 is 100 + 13, added to the 5 gold already there.
    EXPECT_EQ(b.store().GetInt(keys::currency::gold), 5 + 113);
    EXPECT_EQ(b.store().GetInt(progress::TaskCompleted(13)), 1);
    EXPECT_EQ(PlayerPref::TotalQuest, 1);
    EXPECT_EQ(b.total->text, "01");
    // Redrawn: quest 13 now sits at the bottom, claimed, without its claim control.
    int after = b.PositionOf(13);
    EXPECT_EQ(after, 13);
    EXPECT_FALSE(b.Part(after, "Claim").activeSelf());
    EXPECT_TRUE(b.Part(after, "Completed").activeSelf());

    // The same holder pressed again (it now names whichever quest took the row) and a holder
    // set to the claimed quest both pay nothing more for quest 13.
    Slider* no = b.Part(after, "Claim").transform().Find("No")->gameObject().GetComponent<Slider>();
    b.board->Claim(&b.Part(after, "Claim"));
    EXPECT_EQ(b.store().GetInt(keys::currency::gold), 5 + 113);
    // Points the holder at quest 13 by hand, so the refusal has to come from the saved claim and
    // not from which row was pressed.
    no->SetValueWithoutNotify(13);
    b.board->Claim(&b.Part(after, "Claim"));
    EXPECT_EQ(b.store().GetInt(keys::currency::gold), 5 + 113);
}

TEST(Quest, ClaimOfARunningQuestPaysNothing) {
    Board b;
    b.store().SetInt(progress::TotalHeadShot, 5);
    b.Start();
    // The quest stands at 50 %. Claim is called directly, without going through a press, so it
    // must check the percentage itself.
    SceneObject& claim = b.Part(b.PositionOf(3), "Claim");
    b.board->Claim(&claim);
    EXPECT_EQ(b.store().GetInt(keys::currency::gold), 0);
    EXPECT_EQ(b.store().GetInt(progress::TaskCompleted(3)), 0);
}

}  // namespace
