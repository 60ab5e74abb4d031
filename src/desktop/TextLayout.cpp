/*
 * Wraps coloured text to a width and returns stretches of one colour with their positions in a
 * box. SplitWords cuts the runs into measured words, FillLines packs those into lines, and
 * LayOutText aligns the lines and joins neighbouring pieces. Widths come from the caller's measure
 * function, and each piece carries its own from then on.
 */
#include "desktop/TextLayout.h"

namespace {

// A word or a space, all in one colour; a word may be split over runs of several colours.
struct Piece {
    std::string text;
    Color color;
    float width = 0;
};
struct Word {
    std::vector<Piece> pieces;
    float width = 0;
    bool endsLine = false;  // a '\n' follows
};
struct Line {
    std::vector<Piece> pieces;
    float width = 0;
};

// Words with the single-space gaps between them dropped (a gap is remeasured where kept).
std::vector<Word> SplitWords(const std::vector<TextRun>& runs,
                             const std::function<float(std::string_view)>& measure) {
    std::vector<Word> words(1);
    auto addPiece = [&](std::string text, Color color) {
        if (text.empty()) return;
        float w = measure(text);
        words.back().pieces.push_back({std::move(text), color, w});
        words.back().width += w;
    };
    for (const TextRun& run : runs) {
        std::string pending;
        for (char c : run.text) {
            if (c != ' ' && c != '\n') {
                pending += c;
                continue;
            }
            addPiece(std::move(pending), run.color);
            pending.clear();
            // A separator closes the open word even when it is empty, so "a\n\nb" gives an empty
            // word in the middle, which FillLines turns into a blank line.
            words.back().endsLine = c == '\n';
            words.emplace_back();
        }
        // The end of a run does not close the word: "ab" in red then "cd" in blue is one word that
        // cannot break between them.
        addPiece(std::move(pending), run.color);
    }
    return words;
}

std::vector<Line> FillLines(const std::vector<Word>& words, float width, float spaceWidth) {
    std::vector<Line> lines(1);
    bool lineHasWord = false;
    bool spacePending = false;
    for (const Word& word : words) {
        if (!word.pieces.empty()) {
            float gap = lineHasWord && spacePending ? spaceWidth : 0;
            // With width 100, a line at 60, a gap of 5 and a word of 40 come to 105 and wrap;
            // exactly 100 would fit. A word wider than the box sits alone on its line and
            // overflows.
            if (lineHasWord && lines.back().width + gap + word.width > width) {
                lines.emplace_back();
                gap = 0;
            }
            Line& line = lines.back();
            if (gap > 0) {
                line.pieces.push_back({" ", word.pieces.front().color, spaceWidth});
                line.width += spaceWidth;
            }
            line.pieces.insert(line.pieces.end(), word.pieces.begin(), word.pieces.end());
            line.width += word.width;
            lineHasWord = true;
        }
        spacePending = true;
        if (word.endsLine) {
            lines.emplace_back();
            lineHasWord = false;
            spacePending = false;
        }
    }
    return lines;
}

// For room 100 and 40 used, thirds 0, 1 and 2 give 0, 30 and 60; text larger than its room gets a
// negative offset for 1 and 2.
float Along(float room, float used, int third) {
    return third == 0 ? 0 : (third == 1 ? (room - used) * 0.5f : room - used);
}

}  // namespace

std::vector<PlacedText> LayOutText(const std::vector<TextRun>& runs, float width, float height,
                                   TextAlignment alignment, float lineHeight,
                                   const std::function<float(std::string_view)>& measure) {
    std::vector<Line> lines = FillLines(SplitWords(runs, measure), width, measure(" "));
    // Alignment values count across, then down: 5 is column 2, row 1.
    int column = int(alignment) % 3, row = int(alignment) / 3;
    float top = Along(height, lineHeight * float(lines.size()), row);

    std::vector<PlacedText> placed;
    for (size_t i = 0; i < lines.size(); ++i) {
        float x = Along(width, lines[i].width, column);
        float y = top + lineHeight * float(i);
        // Starts false on each line, so a stretch never joins across a break and back() is not
        // called on an empty vector.
        bool lineStarted = false;
        for (const Piece& piece : lines[i].pieces) {
            // Neighbours of one colour draw as one stretch.
            if (lineStarted && placed.back().color == piece.color) {
                placed.back().text += piece.text;
                placed.back().width += piece.width;
            } else {
                placed.push_back({piece.text, piece.color, x, y, piece.width});
            }
            lineStarted = true;
            x += piece.width;
        }
    }
    return placed;
}
