#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

// A stretch of one colour placed on screen.
struct PlacedText {
    std::string text;
    Color color;
    // Its top-left corner, pixels from the box's top-left corner (y down).
    float x = 0, y = 0;
    // Pixels across, as measured.
    float width = 0;
};

// Where the words of a label go in a box of `width` × `height` pixels: lines broken at spaces
// to fit the width (a word wider than the box keeps a line of its own and overflows), broken at
// every '\n', each line placed by the alignment, the block placed vertically by it too. Colour
// runs keep their colours across breaks. `measure` gives the width in pixels of a piece of
// text; `lineHeight` is the pixels from one line's top to the next.
std::vector<PlacedText> LayOutText(const std::vector<TextRun>& runs, float width, float height,
                                   TextAlignment alignment, float lineHeight,
                                   const std::function<float(std::string_view)>& measure);
