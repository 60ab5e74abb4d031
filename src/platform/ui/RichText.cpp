/*
 * Splits tagged text into coloured runs in one left-to-right pass. At each position the parser
 * tries an opening tag, then a closing one, and otherwise takes one character as text. The builder
 * keeps a stack of open colours and turns pending text into a run, in the top colour, before a tag
 * changes that stack. Stripping reuses the same parse, so both agree on what counts as a tag.
 */
#include "platform/ui/RichText.h"

#include <optional>

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

class RunBuilder {
public:
    // The base colour stays at the bottom of the stack, so Flush can read back() as long as Close
    // is called only when CanClose holds.
    explicit RunBuilder(Color baseColor) : stack{baseColor} {}

    void Char(char c) { pending += c; }
    void Open(Color color) {
        Flush();
        stack.push_back(color);
    }
    bool CanClose() const { return stack.size() > 1; }
    void Close() {
        Flush();
        stack.pop_back();
    }
    std::vector<TextRun> Finish() {
        Flush();
        return std::move(runs);
    }

private:
    void Flush() {
        if (pending.empty()) return;
        // An empty tag pair leaves no run of its own, so the text before and after it joins into
        // one run.
        if (!runs.empty() && runs.back().color == stack.back()) {
            runs.back().text += pending;
        } else {
            runs.push_back({std::move(pending), stack.back()});
        }
        // A moved-from string has an unspecified value, so it is cleared before more text is
        // added.
        pending.clear();
    }

    std::vector<Color> stack;
    std::vector<TextRun> runs;
    std::string pending;
};

// The colour of an opening tag at the start of `rest`, and the tag's length.
std::optional<std::pair<Color, size_t>> OpeningTag(std::string_view rest) {
    if (!rest.starts_with(kOpen)) return std::nullopt;
    size_t end = rest.find('>', kOpen.size());
    if (end == std::string_view::npos) return std::nullopt;
    std::optional<Color> color = ParseColor(rest.substr(kOpen.size(), end - kOpen.size()));
    if (!color) return std::nullopt;
    return std::pair{*color, end + 1};
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor) {
    RunBuilder builder(baseColor);
    size_t i = 0;
    while (i < text.size()) {
        std::string_view rest = text.substr(i);
        if (auto tag = OpeningTag(rest)) {
            builder.Open(tag->first);
            i += tag->second;
        } else if (rest.starts_with(kClose) && builder.CanClose()) {
            builder.Close();
            i += kClose.size();
        } else {
            builder.Char(text[i]);
            i += 1;
        }
    }
    return builder.Finish();
}

std::string StripRichText(std::string_view text) {
    std::string visible;
    for (const TextRun& run : ParseRichText(text, Color::White())) visible += run.text;
    return visible;
}
