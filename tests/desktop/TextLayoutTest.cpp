/*
 * Checks how runs of coloured text are broken into lines and placed in a box, using a fixed-width
 * measure instead of a real font. Each test passes its runs through Lay, which fixes the line
 * height at 20, and compares the text, colour and position of the pieces that come back in order.
 */
#include "desktop/TextLayout.h"

#include <gtest/gtest.h>

namespace {

// Every character 10 pixels wide, so positions read as character counts.
float Measure(std::string_view text) {
    return 10.0f * float(text.size());
}

std::vector<PlacedText> Lay(const std::vector<TextRun>& runs, float width, TextAlignment alignment,
                            float height = 100) {
    return LayOutText(runs, width, height, alignment, 20, Measure);
}

const Color kWhite = Color::White();
const Color kRed{1, 0, 0, 1};

TEST(TextLayout, LinesBreakAtSpacesToFitTheWidth) {
    auto placed = Lay({{"Kill all zombies now", kWhite}}, 120, TextAlignment::UpperLeft);
    // "Kill all zombies" would be 160 wide, over the 120 allowed, while "zombies now" is 110 and
    // fits. The space at the break belongs to neither line.
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].text, "Kill all");
    EXPECT_EQ(placed[1].text, "zombies now");
    EXPECT_FLOAT_EQ(placed[1].y, 20);

    // A word wider than the box keeps a line of its own rather than vanishing.
    placed = Lay({{"a verylongword b", kWhite}}, 50, TextAlignment::UpperLeft);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[1].text, "verylongword");

    // The newline breaks the line although all the text would fit in 500.
    placed = Lay({{"one\ntwo", kWhite}}, 500, TextAlignment::UpperLeft);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1].text, "two");
    EXPECT_FLOAT_EQ(placed[1].x, 0);
}

TEST(TextLayout, AlignmentPlacesLinesAndTheBlock) {
    struct Case {
        TextAlignment alignment;
        float x, y;
    };
    // "abc" is 30 wide and 20 tall in a 100 × 100 box.
    const Case cases[] = {
        {TextAlignment::UpperLeft, 0, 0},   {TextAlignment::UpperCenter, 35, 0},
        {TextAlignment::UpperRight, 70, 0}, {TextAlignment::MiddleCenter, 35, 40},
        {TextAlignment::LowerLeft, 0, 80},  {TextAlignment::LowerRight, 70, 80},
    };
    // For example, MiddleCenter leaves (100 - 30) / 2 = 35 on the left and (100 - 20) / 2 = 40
    // above.
    for (const Case& c : cases) {
        auto placed = Lay({{"abc", kWhite}}, 100, c.alignment);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_FLOAT_EQ(placed[0].x, c.x) << int(c.alignment);
        EXPECT_FLOAT_EQ(placed[0].y, c.y) << int(c.alignment);
    }
}

TEST(TextLayout, ColoursKeepTheirRunsAcrossBreaks) {
    // "Cash 500" is 80 wide and "500 coins" 90, both over 60, so one break falls between the runs
    // and the other inside the red one.
    auto placed = Lay({{"Cash ", kWhite}, {"500 coins", kRed}}, 60, TextAlignment::UpperLeft);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0].text, "Cash");
    EXPECT_EQ(placed[0].color, kWhite);
    EXPECT_EQ(placed[1].text, "500");
    EXPECT_EQ(placed[1].color, kRed);
    EXPECT_FLOAT_EQ(placed[1].y, 20);
    EXPECT_EQ(placed[2].text, "coins");

    // Two colours in one word sit side by side on one line.
    placed = Lay({{"x", kWhite}, {"10", kRed}}, 500, TextAlignment::UpperLeft);
    // A piece holds a single colour, so one line gives two pieces, the second starting after one
    // character.
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_FLOAT_EQ(placed[1].x, 10);
    EXPECT_FLOAT_EQ(placed[1].y, 0);
}

}  // namespace
