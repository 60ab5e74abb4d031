#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/ScriptParser.h"
#include "platform/runtime/Status.h"

class OperationRegistry;
class Runtime;

// Plays automation scripts against a runtime (see the README for the language). A script is
// loaded and checked as a whole first — unknown commands, missing or extra words, bad numbers,
// unknown operations — so a faulty script runs nothing; then it runs line by line and stops at
// the first failure.
class ScriptDriver {
public:
    using Args = std::vector<std::string>;

    struct Command {
        // One word, or two for a command with a kind ("expect int").
        std::string name;
        // The words after the name, for messages ("KEY VALUE").
        std::string usage;
        size_t minArgs = 0;
        size_t maxArgs = 0;
        // Why the words are wrong, or "" — before anything runs.
        std::function<std::string(const Args&)> check;
        // Why the command failed, or "".
        std::function<std::string(Runtime&, const Args&)> run;
        // It advances frames itself (frames, seconds): a recording keeps those frames, not it.
        bool runsFrames = false;
    };

    // The built-in commands; `call` is checked against these operations.
    ScriptDriver(const OperationRegistry& operations, std::ostream& out);

    // Adds or replaces a command (later layers add tap, input, damage, ...); before Load.
    void Add(Command command);

    // Fails with every fault found, one "file:line: message" per line.
    Status Load(std::string_view text, const std::string& fileName);
    Status LoadFile(const std::string& path);

    // Runs the loaded script; fails with "file:line: message" at the first failed command.
    // Each command is logged as it starts.
    Status Run(Runtime& runtime);

private:
    struct Step {
        int line;
        const Command* command;
        Args args;
    };
    const Command* Match(const Args& words, size_t* nameWords) const;
    // True for a word such as "expect" that only comes with a kind.
    bool HasKinds(const std::string& word) const;
    void AddBuiltIns(const OperationRegistry& operations);

    std::ostream& out;
    std::map<std::string, Command, std::less<>> commands;
    std::vector<Step> steps;
    std::string fileName;
};
