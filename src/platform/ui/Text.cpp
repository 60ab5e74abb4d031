/*
 * Passes tagged text to the rich text parser, or keeps it whole when richText is off.
 */
#include "platform/ui/Text.h"

std::string Text::visibleText() const {
    return richText ? StripRichText(text) : text;
}

std::vector<TextRun> Text::runs() const {
    if (!richText) {
        if (text.empty()) return {};
        return {{text, color}};
    }
    return ParseRichText(text, color);
}
