/*
 * Checks how experience turns into levels, and how a panel shows it. SetExperience works without
 * any panel: it loads the saved values on first use, adds the award, and saves total, level,
 * threshold and bar fill at once. A panel added later reads the store again when it starts, and it
 * needs a frame before its texts and bar can be read. Experience is a running total that a
 * level-up does not reset, so thresholds are totals as well.
 */
#include <gtest/gtest.h>

#include "Script/ExperienceRecord.h"
#include "Script/LevelUpStats.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "support/TestRuntime.h"

namespace {

namespace progress = keys::progress;

struct Panel {
    LevelUpStats* stats;
    Text* level;
    Text* experience;
    Image* bar;
};

// Runs no frame itself, so a test can still change the store or make an award before the panel
// starts. The objects belong to the runtime, and the returned pointers are valid only while it
// lives.
Panel AddPanel(Runtime& runtime) {
    SceneObject& root = runtime.CreateObject("ExpPanel");
    Panel panel{};
    panel.level = &runtime.CreateObject("Level", &root.transform()).AddComponent<Text>();
    panel.experience = &runtime.CreateObject("Exp", &root.transform()).AddComponent<Text>();
    panel.bar = &runtime.CreateObject("Bar", &root.transform()).AddComponent<Image>();
    panel.bar->type = Image::Type::Filled;
    panel.stats = &root.AddComponent<LevelUpStats>();
    panel.stats->lvlText = panel.level;
    panel.stats->ExpText = panel.experience;
    panel.stats->expBarImage = panel.bar;
    return panel;
}

// Leaves the saved threshold and bar fill alone; tests that need them set them separately.
void Store(SaveStore& store, int level, float experience) {
    store.SetInt(progress::expLevel, level);
    store.SetFloat(progress::CurExp, experience);
}

// The values follow 30 × level × (level + 1): level 2 gives 30 × 2 × 3 = 180, and level 10 gives
// 3300.
TEST(LevelUpStats, TotalNeededToLeaveALevelIsQuadratic) {
    const std::pair<int, int> cases[] = {{0, 0},   {1, 60},  {2, 180},  {3, 360},
                                         {4, 600}, {5, 900}, {10, 3300}};
    for (auto [level, needed] : cases) {
        EXPECT_EQ(LevelUpStats::ExpNeedToLvlUp(level), needed) << "level " << level;
    }
}

// Every award here is made before any panel has started, so each row also shows the stored
// values being loaded on first use.
struct AwardCase {
    const char* name;
    int storedLevel;
    float storedExperience;
    float award;
    int level;
    float experience;
    // The threshold that the award was measured against. After a level-up it is the one just
    // passed, so 58 + 5 at level 1 stores 60 while needed is already 180.
    float reqExp;  // stored
    float needed;  // in memory
    // The share of the current level that is done: 63 at level 2 is (63 - 60) / (180 - 60) =
    // 3/120. It may exceed 1, as 340/120 does.
    float fill;    // stored, unclamped
};

// A total of 400 lies beyond the thresholds of levels 2 and 3 (180 and 360), yet one award moves
// level 1 only to 2. Reaching a threshold exactly is enough to level up, and level 0 has a
// threshold of 0, so any award leaves it.
TEST(LevelUpStats, AnAwardAddsToTheStoredExperienceAndGainsAtMostOneLevel) {
    const AwardCase cases[] = {
        {"fresh store levels up to 1", 0, 0, 5, 1, 5, 0, 60, 5.0f / 60},
        {"crossing a threshold", 1, 58, 5, 2, 63, 60, 180, 3.0f / 120},
        {"a huge award gains one level", 1, 0, 400, 2, 400, 60, 180, 340.0f / 120},
        {"landing on the threshold levels up", 1, 55, 5, 2, 60, 60, 180, 0},
        {"below the threshold", 3, 200, 10, 3, 210, 360, 360, 30.0f / 180},
    };
    for (const AwardCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestRuntime rt;
        Store(*rt.store, c.storedLevel, c.storedExperience);

        LevelUpStats::SetExperience(*rt, c.award);

        // No frame has run, so the award itself must have written these values.
        EXPECT_EQ(rt.store->GetInt(progress::expLevel), c.level);
        EXPECT_FLOAT_EQ(rt.store->GetFloat(progress::CurExp), c.experience);
        EXPECT_FLOAT_EQ(rt.store->GetFloat(progress::ReqExp), c.reqExp);
        EXPECT_FLOAT_EQ(rt.store->GetFloat(progress::expBarFillAmount), c.fill);
        const ExperienceRecord& values = LevelUpStats::Values(*rt);
        EXPECT_EQ(values.level, c.level);
        EXPECT_FLOAT_EQ(values.experience, c.experience);
        EXPECT_FLOAT_EQ(values.expNeeded, c.needed);
    }
}

// The panel reloads the store when it starts, so the first award survives only if it was saved at
// once: 100 + 10 + 10 = 120. That is below 180, and the level stays at 2.
TEST(LevelUpStats, AwardsBeforeAndAfterAPanelKeepOneRunningTotal) {
    TestRuntime rt;
    Store(*rt.store, 2, 100);
    LevelUpStats::SetExperience(*rt, 10);
    AddPanel(*rt);
    rt.Frames(1);
    LevelUpStats::SetExperience(*rt, 10);
    EXPECT_FLOAT_EQ(rt.store->GetFloat(progress::CurExp), 120);
    EXPECT_EQ(rt.store->GetInt(progress::expLevel), 2);
}

TEST(LevelUpStats, PanelShowsLevelExperienceAndBar) {
    TestRuntime rt;
    Store(*rt.store, 1, 12.5f);
    rt.store->SetFloat(progress::ReqExp, 60);
    // Deliberately not what 12.5 out of 60 would give, about 0.21. The bar must show the saved
    // fill and not work it out again.
    rt.store->SetFloat(progress::expBarFillAmount, 0.25f);
    Panel panel = AddPanel(*rt);
    rt.Frames(1);
    EXPECT_EQ(panel.level->text, "Level 1");
    EXPECT_EQ(panel.experience->text, "12.5/60");
    EXPECT_FLOAT_EQ(panel.bar->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(rt.store->GetFloat(progress::expBarFillAmount), 0.25f);
}

// With nothing saved, the panel itself starts at level 1. The award of 5 is then measured against
// 60 and brings no level-up, unlike an award to a store still at level 0.
TEST(LevelUpStats, AFreshSavesPanelShowsLevelOneAndItsThreshold) {
    TestRuntime rt;
    Panel panel = AddPanel(*rt);
    rt.Frames(1);
    EXPECT_EQ(panel.level->text, "Level 1");
    EXPECT_EQ(panel.experience->text, "0/60");

    LevelUpStats::SetExperience(*rt, 5);
    rt.Frames(1);
    EXPECT_EQ(panel.level->text, "Level 1");
    EXPECT_EQ(panel.experience->text, "5/60");
    EXPECT_EQ(rt.store->GetInt(progress::expLevel), 1);
}

TEST(LevelUpStats, AFullBarIsEmptiedInTheFrameThatFindsIt) {
    TestRuntime rt;
    Store(*rt.store, 1, 0);
    Panel panel = AddPanel(*rt);
    rt.Frames(1);
    LevelUpStats::SetExperience(*rt, 400);
    // The fill is 340/120, about 2.8, so the next frame is sure to find a full bar.
    ASSERT_GT(rt.store->GetFloat(progress::expBarFillAmount), 1);

    rt.Frames(1);
    // Emptying affects the bar and its saved value, not the experience. The text still reads 400
    // against 180, and no second level is gained.
    EXPECT_FLOAT_EQ(panel.bar->fillAmount(), 0);
    EXPECT_FLOAT_EQ(rt.store->GetFloat(progress::expBarFillAmount), 0);
    EXPECT_EQ(panel.level->text, "Level 2");
    EXPECT_EQ(panel.experience->text, "400/180");
}

// A panel on the next screen shows the threshold of the level reached, while "ReqExp" keeps
// the one just crossed.
TEST(LevelUpStats, APanelStartedAfterALevelUpShowsTheNewLevelsThreshold) {
    TestRuntime rt;
    Store(*rt.store, 1, 58);
    LevelUpStats::SetExperience(*rt, 5);

    // The next screen's panel reloads the shared values from the store.
    Panel panel = AddPanel(*rt);
    rt.Frames(1);
    EXPECT_EQ(panel.level->text, "Level 2");
    EXPECT_EQ(panel.experience->text, "63/180");
    EXPECT_FLOAT_EQ(rt.store->GetFloat(progress::ReqExp), 60);

    // An award made through the panel continues from the reloaded total, 63 + 2 = 65, still
    // measured against level 2's 180.
    panel.stats->increaseExperince(2);
    rt.Frames(1);
    EXPECT_EQ(panel.experience->text, "65/180");
}

}  // namespace
