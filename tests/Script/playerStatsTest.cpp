/*
 * Checks the texts that the statistics panel writes from the save store. A test fills the store,
 * builds the panel with its labels and runs a frame, in which the panel reads the values once and
 * formats them. The store must therefore be filled before that frame.
 */
#include <gtest/gtest.h>

#include "Script/playerStats.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "support/TestRuntime.h"

namespace {

namespace progress = keys::progress;

// Pointers to components the runtime owns, valid as long as that runtime.
struct Labels {
    Text* kills;
    Text* headShots;
    Text* experience;
    Text* cash;
    Text* time;
};

Labels AddPanel(Runtime& runtime) {
    SceneObject& root = runtime.CreateObject("StatsPanel");
    auto label = [&](const char* name) {
        return &runtime.CreateObject(name, &root.transform()).AddComponent<Text>();
    };
    Labels labels{label("Kills"), label("HeadShots"), label("Exp"), label("Cash"), label("Time")};
    // The labels are attached after the component is added, which works because the panel writes
    // to them only once a frame runs.
    playerStats& panel = root.AddComponent<playerStats>();
    panel.TxtKill = labels.kills;
    panel.TxtHeadshot = labels.headShots;
    panel.TxtExp = labels.experience;
    panel.TxtCash = labels.cash;
    panel.TxtTotalTime = labels.time;
    return labels;
}

TEST(playerStats, FreshStoreShowsZeros) {
    TestRuntime rt;
    Labels labels = AddPanel(*rt);
    rt.Frames(1);
    EXPECT_EQ(labels.kills->text, "0");
    EXPECT_EQ(labels.headShots->text, "0");
    EXPECT_EQ(labels.experience->text, "0");
    EXPECT_EQ(labels.cash->text, "0");
    EXPECT_EQ(labels.time->text, "00:00");
}

TEST(playerStats, ShowsTheValuesOfTheMomentItStarts) {
    TestRuntime rt;
    rt.store->SetInt(progress::TotalEnemiesKillsInAllMissions, 312);
    rt.store->SetInt(progress::TotalHeadShot, 27);
    rt.store->SetFloat(progress::CurExp, 412.5f);
    rt.store->SetInt(keys::currency::cash, 1250);
    Labels labels = AddPanel(*rt);
    rt.Frames(1);
    // Changed after the panel has started. The label must still read 1250 after another frame,
    // showing that the panel does not follow the store.
    rt.store->SetInt(keys::currency::cash, 0);
    rt.Frames(1);
    EXPECT_EQ(labels.kills->text, "312");
    EXPECT_EQ(labels.headShots->text, "27");
    EXPECT_EQ(labels.experience->text, "412.5");
    EXPECT_EQ(labels.cash->text, "1250");
}

TEST(playerStats, PlayTimeReadsAsMinutesAndSecondsRoundedToTheSecondFirst) {
    // Rounding comes before the split into minutes and seconds: 59.6 becomes 60 and reads 01:00,
    // where splitting first could give 00:60. Minutes are not carried into hours, so 3725 = 62 *
    // 60 + 5 reads 62:05.
    const std::pair<float, const char*> cases[] = {
        {125, "02:05"}, {59.6f, "01:00"},  {3725, "62:05"}, {59.4f, "00:59"},
        {600, "10:00"}, {119.5f, "02:00"}, {0, "00:00"},    {3599.7f, "60:00"}};
    for (auto [seconds, shown] : cases) {
        TestRuntime rt;
        rt.store->SetFloat(progress::TotalTimePlayed, seconds);
        Labels labels = AddPanel(*rt);
        rt.Frames(1);
        EXPECT_EQ(labels.time->text, shown) << seconds << " s";
    }
}

}  // namespace
