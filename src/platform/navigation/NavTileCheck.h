#pragma once

#include <cstddef>
#include <string>

// Whether `size` bytes at `data` are a single Detour tile that the navmesh can walk on safely:
// the counts of the header match the size exactly, every index (polygon vertices and
// neighbours, detail meshes and triangles, bounding-volume nodes, off-mesh connections) stays
// inside its array, every ground polygon has detail triangles (none degenerate) and every
// coordinate lies within kilometres of the origin.
// Detour trusts its input and would read out of bounds (or through a null pointer) on a tile
// that fails this; `why` (when given) says what is wrong.
bool IsSoundNavTile(const unsigned char* data, std::size_t size, std::string* why);
