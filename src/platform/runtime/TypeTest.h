#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

// A dynamic_cast asked of the class hierarchy once per pair of types and remembered. Lookups by
// type (GetComponent, GetService) ask it of every object they pass, and walking a hierarchy
// whose type names are compared as strings was most of what making a crowd of characters cost.
//
// The objects of a family (components, services) carry the number of their own, most derived
// type, which TypeNumberOf gives out the first time an object of that type is made.

inline constexpr uint32_t kUnknownTypeNumber = UINT32_MAX;

template <class Family>
uint32_t NextTypeNumber() {
    static std::atomic<uint32_t> next{0};
    return next++;
}

template <class Family, class T>
uint32_t TypeNumberOf() {
    static const uint32_t number = NextTypeNumber<Family>();
    return number;
}

// `object` as a T, or null, exactly as dynamic_cast<T*> would give it; `typeNumber` is the number
// of the object's own type (kUnknownTypeNumber: not known, ask dynamic_cast).
template <class T, class Family>
T* RememberedCast(Family* object, uint32_t typeNumber) {
    if (typeNumber == kUnknownTypeNumber) return dynamic_cast<T*>(object);
    // Per own type: 0 not asked yet, 1 it is a T, -1 it is not. Per thread, so runtimes on
    // separate threads never share a table.
    thread_local std::vector<int8_t> isT;
    if (typeNumber >= isT.size()) isT.resize(typeNumber + 1, 0);
    int8_t& answer = isT[typeNumber];
    if (answer == 0) answer = dynamic_cast<T*>(object) ? 1 : -1;
    if (answer < 0) return nullptr;
    if constexpr (requires(Family * f) { static_cast<T*>(f); }) {
        return static_cast<T*>(object);
    } else {
        // A base beside the family's (an interface the object also implements).
        return dynamic_cast<T*>(object);
    }
}
