/*
 * Turns script text into numbered lists of words, and single words into numbers. The splitter is
 * one pass per line with two flags: whether a word has begun and whether a quote is open. It knows
 * nothing of commands; the number parsers are called later, by whoever expects a number, and
 * answer with nothing instead of a partial value.
 */
#include "platform/automation/ScriptParser.h"

#include <charconv>
#include <cmath>

std::optional<std::vector<ScriptLine>> SplitScript(std::string_view text, std::string* error,
                                                   int* errorLine) {
    std::vector<ScriptLine> lines;
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        number += 1;
        ScriptLine parsed{number, {}};
        std::string word;
        bool inWord = false, quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            char c = line[i];
            if (quoted) {
                // A backslash before any other character is kept as it is, so "C:\dir" needs no
                // doubling.
                if (c == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[++i];
                } else if (c == '"') {
                    quoted = false;
                } else {
                    word += c;
                }
            } else if (c == '"') {
                // Opening a quote begins a word even if nothing is in it, so "" gives an empty
                // word. Quoted and plain parts that touch form one word: a"b c"d becomes ab cd.
                quoted = inWord = true;
            } else if (c == '#') {
                break;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                if (inWord) parsed.words.push_back(std::move(word));
                word.clear();
                inWord = false;
            } else {
                word += c;
                inWord = true;
            }
        }
        // Quotes do not carry over to the next line.
        if (quoted) {
            *error = "a quote is not closed";
            *errorLine = number;
            return std::nullopt;
        }
        if (inWord) parsed.words.push_back(std::move(word));
        if (!parsed.words.empty()) lines.push_back(std::move(parsed));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

std::optional<int> ParseIntWord(std::string_view word) {
    int value = 0;
    const char* begin = word.data();
    // std::from_chars takes a minus sign but no plus, so a plus is stepped over here.
    if (!word.empty() && word.front() == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, word.data() + word.size(), value);
    if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloatWord(std::string_view word) {
    float value = 0;
    const char* begin = word.data();
    if (!word.empty() && word.front() == '+') ++begin;
    auto [end, ec] = std::from_chars(begin, word.data() + word.size(), value);
    // Stopping early means trailing characters, as in "1.5x". The finite test is needed because
    // std::from_chars also reads "inf" and "nan".
    if (word.empty() || ec != std::errc() || end != word.data() + word.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}
