/*
 * Sends each line to stderr, the open file and the sinks; only the file's copy gets a time stamp.
 * The file's size is checked on opening, not while logging.
 */
#include "platform/runtime/Log.h"

#include <chrono>
#include <ctime>
#include <iostream>

namespace {

constexpr std::uintmax_t kRotateBytes = 4 * 1024 * 1024;

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

bool Log::OpenFile(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (std::filesystem::exists(path, error) &&
        std::filesystem::file_size(path, error) > kRotateBytes) {
        // On POSIX this replaces an earlier ".1", so one old log is kept. If it fails, the big
        // file is simply appended to.
        std::filesystem::rename(path, path.string() + ".1", error);
    }
    file.open(path, std::ios::app);
    return file.is_open();
}

void Log::Line(std::string_view text) {
    if (toStderr) std::cerr << text << '\n';
    if (file.is_open()) {
        file << UtcStamp() << ' ' << text << '\n';
        // Flushed per line so that the last lines survive a crash of the process.
        file.flush();
    }
    for (const Sink& sink : sinks) sink(text);
}
