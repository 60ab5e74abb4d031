#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshBuildSettings.h"

class Log;

// The key of a navmesh build: a hash of the level's triangles and of the settings it was built
// with. The same level built the same way has the same key from run to run.
uint64_t NavMeshKey(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

// Navmesh builds kept on disk, one file per key, so an unchanged level loads instead of building.
// An empty folder means no cache: nothing is read or written. Disk trouble is logged and treated
// as a miss; it never stops the game.
class NavMeshCache {
public:
    explicit NavMeshCache(std::filesystem::path folder) : folder(std::move(folder)) {}

    bool enabled() const { return !folder.empty(); }
    std::filesystem::path FileFor(uint64_t key) const;

    // The build stored under key, or false (a miss, a damaged file: logged) with data empty.
    bool Load(uint64_t key, std::vector<unsigned char>& data, Log& log) const;
    // Stores a build; the file appears whole or not at all.
    void Save(uint64_t key, const std::vector<unsigned char>& data, Log& log) const;

private:
    std::filesystem::path folder;
};
