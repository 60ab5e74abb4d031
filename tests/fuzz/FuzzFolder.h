#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A temporary folder of the target's own, made once per process and reused by every input.
inline std::filesystem::path FuzzFolder(const char* target) {
    static const std::filesystem::path folder = [target] {
        std::string pattern = (std::filesystem::temp_directory_path() /
                               (std::string("zfps-fuzz-") + target + "-XXXXXX"))
                                  .string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}
