#pragma once

#include <optional>

#include "platform/runtime/Service.h"

// The resident memory of this process (Linux's VmRSS), kilobytes; none where /proc cannot tell.
std::optional<long> ResidentKilobytes();
// What the C library's heap has handed out and not had back, kilobytes: unlike the resident
// memory it does not count freed blocks the heap keeps for later.
long HeapInUseKilobytes();

// Hands the heap the old scene freed back to the system once it is gone. Without it the C
// library keeps every scene's high-water mark of small blocks, and a long session's resident
// memory creeps up with every bigger mission it meets, although nothing leaks.
class SceneMemoryRelease : public Service {
public:
    void OnSceneUnloaded(Runtime& runtime) override;
};
