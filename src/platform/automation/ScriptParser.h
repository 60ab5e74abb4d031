#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One command line of an automation script, split into words.
struct ScriptLine {
    int number = 0;  // 1-based line in the file
    std::vector<std::string> words;
};

// Splits a script into command lines: words are separated by spaces or tabs, `#` outside quotes
// starts a comment, a word in double quotes may hold spaces (\" and \\ inside quotes stand for
// themselves). Blank and comment-only lines are dropped. For an unterminated quote it returns
// nothing and sets `error` and `errorLine`.
std::optional<std::vector<ScriptLine>> SplitScript(std::string_view text, std::string* error,
                                                   int* errorLine);

// Strict number words: the whole word must be a number in range.
std::optional<int> ParseIntWord(std::string_view word);
std::optional<float> ParseFloatWord(std::string_view word);
