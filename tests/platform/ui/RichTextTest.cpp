/*
 * Checks how text with colour tags is split into coloured runs and how the same text looks with
 * its tags removed. One table of cases drives both functions, and a label then shows the effect of
 * its own colour and its rich text switch. Malformed tags are not errors; they stay in the visible
 * text.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace {

constexpr Color kBase = Color::White();
constexpr Color kRed = Color::FromRgba(0xFF0000FF);
constexpr Color kLime = Color::FromRgba(0x00FF00FF);
// The lowest byte is alpha: 0x80 is 128 of 255, about half.
constexpr Color kHalfBlue = Color::FromRgba(0x0000FF80);
constexpr Color kOrange = Color::FromRgba(0xFFA500FF);

struct RichCase {
    const char* text;
    std::vector<TextRun> runs;
};

class RichTextRuns : public testing::TestWithParam<RichCase> {};

TEST_P(RichTextRuns, SplitsAtColourTagsAndKeepsMalformedTagsAsText) {
    const RichCase& c = GetParam();
    EXPECT_EQ(ParseRichText(c.text, kBase), c.runs) << c.text;
    // The visible text is joined from the expected runs, so each row also checks the stripping
    // without a second expected string.
    std::string visible;
    for (const TextRun& run : c.runs) visible += run.text;
    EXPECT_EQ(StripRichText(c.text), visible) << c.text;
}

// Six hex digits give an opaque colour and eight add alpha, while five digits or a G leave the tag
// as text. A closing tag counts only when a tag is open, so the one after "redd" is shown too. In
// the last row white equals the base colour, which is why "a" and "b" become one run.
INSTANTIATE_TEST_SUITE_P(
    RichText, RichTextRuns,
    testing::Values(RichCase{"plain", {{"plain", kBase}}}, RichCase{"", {}},
                    RichCase{"<color=red>NPC:</color> bake it",
                             {{"NPC:", kRed}, {" bake it", kBase}}},
                    RichCase{"<color=#00FF00>ok</color>", {{"ok", kLime}}},
                    RichCase{"<color=#0000ff80>dim</color>", {{"dim", kHalfBlue}}},
                    RichCase{"<color=ORANGE>x</color>", {{"x", kOrange}}},
                    // Nested tags return to the outer colour, not the base.
                    RichCase{"<color=red>a<color=lime>b</color>c</color>d",
                             {{"a", kRed}, {"b", kLime}, {"c", kRed}, {"d", kBase}}},
                    // An unclosed tag colours the rest of the text.
                    RichCase{"x <color=red>rest", {{"x ", kBase}, {"rest", kRed}}},
                    // Not tags: shown as written.
                    RichCase{"<color=redd>x</color>", {{"<color=redd>x</color>", kBase}}},
                    RichCase{"<color=#12345>x", {{"<color=#12345>x", kBase}}},
                    RichCase{"<color=#GG0000>x", {{"<color=#GG0000>x", kBase}}},
                    RichCase{"a</color>b", {{"a</color>b", kBase}}},
                    RichCase{"<color=red", {{"<color=red", kBase}}},
                    RichCase{"5 < 6 > 4", {{"5 < 6 > 4", kBase}}},
                    // Empty runs vanish and same-colour neighbours merge.
                    RichCase{"<color=red></color>a<color=white>b</color>", {{"ab", kBase}}}));

TEST(TextLabel, VisibleTextDependsOnRichTextAndRunsTakeTheLabelColour) {
    Text label;
    label.text = "<color=red>5</color> kills";
    label.color = kLime;
    EXPECT_EQ(label.visibleText(), "5 kills");
    // The label's colour serves as the base: it fills the untagged part, while the tagged part
    // keeps its red.
    EXPECT_EQ(label.runs(), (std::vector<TextRun>{{"5", kRed}, {" kills", kLime}}));
    // With the switch off the tags are ordinary characters, and the whole string is a single run
    // in the label's colour.
    label.richText = false;
    EXPECT_EQ(label.visibleText(), "<color=red>5</color> kills");
    EXPECT_EQ(label.runs(), (std::vector<TextRun>{{"<color=red>5</color> kills", kLime}}));
}

}  // namespace
