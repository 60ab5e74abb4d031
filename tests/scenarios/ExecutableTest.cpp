#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/ZfpsProcess.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Executable, RunsHeadlessForAFixedNumberOfFrames) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    auto result = zfps.Run({"--frames", "600"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("scene 0 \"Splash\" loaded"), std::string::npos) << result.output;
    EXPECT_TRUE(std::filesystem::exists(zfps.dataDir() / "save.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(home.path() / "state/zfps/zfps.log"));
}

TEST(Executable, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    auto script = zfps.WriteScript("write.script", "set int cash 777\nset string spinTime \"a b\"\nframes 100000000\n");
    auto killed = zfps.RunAndKillAfter({"--script", script.string()}, "frames 100000000");
    ASSERT_EQ(killed.exitCode, -1) << killed.output;

    auto check = zfps.WriteScript("check.script", "expect int cash 777\nexpect string spinTime \"a b\"\n");
    auto result = zfps.Run({"--script", check.string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST(Executable, AFailedExpectationExitsWithOneAndSaysBothValues) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    auto script = zfps.WriteScript("fail.script", "set int gold 3\nexpect int gold 4\n");
    auto result = zfps.Run({"--script", script.string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("fail.script:2: expect int: \"gold\": expected 4, actual 3"), std::string::npos)
        << result.output;
}

TEST(Executable, AFaultyScriptRunsNothingAndExitsWithTwo) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    auto script = zfps.WriteScript("bad.script", "set int cash 1\nfly away\n");
    auto result = zfps.Run({"--script", script.string()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("bad.script:2: unknown command \"fly\""), std::string::npos) << result.output;
    EXPECT_FALSE(std::filesystem::exists(zfps.dataDir() / "save.sqlite"));
}

TEST(Executable, ADamagedSaveIsKeptAsideAndTheGameStartsAfresh) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    std::filesystem::create_directories(zfps.dataDir());
    const std::string garbage = "this is not a database, just bytes \x01\x02\x03";
    std::ofstream(zfps.dataDir() / "save.sqlite", std::ios::binary) << garbage;

    auto script = zfps.WriteScript("fresh.script", "expect int cash 0\n");
    auto result = zfps.Run({"--script", script.string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(zfps.dataDir())) {
        if (entry.path().filename().string().starts_with("save.corrupt-")) kept.push_back(entry.path());
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadAll(kept[0]), garbage);
    EXPECT_NE(result.output.find(kept[0].filename().string()), std::string::npos) << result.output;
}

TEST(Executable, AnUnusableDataFolderIsNamedAndExitsWithTwo) {
    TempFolder home;
    std::ofstream(home.path() / "plain-file") << "x";
    std::filesystem::path bad = home.path() / "plain-file" / "zfps";
    ZfpsProcess zfps(home.path());
    auto result = zfps.Run({"--data-dir", bad.string(), "--frames", "1"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find(bad.string()), std::string::npos) << result.output;
}

}  // namespace
