#pragma once

#include <cstdint>

#include "platform/runtime/Layers.h"

// What the navmesh is built for: the size of the characters that walk it and how finely the
// level is sampled. Every field takes part in the cache key, so changing one rebuilds.
struct NavMeshBuildSettings {
    // Horizontal and vertical sampling of the level, metres. Finer is slower to build.
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    // The characters: how far from walls they keep (metres), how much headroom they need, the
    // highest step they climb and the steepest slope they walk (degrees).
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    // Walkable islands smaller than this (metres across) are dropped; regions smaller than the
    // merge size are joined to their neighbours.
    float regionMinSize = 8.0f;
    float regionMergeSize = 20.0f;
    // Longest polygon edge along a wall (metres) and how far an edge may stray from the wall's
    // outline (cells).
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    // Height detail: sample spacing in cells (1 or more) and the largest height error in cell
    // heights.
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
    // The layers that count as walkable level geometry.
    uint32_t layerMask = Layers::Mask(Layers::Default);
};
