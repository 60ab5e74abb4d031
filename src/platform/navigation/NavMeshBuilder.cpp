/*
 * Turns level triangles into a packed Detour tile by running Recast's stages in a fixed order,
 * each reading what an earlier one made. ConfigFor first converts the settings into the units
 * Recast expects. A failing stage returns at once with a Status that says where, and data, cleared
 * at the start, stays empty unless packing succeeds. RecastPtr frees the intermediate structures
 * on whichever path the function leaves.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Each Recast type has its own free function, so the overloads let one deleter serve them all;
// plain delete would bypass Recast's allocator.
struct FreeRecast {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, FreeRecast>;

// Detour's polygons carry up to this many vertices; fewer, larger polygons make shorter searches.
constexpr int kVertsPerPoly = 6;
// The flag every walkable polygon carries, so that the default query filter accepts it.
constexpr unsigned short kWalkFlag = 1;

rcConfig ConfigFor(const NavGeometry& geometry, const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Headroom and radius round up and climb rounds down, so the cell counts are no looser than
    // the settings. At the defaults, 1.8 / 0.2 gives 9 cells of headroom, 0.4 / 0.2 gives 2 of
    // climb, and 0.4 / 0.3 rounds up to 2 of radius, or 0.6 m.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    cfg.minRegionArea = int(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = int(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = kVertsPerPoly;
    // Recast takes both detail values in world units: 6 cells of 0.3 m make a sample every 1.8 m,
    // and one cell height allows 0.2 m of error. A spacing below one cell is raised to one.
    cfg.detailSampleDist = cfg.cs * std::max(s.detailSampleDistance, 1.0f);
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    // rcCalcBounds starts from the first vertex, so the geometry must not be empty;
    // BuildNavMeshData checks that before calling.
    rcCalcBounds(geometry.vertices.data(), geometry.vertexCount(), cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

Status Failed(const char* step) {
    return Status::Failed(std::string("navmesh build failed at ") + step);
}

}  // namespace

Status BuildNavMeshData(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                        std::vector<unsigned char>& data) {
    data.clear();
    if (geometry.empty()) return Status::Failed("no level geometry");
    const rcConfig cfg = ConfigFor(geometry, settings);
    // False turns off Recast's own log and timers; failures are noticed through return values
    // instead.
    rcContext context(false);
    const float* verts = geometry.vertices.data();
    const int* tris = geometry.triangles.data();

    // 1. Voxelise the level, keeping the spans a character could stand on.
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        return Failed("the height field");
    }
    // Triangles start as unwalkable and only those facing up within the slope limit are marked.
    // Winding therefore matters: a floor wound to face down stays unwalkable. Unmarked triangles
    // are still rasterised, so they act as obstacles.
    std::vector<unsigned char> areas(size_t(geometry.triangleCount()), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, verts, geometry.vertexCount(), tris,
                            geometry.triangleCount(), areas.data());
    if (!rcRasterizeTriangles(&context, verts, geometry.vertexCount(), tris, areas.data(),
                              geometry.triangleCount(), *solid, cfg.walkableClimb)) {
        return Failed("rasterising");
    }
    // The order matters: this filter makes low obstacles such as kerbs walkable again, and the
    // next two then take out ledges and places without headroom, including any it has just let in.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

    // 2. Keep characters a radius away from walls and split the floor into simple regions.
    RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb,
                                               *solid, *compact)) {
        return Failed("the compact height field");
    }
    // Later stages read only the compact field, so freeing this one now lowers peak memory.
    solid.reset();
    // Done before the regions are formed, so their outlines already stand clear of the walls and a
    // path may follow a polygon's edge.
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact)) return Failed("eroding");
    // Monotone regions: a fifth quicker to build than watershed ones; their longer, thinner
    // polygons gave paths of the same length in our levels and searches as fast.
    if (!rcBuildRegionsMonotone(&context, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return Failed("regions");
    }

    // 3. Outline the regions and turn them into convex polygons with height detail.
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, cfg.maxSimplificationError,
                                      cfg.maxEdgeLen, *contours)) {
        return Failed("contours");
    }
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys))
        return Failed("polygons");
    // Recast can succeed with no polygons, for instance when every surface is too steep or erosion
    // leaves nothing, so this needs its own check.
    if (polys->npolys == 0) return Status::Failed("nothing in the level is walkable");
    // Vertex indices are 16 bits wide and 0xffff marks an unused corner, so packing would refuse
    // such a mesh; checking here gives a clearer message.
    if (polys->nverts >= 0xffff) return Status::Failed("the level is too big for one navmesh tile");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return Failed("height detail");
    }
    // The flag is set first because the test reads the area that the next line overwrites. With
    // one area for the whole mesh, no polygon costs more to cross than another.
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
        polys->areas[i] = 0;
    }

    // 4. Pack it the way Detour reads it.
    dtNavMeshCreateParams params{};
    // params only borrows these arrays; polys and detail must live until dtCreateNavMeshData has
    // copied them.
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in metres, unlike the cell counts of the same names in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    std::memcpy(params.bmin, polys->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, polys->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* packed = nullptr;
    int packedSize = 0;
    if (!dtCreateNavMeshData(&params, &packed, &packedSize)) return Failed("packing");
    data.assign(packed, packed + packedSize);
    // The buffer came from Detour's allocator, so it goes back through dtFree once data holds a
    // copy.
    dtFree(packed);
    return Status::Done();
}
