/*
 * Reads memory figures from /proc and the C library, and trims the heap after a scene unloads.
 */
#include "desktop/ProcessMemory.h"

#include <malloc.h>

#include <fstream>
#include <string>

std::optional<long> ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return std::nullopt;
}

long HeapInUseKilobytes() {
    struct mallinfo2 info = mallinfo2();
    // hblkhd holds the large blocks served by mmap, which uordblks leaves out.
    return long((info.uordblks + info.hblkhd) / 1024);
}

void SceneMemoryRelease::OnSceneUnloaded(Runtime&) {
    malloc_trim(0);
}
