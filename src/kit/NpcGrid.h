#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/runtime/Math.h"

class NpcLink;

// The directory's characters sorted by side and into square cells of the ground plane, so that
// the closest-target search weighs only the sides the caller attacks, and of those only the
// cells near enough to beat what it has found. It holds a picture: positions and sides as they
// were when the characters were added, until it is filled again.
class NpcGrid {
public:
    // Metres along a cell's edge (a power of two, so that the cell maths is exact). A sparse
    // crowd over a wide area gets wider cells: never more than four cells per character.
    static constexpr float kCellSize = 8.0f;

    // Forgets every character.
    void Clear();
    // Adds a character of the directory's list: `index` is its place in the list, and characters
    // must be added in list order. `link` is what a search returns for it; not owned.
    void Add(size_t index, NpcLink& link, int side, Vector3 position);
    // Sorts what was added into cells; searches see nothing until it runs.
    void Build();

    struct Nearest {
        // Null when no one was found.
        NpcLink* link = nullptr;
        size_t index = 0;
        float distance = std::numeric_limits<float>::infinity();
    };
    // The character nearest `position`, of a side that `callerSide` attacks (IsHostileSide),
    // strictly closer than `range` metres, other than `skip`; on equal distances the one earlier
    // in the list. A character farther than `lookWithin` metres (at most range) may be missed:
    // the caller will not choose it anyway. The answer is exactly the one a scan of the list in
    // its order would give.
    Nearest Find(Vector3 position, float range, float lookWithin, int callerSide,
                 const NpcLink* skip) const;

private:
    struct Member {
        size_t index;
        NpcLink* link;
        Vector3 position;
    };
    // The characters of one side, by cell. Cell (x, z) holds members
    // [cellStart[z * width + x], cellStart[z * width + x + 1]), in list order.
    struct Side {
        int side;
        std::vector<Member> members;
        // Somewhere off the plane (infinite or not a number): always weighed, never near.
        std::vector<Member> loose;
        double minX = 0, minZ = 0;
        double cellSize = kCellSize;
        int64_t width = 0, depth = 0;
        std::vector<uint32_t> cellStart;
    };

    static void Sort(Side& side);
    static void Weigh(const Member& member, Vector3 position, float range, const NpcLink* skip,
                      Nearest& best);
    static void Search(const Side& side, Vector3 position, float range, float lookWithin,
                       const NpcLink* skip, Nearest& best);

    std::vector<Side> sides;
};
