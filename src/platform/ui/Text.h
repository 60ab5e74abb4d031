#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"
#include "platform/ui/RichText.h"

// Where a label's text sits inside its rect.
// clang-format off
enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// clang-format on

// A text label. Labels take no pointer presses: a label on a button passes the press to the
// button, and a label over one does not block it.
class Text : public Component {
public:
    // As written, colour tags included.
    std::string text;
    // Reference pixels.
    int fontSize = 14;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Off: tags are shown as written.
    bool richText = true;

    // The text the player reads: colour tags removed (unless richText is off).
    std::string visibleText() const;
    // The text in drawing order, split where its colour changes; untagged text takes `color`.
    std::vector<TextRun> runs() const;
};
