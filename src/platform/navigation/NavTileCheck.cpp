#include "platform/navigation/NavTileCheck.h"

#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Detour lays a tile out as these arrays, in this order, each padded to four bytes.
constexpr uint64_t Padded(uint64_t bytes) {
    return (bytes + 3) & ~uint64_t(3);
}

// Counts beyond this are no level of ours and would overflow the size sums.
constexpr int kMaxCount = 1 << 22;

// Beyond any level of ours (kilometres): squared distances between such points stay far from
// the float range, which Detour's nearest-edge search needs to find any edge at all.
constexpr float kMaxCoordinate = 1e5f;

bool InRange(const float* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (!(std::fabs(values[i]) <= kMaxCoordinate)) return false;
    }
    return true;
}

bool Fail(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

// Where each array starts once the header's counts are known to fit the size.
struct TileArrays {
    const float* verts;
    const dtPoly* polys;
    const dtPolyDetail* detailMeshes;
    const float* detailVerts;
    const unsigned char* detailTris;
    const dtBVNode* bvTree;
    const dtOffMeshConnection* offMeshCons;
};

bool CheckPolygons(const dtMeshHeader& h, const TileArrays& a, std::string* why) {
    for (int p = 0; p < h.polyCount; ++p) {
        const dtPoly& poly = a.polys[p];
        bool offMesh = p >= h.offMeshBase;
        if (poly.getType() != (offMesh ? DT_POLYTYPE_OFFMESH_CONNECTION : DT_POLYTYPE_GROUND)) {
            return Fail(why, "polygon " + std::to_string(p) + " has the wrong type");
        }
        int corners = poly.vertCount;
        if (offMesh ? corners != 2 : (corners < 3 || corners > DT_VERTS_PER_POLYGON)) {
            return Fail(why, "polygon " + std::to_string(p) + " has " + std::to_string(corners) +
                                 " corners");
        }
        for (int j = 0; j < corners; ++j) {
            if (poly.verts[j] >= h.vertCount)
                return Fail(why, "polygon " + std::to_string(p) + " has a stray corner");
            unsigned short neighbour = poly.neis[j];
            if (!(neighbour & DT_EXT_LINK) && neighbour > h.polyCount) {
                return Fail(why, "polygon " + std::to_string(p) + " has a stray neighbour");
            }
        }
        if (offMesh) continue;
        const dtPolyDetail& detail = a.detailMeshes[p];
        // A point's height on a polygon comes from its detail triangles; with none, Detour's
        // nearest-point query dereferences nothing.
        if (detail.triCount == 0) {
            return Fail(why, "polygon " + std::to_string(p) + " has no detail triangles");
        }
        if (uint64_t(detail.vertBase) + detail.vertCount > uint64_t(h.detailVertCount) ||
            uint64_t(detail.triBase) + detail.triCount > uint64_t(h.detailTriCount)) {
            return Fail(
                why, "the detail mesh of polygon " + std::to_string(p) + " runs past its arrays");
        }
        for (int t = 0; t < detail.triCount; ++t) {
            const unsigned char* tri = &a.detailTris[(detail.triBase + t) * 4];
            for (int k = 0; k < 3; ++k) {
                if (tri[k] >= corners + detail.vertCount) {
                    return Fail(why, "the detail mesh of polygon " + std::to_string(p) +
                                         " has a stray corner");
                }
            }
            // Detour walks a triangle's edges from lower to higher corner: a triangle with a
            // repeated corner may offer none, and the search comes back with nothing.
            if (tri[0] == tri[1] || tri[1] == tri[2] || tri[2] == tri[0]) {
                return Fail(why, "the detail mesh of polygon " + std::to_string(p) +
                                     " has a degenerate triangle");
            }
        }
    }
    return true;
}

bool CheckTreeAndConnections(const dtMeshHeader& h, const TileArrays& a, std::string* why) {
    for (int n = 0; n < h.bvNodeCount; ++n) {
        int i = a.bvTree[n].i;
        // A leaf names a polygon; an inner node's negative index skips its subtree.
        if (i >= 0 ? i >= h.polyCount : int64_t(n) - i > h.bvNodeCount) {
            return Fail(why,
                        "bounding-volume node " + std::to_string(n) + " points outside the tree");
        }
    }
    for (int c = 0; c < h.offMeshConCount; ++c) {
        const dtOffMeshConnection& con = a.offMeshCons[c];
        if (con.poly != h.offMeshBase + c || !InRange(con.pos, 6) || !InRange(&con.rad, 1) ||
            con.rad < 0 || (con.side != 0xff && con.side > 7)) {
            return Fail(why, "off-mesh connection " + std::to_string(c) + " is malformed");
        }
    }
    return true;
}

}  // namespace

bool IsSoundNavTile(const unsigned char* data, std::size_t size, std::string* why) {
    const uint64_t headerSize = Padded(sizeof(dtMeshHeader));
    if (!data || size < headerSize) return Fail(why, "shorter than a tile header");
    // Copied out: the bytes need not be aligned for a header.
    dtMeshHeader h;
    std::memcpy(&h, data, sizeof(h));
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
        return Fail(why, "not a Detour tile");
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount,
                      h.detailVertCount, h.detailTriCount, h.bvNodeCount, h.offMeshConCount}) {
        if (count < 0 || count > kMaxCount)
            return Fail(why, "a count of the header is out of range");
    }
    // Detour links its free list from the last link down, so there must be one.
    if (h.polyCount == 0 || h.vertCount == 0 || h.maxLinkCount == 0)
        return Fail(why, "the tile is empty");
    if (h.offMeshConCount > h.polyCount || h.offMeshBase != h.polyCount - h.offMeshConCount ||
        h.detailMeshCount != h.offMeshBase) {
        return Fail(why, "the polygon counts of the header disagree");
    }
    const float bounds[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bmin[0],
                            h.bmin[1],        h.bmin[2],        h.bmax[0],       h.bmax[1],
                            h.bmax[2],        h.bvQuantFactor};
    if (!InRange(bounds, 10) || !(h.bmax[0] > h.bmin[0]) || !(h.bmax[1] >= h.bmin[1]) ||
        !(h.bmax[2] > h.bmin[2]) || !(h.bvQuantFactor > 0)) {
        return Fail(why, "the tile's bounds are not a box");
    }

    uint64_t offset = headerSize;
    auto take = [&](uint64_t bytes) {
        const unsigned char* at = data + offset;
        offset += Padded(bytes);
        return at;
    };
    // Nothing is read through these until the sizes are known to add up.
    const unsigned char* verts = take(sizeof(float) * 3 * uint64_t(h.vertCount));
    const unsigned char* polys = take(sizeof(dtPoly) * uint64_t(h.polyCount));
    take(sizeof(dtLink) * uint64_t(h.maxLinkCount));
    const unsigned char* detailMeshes = take(sizeof(dtPolyDetail) * uint64_t(h.detailMeshCount));
    const unsigned char* detailVerts = take(sizeof(float) * 3 * uint64_t(h.detailVertCount));
    const unsigned char* detailTris = take(4 * uint64_t(h.detailTriCount));
    const unsigned char* bvTree = take(sizeof(dtBVNode) * uint64_t(h.bvNodeCount));
    const unsigned char* offMeshCons =
        take(sizeof(dtOffMeshConnection) * uint64_t(h.offMeshConCount));
    if (offset != size) return Fail(why, "the header's counts do not match the tile's size");

    TileArrays arrays{reinterpret_cast<const float*>(verts),
                      reinterpret_cast<const dtPoly*>(polys),
                      reinterpret_cast<const dtPolyDetail*>(detailMeshes),
                      reinterpret_cast<const float*>(detailVerts),
                      detailTris,
                      reinterpret_cast<const dtBVNode*>(bvTree),
                      reinterpret_cast<const dtOffMeshConnection*>(offMeshCons)};
    if (!InRange(arrays.verts, 3 * h.vertCount) ||
        !InRange(arrays.detailVerts, 3 * h.detailVertCount)) {
        return Fail(why, "a vertex lies beyond any level");
    }
    return CheckPolygons(h, arrays, why) && CheckTreeAndConnections(h, arrays, why);
}
