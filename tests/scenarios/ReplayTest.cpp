#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/ZfpsProcess.h"

namespace {

// Every "frame N ... state H" pair, in order, whether from the recording or a replay's output.
std::vector<std::string> States(const std::string& text) {
    std::vector<std::string> states;
    std::regex pair(R"re("?frame"?:? ?(\d+)[^0-9a-f]+state"?:? ?"?([0-9a-f]{16}))re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pair);
         it != std::sregex_iterator(); ++it) {
        states.push_back((*it)[1].str() + " " + (*it)[2].str());
    }
    return states;
}

// A short mission recorded from a script (moves, the enemies killed, the win) plays again to
// the same states; a recording whose input was changed does not, and the replay says where.
TEST(Replay, ARecordedMissionReplaysToEveryRecordedState) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    auto mission = zfps.WriteScript("mission.script", R"script(
        set int level 1
        set int LevelCount 1
        scene 2
        frames 5
        input Vertical 1
        frames 200
        input Vertical 0
        damage "Zombie(Clone)" 1000
        seconds 9
        expect active GameUI/winMenu
    )script");
    const std::filesystem::path recording = home.path() / "mission.replay";
    auto recorded = zfps.Run({"--script", mission.string(), "--record", recording.string()});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const std::string text = ReadText(recording);
    const std::vector<std::string> expected = States(text);
    ASSERT_GE(expected.size(), 10u) << text.substr(0, 2000);

    auto replayed = zfps.Run({"--replay", recording.string()});
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(States(replayed.output), expected) << replayed.output;
    EXPECT_NE(replayed.output.find("reproduced all " + std::to_string(expected.size())),
              std::string::npos)
        << replayed.output;

    std::string changed = text;
    size_t move = changed.find(R"(input \"Vertical\" \"1\")");
    ASSERT_NE(move, std::string::npos);
    changed.replace(move, std::string(R"(input \"Vertical\" \"1\")").size(),
                    R"(input \"Vertical\" \"-1\")");
    std::ofstream(recording) << changed;
    auto differing = zfps.Run({"--replay", recording.string()});
    EXPECT_EQ(differing.exitCode, 1) << differing.output;
    EXPECT_NE(differing.output.find("differs from the recording"), std::string::npos)
        << differing.output;
}

}  // namespace
