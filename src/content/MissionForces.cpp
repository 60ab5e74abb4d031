/*
 * Holds the enemy mix of each mission as a table row and looks a row up by mission number.
 */
#include "content/MissionForces.h"

#include <algorithm>
#include <array>

namespace {

// clang-format off
constexpr std::array<MissionForces, 20> kForces = {{
    // soldiers patrols hunters spacing
    {0, 0, 0, 3.0f},  // 1
    {1, 1, 0, 3.0f},  // 2
    {2, 2, 1, 3.0f},  // 3
    {1, 1, 1, 3.0f},  // 4
    {2, 1, 1, 2.8f},  // 5
    {1, 1, 2, 2.8f},  // 6
    {2, 1, 2, 2.6f},  // 7
    {1, 1, 5, 2.6f},  // 8
    {2, 1, 3, 2.4f},  // 9
    {2, 2, 3, 2.4f},  // 10
    {2, 1, 2, 2.4f},  // 11
    {2, 1, 2, 2.4f},  // 12
    {2, 1, 3, 2.3f},  // 13
    {3, 2, 3, 2.3f},  // 14
    {3, 2, 3, 2.2f},  // 15
    {3, 2, 4, 2.2f},  // 16
    {3, 2, 4, 2.1f},  // 17
    {4, 2, 4, 2.1f},  // 18
    {4, 2, 5, 2.0f},  // 19
    {4, 2, 5, 2.0f},  // 20
}};
// clang-format on

}  // namespace

const MissionForces& ForcesFor(int mission) {
    // Missions count from 1 and rows from 0: mission 8 reads row 7, {1, 1, 5, 2.6f}. Mission 0
    // clamps to row 0 and mission 25 to row 19.
    return kForces[size_t(std::clamp(mission, 1, int(kForces.size())) - 1)];
}
