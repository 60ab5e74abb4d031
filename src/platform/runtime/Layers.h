#pragma once

#include <cstdint>

// The physics layers the game uses, and masks of them.
namespace Layers {
inline constexpr int Default = 0;  // level geometry
inline constexpr int NPC = 10;
inline constexpr int Player = 11;
inline constexpr int HitBox = 13;
inline constexpr int WorldProps = 20;

inline constexpr uint32_t Mask(int layer) {
    return uint32_t(1) << layer;
}
inline constexpr uint32_t kAll = 0xFFFFFFFFu;
inline constexpr bool InMask(uint32_t mask, int layer) {
    return (mask & Mask(layer)) != 0;
}
}  // namespace Layers
