/*
 * Writes analytics events to a temporary folder under a fixed clock and reads the resulting file
 * back line by line. The fixture owns the folder and a log whose lines are collected, so a test
 * can check the returned Status, the file and the log for the same event. Between them the tests
 * cover normal writing, the disabled option and a folder that cannot be written to.
 */
#include "platform/packages/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/runtime/Log.h"
#include "support/ZfpsProcess.h"

namespace fs = std::filesystem;

namespace {

// 2025-04-01 18:22:03.125 UTC.
const auto kWhen =
    std::chrono::system_clock::from_time_t(1743531723) + std::chrono::milliseconds(125);

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct AnalyticsFixture {
    TempFolder folder;
    Log log{false};
    std::vector<std::string> logLines;
    AnalyticsFixture() {
        // The sink captures this, so the fixture must stay where it was built for as long as its
        // log is in use.
        log.AddSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    Analytics Make(AnalyticsOptions options = {}) {
        return Analytics(folder.path(), log, options, [] { return kWhen; });
    }
};

TEST(Analytics, EachEventIsOneJsonLineReadBackWithItsTimeNameAndValues) {
    AnalyticsFixture f;
    Analytics analytics = f.Make();
    EXPECT_TRUE(analytics.CustomEvent("Level_Start_v42", {{"level", 3}}).complete());
    EXPECT_TRUE(analytics.CustomEvent("Level_Win_v42", {{"level", 3}, {"kills", -1}}).complete());
    // The byte 0xFF cannot occur in valid UTF-8. The event must still be written, as a line that
    // parses as JSON.
    EXPECT_TRUE(analytics.CustomEvent("bad \xff name").complete());

    auto lines = Lines(f.folder.path() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    // Comparing the whole text also fixes the key order and the three millisecond digits.
    EXPECT_EQ(
        lines[0],
        R"({"time":"2025-04-01T18:22:03.125Z","event":"Level_Start_v42","values":{"level":3}})");
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["event"], "Level_Win_v42");
    EXPECT_EQ(second["values"], (nlohmann::json{{"kills", -1}, {"level", 3}}));
    // An event sent without values still gets an empty object, so a reader can rely on the key.
    EXPECT_EQ(nlohmann::json::parse(lines[2])["values"], nlohmann::json::object());
    EXPECT_TRUE(f.logLines.empty());
}

TEST(Analytics, TurnedOffItWritesNothing) {
    AnalyticsFixture f;
    Analytics analytics = f.Make({.disabled = true});
    EXPECT_TRUE(analytics.CustomEvent("Level_Start_v42", {{"level", 1}}).ok());
    // The call reports success, but not even an empty file may appear.
    EXPECT_FALSE(fs::exists(analytics.file()));
}

TEST(Analytics, AFolderThatRefusesWritesIsLoggedOnceAndTheGameGoesOn) {
    AnalyticsFixture f;
    // This subfolder is not created, so the file inside it cannot be opened.
    Analytics analytics(f.folder.path() / "missing", f.log, {}, [] { return kWhen; });

    Status first = analytics.CustomEvent("Level_Start_v42", {{"level", 1}});
    Status second = analytics.CustomEvent("Level_Win_v42", {{"level", 1}});

    EXPECT_FALSE(first.ok());
    EXPECT_FALSE(second.ok());
    EXPECT_NE(second.message().find("Level_Win_v42"), std::string::npos) << second.message();
    // Both events return their own error, but the second adds no log line, which keeps a lasting
    // fault from flooding the log.
    ASSERT_EQ(f.logLines.size(), 1u);
    EXPECT_NE(f.logLines[0].find("analytics.jsonl"), std::string::npos) << f.logLines[0];
}

}  // namespace
