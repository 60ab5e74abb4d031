#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <vector>

// The game's diagnostic log: plain lines, no levels. Every line goes to stderr (unless turned
// off), to the log file once one is open, and to any sink a test or tool adds.
class Log {
public:
    explicit Log(bool toStderr = true) : toStderr(toStderr) {}

    // Appends to the file (creating its folder); an oversized old log is moved aside to
    // "<file>.1" first. Returns false, and keeps logging elsewhere, when the file cannot be opened.
    bool OpenFile(const std::filesystem::path& file);

    void Line(std::string_view text);

    using Sink = std::function<void(std::string_view line)>;
    void AddSink(Sink sink) { sinks.push_back(std::move(sink)); }

private:
    bool toStderr;
    std::ofstream file;
    std::vector<Sink> sinks;
};
