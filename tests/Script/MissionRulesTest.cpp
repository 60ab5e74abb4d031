/*
 * Tabulates when a tutorial hint is hidden: for missions 1 to 5 once their flag is kTutorialDone,
 * from mission 6 on even with flag 0, and not for the tested numbers below 1, whatever the flag.
 */
#include <gtest/gtest.h>

#include "Script/MissionRules.h"

namespace {

TEST(MissionRules, TutorialHintsShowUntilTheirMissionIsDoneAndNeverAfterTheTutorial) {
    struct Case {
        int mission;
        int flag;
        bool hidden;
    };
    const Case cases[] = {
        {1, 0, false}, {1, kTutorialDone, true},
        {5, 0, false}, {5, kTutorialDone, true},
        {6, 0, true},  {40, 0, true},
        {0, 0, false}, {-2, kTutorialDone, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TutorialHintHidden(c.mission, c.flag), c.hidden)
            << "mission " << c.mission << ", flag " << c.flag;
    }
}

}  // namespace
