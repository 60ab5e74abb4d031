/*
 * Checks a paged list of missions, fifteen buttons to a page, against two saved numbers: the
 * highest unlocked mission and the number of missions before the page shown. LevelList stores
 * both, builds the buttons with their locks and glows, and runs one frame so that the list draws
 * itself. The tests then page with Left and Right, choose a mission or go back, and read the
 * result from labels, active flags and the store. Button indices in the helpers start at 0, while
 * SelectLevel counts from 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Script/LevelManager.h"
#include "Script/MissionManager.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "support/TestRuntime.h"

namespace {

namespace mission = keys::mission;

// A level list with every reference it holds, and a bare mission panel to open.
struct LevelList {
    TestRuntime rt;
    SceneObject* hub;
    SceneObject* list;
    SceneObject* missionMenu;
    SceneObject* left;
    LevelManager* levels;

    // Both numbers are stored before the component exists, since its first frame draws the page
    // from them. A templevel of 15 means that the page begins with mission 16.
    LevelList(int level, int templevel) {
        rt.store->SetInt(mission::level, level);
        rt.store->SetInt(mission::Templevel, templevel);
        hub = &rt->CreateObject("MainMenu");
        list = &rt->CreateObject("LevelPanel");
        missionMenu = &rt->CreateObject("MissionMenu");
        // Hidden at first, so that a visible panel later proves that a mission was opened.
        missionMenu->SetActive(false);
        left = &rt->CreateObject("LeftButton", &list->transform());
        levels = &list->AddComponent<LevelManager>();
        levels->MainMenu = hub;
        levels->levelMain = list;
        levels->MissionMenu = missionMenu;
        levels->LeftButton = left;
        levels->Mission = &missionMenu->AddComponent<MissionManager>();
        for (int i = 0; i < LevelManager::kButtonsPerPage; ++i) {
            SceneObject& button =
                rt->CreateObject("LevelButton_" + std::to_string(i), &list->transform());
            levels->text[i] = &button.AddComponent<Text>();
            levels->locks[i] = &rt->CreateObject("locks", &button.transform());
            SceneObject& glow = rt->CreateObject("LevelGlow", &button.transform());
            glow.SetActive(false);
            levels->LevelGlow[i] = &glow;
        }
        // Runs after all the references are set, because starting the list touches every label,
        // lock and glow.
        rt.Frames(1);
    }

    // Returns the positions on the page, not mission numbers: 5 on the second page stands for
    // mission 21.
    std::vector<int> Locked() const {
        std::vector<int> locked;
        for (int i = 0; i < LevelManager::kButtonsPerPage; ++i) {
            if (levels->locks[i]->activeSelf()) locked.push_back(i);
        }
        return locked;
    }
    std::vector<int> Glowing() const {
        std::vector<int> glowing;
        for (int i = 0; i < LevelManager::kButtonsPerPage; ++i) {
            if (levels->LevelGlow[i]->activeSelf()) glowing.push_back(i);
        }
        return glowing;
    }
    std::string Label(int i) const { return levels->text[i]->text; }
};

// Both ends are included, so Range(1, 14) holds fourteen numbers, all the buttons but the first.
std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int i = from; i <= to; ++i) r.push_back(i);
    return r;
}

TEST(LevelManager, FirstMissionOnlyIsOpenAndGlows) {
    LevelList list(1, 0);
    EXPECT_EQ(list.Locked(), Range(1, 14));
    EXPECT_EQ(list.levels->lvlGlower, 0);
    EXPECT_EQ(list.Glowing(), std::vector<int>{0});
    EXPECT_EQ(list.Label(0), "1");
    EXPECT_EQ(list.Label(14), "15");
    EXPECT_FALSE(list.left->activeSelf()) << "the first page has nothing to its left";
}

// The first page ends at 15, below the 20 unlocked, so nothing on it is locked and its last button
// glows. On the second page 20 - 15 = 5 buttons are open, 0 to 4.
TEST(LevelManager, TwentyUnlockedFillsThePageAndLocksHalfTheNext) {
    LevelList list(20, 0);
    EXPECT_TRUE(list.Locked().empty());
    EXPECT_EQ(list.Glowing(), std::vector<int>{14});

    list.levels->Right();
    EXPECT_EQ(list.levels->Templevel, 15);
    EXPECT_EQ(list.Label(0), "16");
    EXPECT_EQ(list.Label(14), "30");
    EXPECT_EQ(list.Locked(), Range(5, 14)) << "missions 21–30 are locked";
    EXPECT_TRUE(list.left->activeSelf());
    EXPECT_EQ(list.Glowing(), std::vector<int>{14}) << "paging leaves the glows alone";
}

// Starts two pages in, so one step left still leaves a page before it (30 to 15) and the next one
// does not (15 to 0).
TEST(LevelManager, LeftHidesItsButtonOnlyWhenReachingTheFirstPage) {
    LevelList list(40, 30);
    // Hidden by hand, so that the first check passes only if Left itself shows the button again.
    list.left->SetActive(false);

    list.levels->Left();
    EXPECT_EQ(list.levels->Templevel, 15);
    EXPECT_TRUE(list.left->activeSelf()) << "Left from 30";
    EXPECT_EQ(list.Label(0), "16");

    list.levels->Left();
    EXPECT_EQ(list.levels->Templevel, 0);
    EXPECT_FALSE(list.left->activeSelf()) << "Left from 15";
    EXPECT_EQ(list.Label(0), "1");
}

// The mission chosen is the page offset plus the button: 15 + 3 = 18. The limit includes the
// highest unlocked mission, so 15 + 5 = 20 opens and 15 + 6 = 21 does not.
TEST(LevelManager, ChoosingAMissionOpensItsPanelOnlyWhenUnlocked) {
    struct Case {
        const char* name;
        int level;
        int page;
        int button;
        int levelCount;  // stored afterwards; 0 = nothing chosen
    };
    const Case cases[] = {
        {"first mission", 1, 0, 1, 1},         {"locked second mission", 1, 0, 2, 0},
        {"on the second page", 20, 15, 3, 18}, {"the highest unlocked", 20, 15, 5, 20},
        {"one past it", 20, 15, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelList list(c.level, 0);
        // The list starts on the first page, and a nonzero page means a single step right. A row
        // with 30 would still end up at 15.
        if (c.page) list.levels->Right();
        list.levels->SelectLevel(c.button);
        EXPECT_EQ(list.rt.store->GetInt(mission::LevelCount), c.levelCount);
        EXPECT_EQ(list.missionMenu->activeSelf(), c.levelCount != 0);
    }
}

// Right moves the offset from 15 to 30. Going back must return to the 15 stored at the start and
// redraw the labels to match, besides swapping the two panels.
TEST(LevelManager, BackReturnsToTheHubAndTheStoredPage) {
    LevelList list(40, 15);
    list.levels->Right();
    ASSERT_EQ(list.Label(0), "31");

    list.levels->back_btn();
    EXPECT_FALSE(list.list->activeSelf());
    EXPECT_TRUE(list.hub->activeSelf());
    EXPECT_EQ(list.levels->Templevel, 15);
    EXPECT_EQ(list.Label(0), "16");
}

}  // namespace
