/*
 * Checks where the save and log files go and whether their folders can be used. The first tests
 * hand AppPaths::Resolve a made-up environment, so the variables of the test process need not be
 * changed. The folder tests give EnsureWritableFolder real paths below a temporary root, which the
 * fixture makes anew for each test and removes afterwards.
 */
#include "platform/persistence/AppPaths.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(AppPaths, FollowsTheXdgFoldersAndFallsBackToTheHomeFolder) {
    struct Case {
        const char* what;
        // In order: the XDG data folder, the XDG state folder, HOME, and the home folder that is
        // used when HOME is unset or empty.
        AppEnvironment environment;
        // Replaces the whole data folder when set: no zfps is added to it, and the state folder is
        // not affected.
        std::optional<fs::path> dataDirOverride;
        const char* dataDir;
        const char* stateDir;
    };
    // Each folder is chosen on its own: an absolute XDG path wins, while an unset, empty or
    // relative one falls back to the home folder. In the "HOME empty" case data comes from the
    // home folder and state still from XDG.
    const Case cases[] = {
        {"absolute XDG folders",
         {"/xdg/data", "/xdg/state", "/home/ann", "/home/acct"},
         {},
         "/xdg/data/zfps",
         "/xdg/state/zfps"},
        {"XDG unset",
         {{}, {}, "/home/ann", "/home/acct"},
         {},
         "/home/ann/.local/share/zfps",
         "/home/ann/.local/state/zfps"},
        {"XDG empty",
         {"", "", "/home/ann", {}},
         {},
         "/home/ann/.local/share/zfps",
         "/home/ann/.local/state/zfps"},
        {"XDG relative",
         {"data", "./state", "/home/ann", {}},
         {},
         "/home/ann/.local/share/zfps",
         "/home/ann/.local/state/zfps"},
        {"HOME unset",
         {{}, {}, {}, "/home/acct"},
         {},
         "/home/acct/.local/share/zfps",
         "/home/acct/.local/state/zfps"},
        {"HOME empty",
         {{}, "/xdg/state", "", "/home/acct"},
         {},
         "/home/acct/.local/share/zfps",
         "/xdg/state/zfps"},
        {"data folder given",
         {"/xdg/data", {}, "/home/ann", {}},
         fs::path("/tmp/run 1"),
         "/tmp/run 1",
         "/home/ann/.local/state/zfps"},
        {"no home but XDG folders",
         {"/xdg/data", "/xdg/state", {}, {}},
         {},
         "/xdg/data/zfps",
         "/xdg/state/zfps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto paths = AppPaths::Resolve(c.environment, c.dataDirOverride, &error);
        // Ends the test on failure, since paths is dereferenced below.
        ASSERT_TRUE(paths) << error;
        EXPECT_EQ(paths->dataDir, c.dataDir);
        EXPECT_EQ(paths->stateDir, c.stateDir);
        EXPECT_EQ(paths->SaveFile(), fs::path(c.dataDir) / "save.sqlite");
        EXPECT_EQ(paths->LogFile(), fs::path(c.stateDir) / "zfps.log");
    }
}

TEST(AppPaths, WithoutAnyHomeAFolderThatNeedsOneIsAnError) {
    std::string error;
    EXPECT_FALSE(AppPaths::Resolve({{}, "/xdg/state", {}, {}}, std::nullopt, &error));
    EXPECT_NE(error.find("XDG_DATA_HOME"), std::string::npos) << error;
    // The data folder is given, so only the state folder needs a home; its relative XDG path does
    // not count and both homes are empty.
    EXPECT_FALSE(AppPaths::Resolve({{}, "relative", "", ""}, fs::path("/data"), &error));
    EXPECT_NE(error.find("XDG_STATE_HOME"), std::string::npos) << error;
}

class AppPathsFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so it needs a writable string.
        std::string pattern = (fs::temp_directory_path() / "zfps-paths-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        // Entries can be removed only from a folder its owner may write to.
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(AppPathsFolderTest, CreatesMissingFoldersAndLeavesNoProbeBehind) {
    fs::path folder = root / "share" / "zfps";
    Status status = AppPaths::EnsureWritableFolder(folder);
    EXPECT_TRUE(status.ok()) << status.message();
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
    // A folder that already exists passes too.
    EXPECT_TRUE(AppPaths::EnsureWritableFolder(folder).ok());
}

// Paths under a regular file can never become folders, whatever the user's rights.
TEST_F(AppPathsFolderTest, AFolderThatCannotBeMadeOrWrittenIsAnErrorNamingIt) {
    // The temporary stream closes at the end of the statement, so the file is complete for the
    // checks below.
    std::ofstream(root / "somefile") << "x";
    fs::create_directory(root / "locked");
    fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    // Root may write whatever the permission bits say, so the locked folder would prove nothing
    // there.
    const bool rightsStopWrites = geteuid() != 0;

    const fs::path folders[] = {root / "somefile" / "zfps", root / "somefile"};
    for (const fs::path& folder : folders) {
        Status status = AppPaths::EnsureWritableFolder(folder);
        EXPECT_FALSE(status.ok()) << folder;
        EXPECT_NE(status.message().find(folder.string()), std::string::npos) << status.message();
    }
    if (rightsStopWrites) {
        Status status = AppPaths::EnsureWritableFolder(root / "locked");
        EXPECT_FALSE(status.ok());
        EXPECT_NE(status.message().find((root / "locked").string()), std::string::npos);
    }
}

}  // namespace
