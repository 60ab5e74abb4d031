/*
 * Runs the program as a separate process in a fresh temporary home and judges it from outside, by
 * its exit code, its printed output and the files it leaves behind. In these tests 0 means the run
 * went as asked, 1 that a script expectation failed or progress could not be saved, and 2 that the
 * program refused to start on what it was given. Tests that call Run twice use the same home, so
 * the second process meets the save left by the first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/persistence/SqliteSaveStore.h"
#include "support/ZfpsProcess.h"

namespace {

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
    // The huge frame count keeps the process busy long after both writes, so it cannot finish and
    // save in an orderly way before it is killed. Its text is also the marker for the kill, and it
    // stands after the two set commands in the script.
    auto script = zfps.WriteScript(
        "write.script", "set int cash 777\nset string spinTime \"a b\"\nframes 100000000\n");
    auto killed = zfps.RunAndKillAfter({"--script", script.string()}, "frames 100000000");
    // -1 stands for a process that did not exit by itself; any other code would mean the kill was
    // never put to the test.
    ASSERT_EQ(killed.exitCode, -1) << killed.output;

    auto check =
        zfps.WriteScript("check.script", "expect int cash 777\nexpect string spinTime \"a b\"\n");
    auto result = zfps.Run({"--script", check.string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST(Executable, AFailedExpectationExitsWithOneAndSaysBothValues) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    auto script = zfps.WriteScript("fail.script", "set int gold 3\nexpect int gold 4\n");
    auto result = zfps.Run({"--script", script.string()});
    EXPECT_EQ(result.exitCode, 1);
    // The 2 after the file name is the script line of the failed expectation, counted from 1.
    EXPECT_NE(result.output.find("fail.script:2: expect int: \"gold\": expected 4, actual 3"),
              std::string::npos)
        << result.output;
}

TEST(Executable, AFaultyScriptRunsNothingAndExitsWithTwo) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    auto script = zfps.WriteScript("bad.script", "set int cash 1\nfly away\n");
    auto result = zfps.Run({"--script", script.string()});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("bad.script:2: unknown command \"fly\""), std::string::npos)
        << result.output;
    // The first script line is valid, yet it must not run either: the whole script is checked
    // before the save file is created, so no file may exist.
    EXPECT_FALSE(std::filesystem::exists(zfps.dataDir() / "save.sqlite"));
}

TEST(Executable, ADamagedSaveIsKeptAsideAndTheGameStartsAfresh) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    // The program has not run in this home yet, so the folder must be made here before the bytes
    // can be planted.
    std::filesystem::create_directories(zfps.dataDir());
    const std::string garbage = "this is not a database, just bytes \x01\x02\x03";
    std::ofstream(zfps.dataDir() / "save.sqlite", std::ios::binary) << garbage;

    auto script = zfps.WriteScript("fresh.script", "expect int cash 0\n");
    auto result = zfps.Run({"--script", script.string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(zfps.dataDir())) {
        // Only the start of the name is fixed, so the folder is searched by prefix.
        if (entry.path().filename().string().starts_with("save.corrupt-"))
            kept.push_back(entry.path());
    }
    // An assertion rather than an expectation, because kept[0] below needs an entry to exist.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadText(kept[0]), garbage);
    EXPECT_NE(result.output.find(kept[0].filename().string()), std::string::npos) << result.output;
}

TEST(Executable, AnUnusableDataFolderIsNamedAndExitsWithTwo) {
    TempFolder home;
    std::ofstream(home.path() / "plain-file") << "x";
    // A path beneath a regular file can never become a folder, whatever rights the user running
    // the test has.
    std::filesystem::path bad = home.path() / "plain-file" / "zfps";
    ZfpsProcess zfps(home.path());
    auto result = zfps.Run({"--data-dir", bad.string(), "--frames", "1"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find(bad.string()), std::string::npos) << result.output;
}

// The game plays on with what the player won, says on every dump and at the end that it is not
// saved, and ends non-zero: a run that lost progress does not pass for one that kept it.
TEST(Executable, ADiskThatRefusesWritesEndsTheRunWithOneAndSaysSo) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    // This run creates the save while writing still works, so the limited run below fails on
    // storing a value and not on creating the file.
    ASSERT_EQ(zfps.Run({"--frames", "1"}).exitCode, 0);
    zfps.LimitFileSize(1);
    auto script = zfps.WriteScript("full.script",
                                   "set int cash 1234\nframes 10\nexpect int cash 1234\ndump\n");
    auto result = zfps.Run({"--script", script.string()});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("could not save \"cash\""), std::string::npos) << result.output;
    // The two checks on "unsaved" work as a pair: the key must be in the dump, and its value must
    // not be the empty string.
    EXPECT_NE(result.output.find("\"unsaved\": \""), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("\"unsaved\": \"\""), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("progress of this run could not be saved"), std::string::npos)
        << result.output;
}

TEST(Executable, ASaveInUseBySomeoneElseIsNamedOnceAndExitsWithTwo) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    ASSERT_EQ(zfps.Run({"--frames", "1"}).exitCode, 0);
    const std::string file = (zfps.dataDir() / "save.sqlite").string();
    Log quiet(false);
    // The store stays open in the test's own process until the end of the test, so the file is in
    // use throughout the Run below.
    auto holder = SqliteSaveStore::Open(file, quiet, nullptr);
    ASSERT_NE(holder, nullptr);
    auto result = zfps.Run({"--frames", "1"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("zfps: cannot use the save file " + file +
                                 ": it is in use by another copy of the game\n"),
              std::string::npos)
        << result.output;
    // The inner find gives the first mention and the outer one starts a character later, so npos
    // means there is no second. With no mention at all, npos + 1 wraps to 0 and this check would
    // pass too; the expectation above rules that case out.
    EXPECT_EQ(result.output.find("save file", result.output.find("save file") + 1),
              std::string::npos)
        << result.output;
}

TEST(Executable, ANegativeFrameCountIsRefusedInAFewWords) {
    TempFolder home;
    auto result = ZfpsProcess(home.path()).Run({"--frames", "-5"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("N is a whole number of frames, 0 to 9223372036854775807"),
              std::string::npos)
        << result.output;
    // The size limit keeps the refusal to a short message instead of a long help text.
    EXPECT_LT(result.output.size(), 200u) << result.output;
}

}  // namespace
