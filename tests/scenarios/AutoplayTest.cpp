#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/ZfpsProcess.h"

namespace {

// The mission lines the bot printed, in order: "mission 3: won" and the like.
std::vector<std::string> MissionResults(const std::string& output) {
    std::vector<std::string> results;
    std::regex line(R"(^mission (\d+): (won|lost) in )");
    std::istringstream lines(output);
    for (std::string text; std::getline(lines, text);) {
        std::smatch match;
        if (std::regex_search(text, match, line))
            results.push_back(match[1].str() + " " + match[2].str());
    }
    return results;
}

// A new player's first three missions, played by the bot from the splash screen through the
// welcome reward, the mission list and the win screens, and kept in the save.
TEST(Autoplay, TheBotWinsTheFirstThreeMissionsFromAFreshSave) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    auto played = zfps.Run({"--offline", "--autoplay", "--autoplay-missions", "3"});
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_EQ(MissionResults(played.output), (std::vector<std::string>{"1 won", "2 won", "3 won"}))
        << played.output;

    auto check = zfps.WriteScript("after.script", R"script(
        expect int level 4
        expect int startReward -1
        expect int level3T -1
    )script");
    auto saved = zfps.Run({"--script", check.string()});
    EXPECT_EQ(saved.exitCode, 0) << saved.output;
}

TEST(Autoplay, AMissionCountWithoutTheBotIsRefused) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    auto refused = zfps.Run({"--autoplay-missions", "2", "--frames", "1"});
    EXPECT_EQ(refused.exitCode, 2) << refused.output;
}

}  // namespace
