/*
 * Checks how moments are written as text and read back in a given culture, and how a count of
 * seconds is cut into days, hours, minutes and seconds. Moments are built from local calendar
 * fields, so the expected texts hold in the time zone of the machine running the tests. Each case
 * goes through Format and then Parse, or hands Parse foreign text and looks at the status. The
 * culture cases watch the log as well, since an unknown name is reported there.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/app/LocalDateFormat.h"
#include "platform/app/TimeSpan.h"
#include "platform/runtime/Log.h"

namespace {

SystemTime LocalMoment(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value makes mktime work out whether daylight saving applies on that date; a fixed
    // 0 could shift summer moments by an hour.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

struct Cultures : testing::TestWithParam<const char*> {
    Log log{false};
};

TEST_P(Cultures, AMomentWrittenAsTextReadsBackToTheSecond) {
    LocalDateFormat format(log, GetParam());
    for (SystemTime moment :
         {LocalMoment(2024, 3, 5, 10, 0, 0), LocalMoment(1999, 12, 31, 23, 59, 59),
          LocalMoment(2030, 7, 1, 0, 0, 1)}) {
        std::string text = format.Format(moment);
        DateTimeParse back = format.Parse(text);
        ASSERT_TRUE(back.ok()) << back.status.message();
        EXPECT_EQ(back.moment, moment) << text;
    }
    // Below a second is not kept.
    SystemTime precise = LocalMoment(2024, 3, 5, 10, 0, 0) + std::chrono::milliseconds(750);
    EXPECT_EQ(format.Parse(format.Format(precise)).moment, LocalMoment(2024, 3, 5, 10, 0, 0));
}

// "" is whatever the environment running the tests names.
INSTANTIATE_TEST_SUITE_P(LocalDateFormat, Cultures, testing::Values("", "C"));

TEST(LocalDateFormat, TextThatIsNotOursFailsToParseWithoutThrowing) {
    Log log(false);
    LocalDateFormat format(log, "C");
    ASSERT_EQ(format.Format(LocalMoment(2024, 3, 5, 10, 0, 0)), "03/05/24 10:00:00");
    // Near misses matter most here: a date without a time, trailing words, month 13, 31 February
    // and hour 25 all have to fail.
    for (const char* text :
         {"", "yesterday", "03/05/24", "2024-03-05 10:00:00", "03/05/24 10:00:00 later",
          "13/05/24 10:00:00", "02/31/24 10:00:00", "03/05/24 25:00:00"}) {
        DateTimeParse parse = format.Parse(text);
        EXPECT_FALSE(parse.ok()) << text;
        EXPECT_NE(parse.status.message().find("cannot parse \"" + std::string(text) + "\""),
                  std::string::npos)
            << parse.status.message();
    }
}

TEST(LocalDateFormat, AnUnknownCultureFallsBackToTheClassicOneWithALogLine) {
    Log log(false);
    std::vector<std::string> lines;
    // The sink is added before the format is built because the fallback line is logged during
    // construction.
    log.AddSink([&](std::string_view line) { lines.emplace_back(line); });
    LocalDateFormat format(log, "xx_NOWHERE.UTF-8");
    EXPECT_EQ(format.cultureName(), "C");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("xx_NOWHERE.UTF-8"), std::string::npos);
    EXPECT_TRUE(format.Parse(format.Format(LocalMoment(2024, 3, 5, 10, 0, 0))).ok());
}

struct SpanCase {
    double seconds;
    int64_t days;
    int hours, minutes, secondsPart;
};

TEST(TimeSpan, SplitsIntoTheWholePartsACountdownShows) {
    // For 30 * 3600 + 61.9 seconds, one day leaves 21661.9, six hours leave 61.9, and that gives 1
    // minute and 1 second. Negative spans cut towards zero, so -90 is -1 minute and -30 seconds,
    // not -2 and 30.
    const SpanCase cases[] = {
        {1, 0, 0, 0, 1},          {12 * 3600 - 1, 0, 11, 59, 59},
        {12 * 3600, 0, 12, 0, 0}, {30 * 3600 + 61.9, 1, 6, 1, 1},  // parts are cut, not rounded
        {-90, 0, 0, -1, -30},
    };
    for (const SpanCase& c : cases) {
        TimeSpan span{c.seconds};
        EXPECT_EQ(span.days(), c.days) << c.seconds;
        EXPECT_EQ(span.hours(), c.hours) << c.seconds;
        EXPECT_EQ(span.minutes(), c.minutes) << c.seconds;
        EXPECT_EQ(span.seconds(), c.secondsPart) << c.seconds;
    }
    SystemTime ten = LocalMoment(2024, 3, 5, 10, 0, 0);
    EXPECT_DOUBLE_EQ(TimeSpan::Between(ten, LocalMoment(2024, 3, 5, 22, 0, 0)).totalHours(), 12.0);
    EXPECT_DOUBLE_EQ(TimeSpan::Between(LocalMoment(2024, 3, 5, 22, 0, 0), ten).totalHours(), -12.0);
}

}  // namespace
