#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Color.h"

// A stretch of text drawn in one colour.
struct TextRun {
    std::string text;
    Color color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits a label's text at its colour tags. `<color=VALUE>` opens a run in that colour (VALUE as
// ParseColor reads it) until its `</color>` or the end of the text; tags nest. Untagged text
// takes `baseColor`. A tag that does not parse — an unknown colour, a missing '>', a `</color>`
// with nothing open — is not a tag: it stays in the text as written, so a typo shows on screen
// instead of swallowing the words after it. Empty runs are dropped and neighbours of one colour
// are merged.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);

// The text as the player reads it: every run's text, tags removed.
std::string StripRichText(std::string_view text);
