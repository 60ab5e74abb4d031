#include <gtest/gtest.h>

#include "autoplay/ScreenReading.h"

namespace {

// The numbers the bot reads off labels: counters, "k / n" kill counts, prices on buttons.
TEST(ScreenReading, TheFirstWholeNumberOfALabelIsWhatTheBotReads) {
    struct Case {
        const char* text;
        std::optional<int> number;
    };
    const Case cases[] = {
        {"300", 300},        {"2 / 6", 2}, {"Buy: 300 cash", 300},
        {"2000 cash", 2000}, {"-5", -5},   {"Starting weapon", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FirstNumber(c.text), c.number) << '"' << c.text << '"';
}

}  // namespace
