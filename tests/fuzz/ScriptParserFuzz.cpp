// The automation script's splitter and number words, on any bytes: it splits or names the line
// of an unclosed quote, and every word it gives back is one the driver can hold.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/automation/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    int errorLine = 0;
    auto lines = SplitScript(text, &error, &errorLine);
    if (!lines) {
        if (error.empty() || errorLine < 1) std::abort();
        return 0;
    }
    int previous = 0;
    for (const ScriptLine& line : *lines) {
        // Lines come in file order, and a kept line has words.
        if (line.number <= previous || line.words.empty()) std::abort();
        previous = line.number;
        for (const std::string& word : line.words) {
            ParseIntWord(word);
            ParseFloatWord(word);
        }
    }
    return 0;
}
