/*
 * Checks the names of crash reports and that a crashing process leaves one behind. The crash
 * happens in a forked child, so the test itself survives to read the folder.
 */
#include "desktop/CrashReport.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/ZfpsProcess.h"

namespace {

TEST(CrashReport, FileNamesCarryTheUtcTime) {
    struct Case {
        std::time_t when;
        const char* name;
    };
    const Case cases[] = {
        {0, "crash-19700101T000000Z.txt"},
        {951782400, "crash-20000229T000000Z.txt"},  // a leap day of a century year
        {1798023599, "crash-20261223T105959Z.txt"},
        {-1, "crash-19691231T235959Z.txt"},
    };
    for (const Case& c : cases) {
        char name[64];
        CrashFileName(c.when, name);
        EXPECT_STREQ(name, c.name) << c.when;
    }
}

TEST(CrashReport, AFatalSignalLeavesAReportAndStillKillsTheProcess) {
    TempFolder folder;
    pid_t child = fork();
    if (child == 0) {
        InstallCrashReport(folder.path());
        raise(SIGSEGV);
        // Reached only if the signal did not kill the child; the normal exit then fails the check
        // below. Unlike exit, _exit runs none of the cleanup inherited from the test process.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    int reports = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        std::string name = entry.path().filename().string();
        if (!name.starts_with("crash-")) continue;
        reports += 1;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("SIGSEGV"), std::string::npos);
        EXPECT_NE(text.str().find("backtrace"), std::string::npos);
    }
    EXPECT_EQ(reports, 1);
}

}  // namespace
