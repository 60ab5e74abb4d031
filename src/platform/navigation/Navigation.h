#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Service.h"
#include "platform/runtime/Status.h"

class NavAgent;
class Runtime;
struct NavigationWorld;

struct NavigationSettings {
    NavMeshBuildSettings build;
    // Agents that can be on the mesh at once; more are left off it (and logged).
    int maxAgents = 1024;
    // Agents wider than this (metres) are treated as this wide. It also sizes the crowd's
    // neighbour grid (cells three times as wide): kept near the widest character, so that finding
    // an agent's neighbours looks at few agents beyond its reach.
    float maxAgentRadius = 1.0f;
    // Search nodes a path query may spend; a longer search ends in a partial path.
    int maxSearchNodes = 2048;
    // How far off the mesh (half sizes, metres) an agent may stand and still be placed on it...
    Vector3 placementExtents{1.0f, 2.0f, 1.0f};
    // ...and how far a destination may be from it.
    Vector3 destinationExtents{2.0f, 4.0f, 2.0f};
    // The longest step, in seconds, agents are moved by in one frame; a hitch beyond it slows
    // them rather than letting them tunnel and scatter.
    float maxStep = 0.1f;
};

// The scene's navigation mesh and the crowd of agents walking it. When a scene has been built
// it makes a navmesh from the scene's static level geometry (NavGeometry::FromScene), or loads
// the build cached for exactly that geometry; a scene without level geometry has no navmesh and
// its agents are all off the mesh. Agents move in step 6 of the frame, avoiding each other.
class Navigation : public Service {
public:
    // cacheFolder: where builds are kept between runs; empty for no cache.
    explicit Navigation(std::filesystem::path cacheFolder = {}, NavigationSettings settings = {});
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    const NavigationSettings& settings() const { return settings_; }

    // Builds (or loads) the navmesh for the running scene now and puts every enabled agent back
    // on it. Done, or Failed with the reason (no level geometry, nothing walkable); a failure
    // leaves no navmesh.
    Status BuildFromScene(Runtime& runtime);
    bool hasNavMesh() const;
    // Whether the last successful build came from the cache rather than from the geometry.
    bool lastBuildFromCache() const { return lastBuildFromCache_; }
    int polygonCount() const;

    // The nearest point of the mesh within maxDistance metres of point; false (and onMesh
    // untouched) when there is none. onMesh is optional.
    bool SamplePosition(Vector3 point, float maxDistance, Vector3* onMesh) const;
    // The corners of the shortest path between the mesh points nearest to `from` and `to`, both
    // ends included. Done; Partial when the destination cannot be reached or the search ran out
    // of nodes (the corners then lead to the reachable point nearest to it); Failed when either
    // end is off the mesh. corners is optional.
    Status CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>* corners) const;

    void OnSceneBuilt(Runtime& runtime) override;
    void OnSceneUnloaded(Runtime& runtime) override;
    // Moves the agents by deltaTime seconds of scaled time (at most settings().maxStep); with 0
    // they stay put.
    void OnSimulate(Runtime& runtime, float deltaTime) override;

private:
    friend class NavAgent;
    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);
    bool Place(NavAgent& agent, Vector3 position);
    void Unplace(NavAgent& agent);
    bool SetDestination(NavAgent& agent, Vector3 target);
    void ResetPath(NavAgent& agent);
    float RemainingDistance(const NavAgent& agent) const;
    Vector3 Velocity(const NavAgent& agent) const;
    void ReleaseMesh();
    void FollowAgent(NavAgent& agent, float deltaTime);

    NavigationSettings settings_;
    std::filesystem::path cacheFolder;
    std::unique_ptr<NavigationWorld> world;
    std::vector<NavAgent*> agents;
    bool lastBuildFromCache_ = false;
    // Crowd updates so far, to spread the per-agent work that need not run every step.
    uint32_t crowdSteps = 0;
};
