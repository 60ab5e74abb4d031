// The navigation cache loader on any bytes: as a whole cache file (when the first byte is even),
// or as a tile stored under a valid header and checksum, which leaves only the tile check
// between the bytes and Detour. A tile the loader accepts must open and answer queries safely.

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/runtime/Log.h"

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kWrappedKey = 0x5eed;
// Where a cache file keeps its key, so that a real file taken as a seed gets past the key check.
constexpr size_t kKeyOffset = 8;

void Walk(std::vector<unsigned char>& tile) {
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (dtStatusSucceed(mesh->init(tile.data(), int(tile.size()), 0)) &&
        dtStatusSucceed(query->init(mesh, 512))) {
        const dtMeshHeader* header = reinterpret_cast<const dtMeshHeader*>(tile.data());
        float centre[3], extents[3] = {2, 4, 2};
        for (int i = 0; i < 3; ++i) centre[i] = (header->bmin[i] + header->bmax[i]) / 2;
        dtQueryFilter filter;
        dtPolyRef start = 0, end = 0;
        float onMesh[3], corner[3];
        query->findNearestPoly(centre, extents, &filter, &start, onMesh);
        query->findNearestPoly(header->bmin, extents, &filter, &end, corner);
        if (start && end) {
            dtPolyRef path[64];
            int count = 0;
            query->findPath(start, end, onMesh, corner, &filter, path, &count, 64);
            float straight[64 * 3];
            int points = 0;
            query->findStraightPath(onMesh, corner, path, count, straight, nullptr, nullptr,
                                    &points, 64);
        }
    }
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NavMeshCache cache(FuzzFolder("navcache"));
    Log quiet(false);
    uint64_t key = kWrappedKey;
    if (size > 0 && (data[0] & 1)) {
        cache.Save(key, std::vector<unsigned char>(data + 1, data + size), quiet);
    } else {
        if (size >= kKeyOffset + sizeof(key)) std::memcpy(&key, data + kKeyOffset, sizeof(key));
        std::ofstream(cache.FileFor(key), std::ios::binary)
            .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    std::vector<unsigned char> tile;
    if (cache.Load(key, tile, quiet)) Walk(tile);
    std::filesystem::remove(cache.FileFor(key));
    return 0;
}
