#pragma once

#include <cstdint>

// Names a scene object for as long as it lives. The generation is bumped when the object's slot
// is freed, so an id kept past the object's destruction resolves to nothing instead of to
// whatever reuses the slot. Generation 0 never names an object.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend constexpr bool operator==(ObjectId, ObjectId) = default;
};
