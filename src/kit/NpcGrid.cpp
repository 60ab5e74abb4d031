#include "kit/NpcGrid.h"

#include <algorithm>
#include <cmath>

#include "kit/NpcLink.h"

namespace {

bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Cell coordinates are kept well inside int64 even for a caller at the far end of float range;
// pulling a far caller nearer the grid only makes the search look at more cells, never fewer.
constexpr double kFarthestCell = 4.5e15;

}  // namespace

void NpcGrid::Clear() {
    // The sides stay, with their storage: the grid is filled again every frame.
    for (Side& side : sides) {
        side.members.clear();
        side.loose.clear();
    }
}

void NpcGrid::Add(size_t index, NpcLink& link, int side, Vector3 position) {
    auto found =
        std::find_if(sides.begin(), sides.end(), [&](const Side& s) { return s.side == side; });
    if (found == sides.end()) {
        found = sides.emplace(sides.end());
        found->side = side;
    }
    Member member{index, &link, position};
    (IsFinite(position) ? found->members : found->loose).push_back(member);
}

void NpcGrid::Build() {
    for (Side& side : sides) Sort(side);
}

void NpcGrid::Sort(Side& side) {
    side.cellStart.assign(1, 0);
    side.width = side.depth = 0;
    if (side.members.empty()) return;

    double minX = side.members[0].position.x, maxX = minX;
    double minZ = side.members[0].position.z, maxZ = minZ;
    for (const Member& m : side.members) {
        minX = std::min(minX, double(m.position.x));
        maxX = std::max(maxX, double(m.position.x));
        minZ = std::min(minZ, double(m.position.z));
        maxZ = std::max(maxZ, double(m.position.z));
    }
    const double most = std::max(64.0, 4.0 * double(side.members.size()));
    double cellSize = kCellSize;
    while ((std::floor((maxX - minX) / cellSize) + 1) * (std::floor((maxZ - minZ) / cellSize) + 1) >
           most)
        cellSize *= 2;
    side.minX = minX;
    side.minZ = minZ;
    side.cellSize = cellSize;
    side.width = int64_t(std::floor((maxX - minX) / cellSize)) + 1;
    side.depth = int64_t(std::floor((maxZ - minZ) / cellSize)) + 1;

    // A counting sort: members keep their list order inside a cell.
    auto cellOf = [&](const Member& m) {
        auto x = int64_t(std::floor((double(m.position.x) - minX) / cellSize));
        auto z = int64_t(std::floor((double(m.position.z) - minZ) / cellSize));
        return size_t(z * side.width + x);
    };
    side.cellStart.assign(size_t(side.width * side.depth) + 1, 0);
    for (const Member& m : side.members) ++side.cellStart[cellOf(m) + 1];
    for (size_t c = 1; c < side.cellStart.size(); ++c) side.cellStart[c] += side.cellStart[c - 1];
    std::vector<uint32_t> next(side.cellStart.begin(), side.cellStart.end() - 1);
    std::vector<Member> sorted(side.members.size(), side.members[0]);
    for (const Member& m : side.members) sorted[next[cellOf(m)]++] = m;
    side.members.swap(sorted);
}

void NpcGrid::Weigh(const Member& member, Vector3 position, float range, const NpcLink* skip,
                    Nearest& best) {
    if (member.link == skip) return;
    float distance = Distance(position, member.position);
    bool better = best.link ? distance < best.distance ||
                                  (distance == best.distance && member.index < best.index)
                            : distance < range;
    if (better) best = {member.link, member.index, distance};
}

void NpcGrid::Search(const Side& side, Vector3 position, float range, float lookWithin,
                     const NpcLink* skip, Nearest& best) {
    for (const Member& m : side.loose) Weigh(m, position, range, skip, best);
    if (side.width == 0) return;

    const double cell = side.cellSize;
    double px = (double(position.x) - side.minX) / cell;
    double pz = (double(position.z) - side.minZ) / cell;
    if (!std::isfinite(px) || !std::isfinite(pz)) {
        for (const Member& m : side.members) Weigh(m, position, range, skip, best);
        return;
    }
    const auto cx = int64_t(std::floor(std::clamp(px, -kFarthestCell, kFarthestCell)));
    const auto cz = int64_t(std::floor(std::clamp(pz, -kFarthestCell, kFarthestCell)));
    const int64_t lastX = side.width - 1, lastZ = side.depth - 1;
    // Rings of cells around the caller's own, from the first that touches the grid.
    const int64_t firstRing = std::max({int64_t(0), -cx, cx - lastX, -cz, cz - lastZ});
    const int64_t lastRing =
        std::max({std::abs(cx), std::abs(cx - lastX), std::abs(cz), std::abs(cz - lastZ)});
    // Float distances round; the cell bounds are exact, so a sliver of slack covers the rounding.
    const double magnitude = std::abs(double(position.x)) + std::abs(double(position.z)) +
                             std::abs(side.minX) + std::abs(side.minZ) +
                             double(side.width + side.depth) * cell;

    auto visit = [&](int64_t x, int64_t z) {
        if (x < 0 || x > lastX || z < 0 || z > lastZ) return;
        size_t c = size_t(z * side.width + x);
        for (uint32_t k = side.cellStart[c]; k < side.cellStart[c + 1]; ++k)
            Weigh(side.members[k], position, range, skip, best);
    };
    for (int64_t r = firstRing; r <= lastRing; ++r) {
        // Every point of ring r lies at least r − 1 whole cells from the caller across the plane.
        double nearest = r > 0 ? double(r - 1) * cell : 0.0;
        double wanted = std::min(double(best.link ? best.distance : range), double(lookWithin));
        // Ties matter (the earlier in the list wins), so a ring only as far as the best still
        // gets looked at.
        if (nearest - (nearest * 1e-6 + magnitude * 1e-12) > wanted) break;
        for (int64_t z = std::max(cz - r, int64_t(0)); z <= std::min(cz + r, lastZ); ++z) {
            if (z == cz - r || z == cz + r) {
                for (int64_t x = std::max(cx - r, int64_t(0)); x <= std::min(cx + r, lastX); ++x)
                    visit(x, z);
            } else {
                visit(cx - r, z);
                if (r > 0) visit(cx + r, z);
            }
        }
    }
}

NpcGrid::Nearest NpcGrid::Find(Vector3 position, float range, float lookWithin, int callerSide,
                               const NpcLink* skip) const {
    Nearest best;
    for (const Side& side : sides) {
        if (IsHostileSide(callerSide, side.side))
            Search(side, position, range, lookWithin, skip, best);
    }
    return best;
}
