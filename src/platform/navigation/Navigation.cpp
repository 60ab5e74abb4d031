#include "platform/navigation/Navigation.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

namespace {

// Longest path, in polygons, a query or an agent keeps.
constexpr int kMaxPathPolys = 256;
// An agent closer than this to the end of its path has arrived, whatever its stopping distance.
constexpr float kArrivalDistance = 0.05f;
// Below this speed (m/s) an agent short of its end is held there by a wall or by others.
constexpr float kBlockedSpeed = 0.05f;
// Below this speed (m/s) an agent is not moving anywhere in particular and keeps its facing.
constexpr float kTurnMinSpeed = 0.1f;
// Each agent looks for a shortcut past its next corner once in this many steps.
constexpr uint32_t kShortcutEvery = 4;
// A transform further than this from where the service put it was moved by hand.
constexpr float kMovedByHand = 1e-3f;
// Why a menu scene has no navmesh; it is the one failure not worth a log line.
constexpr const char* kNoLevelGeometry = "the scene has no level geometry";

struct FreeDetour {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
template <class T>
using DetourPtr = std::unique_ptr<T, FreeDetour>;

const float* Ptr(const Vector3& v) {
    return &v.x;
}
Vector3 FromDetour(const float* p) {
    return {p[0], p[1], p[2]};
}

float PathLength(Vector3 start, const float* corners, int count) {
    float length = 0;
    Vector3 previous = start;
    for (int i = 0; i < count; ++i) {
        Vector3 corner = FromDetour(corners + 3 * i);
        length += Distance(previous, corner);
        previous = corner;
    }
    return length;
}

}  // namespace

// The navmesh, the query that searches it and the crowd that walks it. meshData holds the tile
// the navmesh reads in place (and patches), so it lives exactly as long as the mesh.
struct NavigationWorld {
    std::vector<unsigned char> meshData;
    DetourPtr<dtNavMesh> mesh;
    DetourPtr<dtNavMeshQuery> query;
    DetourPtr<dtCrowd> crowd;
    dtQueryFilter filter;
};

Navigation::Navigation(std::filesystem::path cacheFolder, NavigationSettings settings)
    : settings_(settings),
      cacheFolder(std::move(cacheFolder)),
      world(std::make_unique<NavigationWorld>()) {}

Navigation::~Navigation() {
    for (NavAgent* agent : agents) {
        agent->crowdIndex = -1;
        agent->navigation = nullptr;
    }
}

// ---- The mesh -----------------------------------------------------------------------------------

bool Navigation::hasNavMesh() const {
    return world->mesh != nullptr;
}

int Navigation::polygonCount() const {
    if (!world->mesh) return 0;
    const dtNavMesh& mesh = *world->mesh;
    const dtMeshTile* tile = mesh.getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

void Navigation::ReleaseMesh() {
    for (NavAgent* agent : agents) Unplace(*agent);
    world->crowd.reset();
    world->query.reset();
    world->mesh.reset();
    world->meshData.clear();
}

namespace {

// Walks on a tile already in memory: the mesh, a query with the node budget of the settings,
// and a crowd. False leaves the world without a mesh.
bool Open(NavigationWorld& w, const NavigationSettings& settings) {
    DetourPtr<dtNavMesh> mesh(dtAllocNavMesh());
    // No DT_TILE_FREE_DATA: meshData owns the bytes.
    if (!mesh || dtStatusFailed(mesh->init(w.meshData.data(), int(w.meshData.size()), 0)))
        return false;
    DetourPtr<dtNavMeshQuery> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), settings.maxSearchNodes))) return false;
    DetourPtr<dtCrowd> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(settings.maxAgents, settings.maxAgentRadius, mesh.get()))
        return false;

    // One avoidance setting for everyone, at the cheap end: a thousand agents must fit a frame.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoidance);

    w.mesh = std::move(mesh);
    w.query = std::move(query);
    w.crowd = std::move(crowd);
    return true;
}

}  // namespace

Status Navigation::BuildFromScene(Runtime& runtime) {
    auto began = std::chrono::steady_clock::now();
    ReleaseMesh();
    lastBuildFromCache_ = false;
    NavGeometry geometry = NavGeometry::FromScene(runtime, settings_.build.layerMask);
    if (geometry.empty()) return Status::Failed(kNoLevelGeometry);

    NavMeshCache cache(cacheFolder);
    uint64_t key = NavMeshKey(geometry, settings_.build);
    bool fromCache = cache.Load(key, world->meshData, runtime.log());
    if (fromCache && !Open(*world, settings_)) {
        runtime.log().Line("navmesh cache file " + cache.FileFor(key).string() +
                           " does not open; building again");
        fromCache = false;
    }
    if (!fromCache) {
        Status built = BuildNavMeshData(geometry, settings_.build, world->meshData);
        if (!built.ok()) return built;
        // Saved before opening: the navmesh patches the bytes it walks on.
        cache.Save(key, world->meshData, runtime.log());
        if (!Open(*world, settings_)) {
            world->meshData.clear();
            return Status::Failed("the built navmesh does not open");
        }
    }
    lastBuildFromCache_ = fromCache;
    for (NavAgent* agent : agents) Place(*agent, agent->transform().position());

    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    char line[160];
    std::snprintf(line, sizeof(line),
                  "navmesh for scene \"%s\": %d polygons from %d triangles, %s in %.1f ms",
                  runtime.sceneName().c_str(), polygonCount(), geometry.triangleCount(),
                  fromCache ? "loaded from the cache" : "built", ms);
    runtime.log().Line(line);
    return Status::Done();
}

void Navigation::OnSceneBuilt(Runtime& runtime) {
    Status status = BuildFromScene(runtime);
    // A menu has no level and needs no navmesh; any other failure is worth a line.
    if (!status.ok() && status.message() != kNoLevelGeometry) {
        runtime.log().Line("no navmesh for scene \"" + runtime.sceneName() +
                           "\": " + status.message());
    }
}

void Navigation::OnSceneUnloaded(Runtime&) {
    ReleaseMesh();
}

// ---- Queries ------------------------------------------------------------------------------------

bool Navigation::SamplePosition(Vector3 point, float maxDistance, Vector3* onMesh) const {
    if (!world->query || !(maxDistance > 0)) return false;
    const Vector3 extents{maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    Vector3 nearest;
    world->query->findNearestPoly(Ptr(point), Ptr(extents), &world->filter, &ref, &nearest.x);
    if (!ref || Distance(point, nearest) > maxDistance) return false;
    if (onMesh) *onMesh = nearest;
    return true;
}

Status Navigation::CalculatePath(Vector3 from, Vector3 to, std::vector<Vector3>* corners) const {
    if (!world->query) return Status::Failed("no navmesh");
    const dtNavMeshQuery& query = *world->query;
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    query.findNearestPoly(Ptr(from), Ptr(settings_.placementExtents), &world->filter, &startRef,
                          &start.x);
    if (!startRef) return Status::Failed("the start is off the navmesh");
    query.findNearestPoly(Ptr(to), Ptr(settings_.destinationExtents), &world->filter, &endRef,
                          &end.x);
    if (!endRef) return Status::Failed("the destination is off the navmesh");

    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    dtStatus found = query.findPath(startRef, endRef, Ptr(start), Ptr(end), &world->filter, path,
                                    &count, kMaxPathPolys);
    if (dtStatusFailed(found) || count == 0) return Status::Failed("no path");
    bool partial = path[count - 1] != endRef;
    if (partial) query.closestPointOnPoly(path[count - 1], Ptr(end), &end.x, nullptr);

    if (corners) {
        float straight[kMaxPathPolys * 3];
        int cornerCount = 0;
        query.findStraightPath(Ptr(start), Ptr(end), path, count, straight, nullptr, nullptr,
                               &cornerCount, kMaxPathPolys);
        corners->clear();
        for (int i = 0; i < cornerCount; ++i) corners->push_back(FromDetour(straight + 3 * i));
    }
    return partial ? Status::Partial("the path ends at the reachable point nearest the destination")
                   : Status::Done();
}

// ---- Agents -------------------------------------------------------------------------------------

namespace {

// steering: the agent has somewhere to go at some speed. One that has not is left out of the
// velocity sampling, which could only pick standing still for it (or, with no target, a
// sidestep away from a walker, who is already steering round it).
// shortcut: whether to look for a straighter way past the next corner in this step. A few times
// a second is soon enough for a walker to take a shortcut, at a quarter of the rays.
dtCrowdAgentParams ParamsFor(NavAgent& agent, float maxRadius, bool steering, bool shortcut) {
    dtCrowdAgentParams params{};
    params.radius = Clamp(agent.radius, 0.01f, maxRadius);
    params.height = std::max(agent.height, 0.01f);
    params.maxAcceleration = std::max(agent.acceleration, 0.0f);
    params.maxSpeed = agent.isStopped ? 0.0f : std::max(agent.speed, 0.0f);
    // Eight radii see a runner coming half a second ahead; the usual twelve cost a thousand
    // agents a tenth more for little better dodging.
    params.collisionQueryRange = params.radius * 8;
    params.pathOptimizationRange = params.radius * 30;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_TOPO;
    if (steering && params.maxSpeed > 0) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    if (shortcut) params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    params.obstacleAvoidanceType = 0;
    params.separationWeight = 2;
    params.userData = &agent;
    return params;
}

}  // namespace

void Navigation::Add(NavAgent& agent) {
    agent.navigation = this;
    agents.push_back(&agent);
    Place(agent, agent.transform().position());
}

void Navigation::Remove(NavAgent& agent) {
    Unplace(agent);
    std::erase(agents, &agent);
    agent.navigation = nullptr;
}

bool Navigation::Place(NavAgent& agent, Vector3 position) {
    Unplace(agent);
    agent.triedAt = position;
    if (!world->crowd) return false;
    dtPolyRef ref = 0;
    Vector3 nearest;
    world->query->findNearestPoly(Ptr(position), Ptr(settings_.placementExtents), &world->filter,
                                  &ref, &nearest.x);
    if (!ref) return false;
    dtCrowdAgentParams params = ParamsFor(agent, settings_.maxAgentRadius, false, false);
    int index = world->crowd->addAgent(Ptr(nearest), &params);
    if (index < 0) {
        agent.log().Line("NavAgent on \"" + agent.gameObject().name + "\": the crowd is full (" +
                         std::to_string(settings_.maxAgents) +
                         " agents); it stays off the navmesh");
        return false;
    }
    agent.crowdIndex = index;
    agent.transform().SetPosition(nearest);
    agent.placedAt = agent.transform().position();
    return true;
}

void Navigation::Unplace(NavAgent& agent) {
    if (agent.crowdIndex >= 0 && world->crowd) world->crowd->removeAgent(agent.crowdIndex);
    agent.crowdIndex = -1;
    agent.hasPath_ = false;
}

bool Navigation::SetDestination(NavAgent& agent, Vector3 target) {
    if (agent.crowdIndex < 0) return false;
    // Asked again for where it is already going (a patrol's waypoint on every pass, a player who
    // stands still): the crowd keeps the path it walks valid, and the mesh does not change, so a
    // new search would find the same way. A partial path is searched again: from nearer, it may
    // now reach.
    if (agent.hasPath_ && agent.pathStatus_ == NavPathStatus::Complete &&
        target == agent.destination_)
        return true;
    const dtNavMeshQuery& query = *world->query;
    const dtCrowdAgent& crowdAgent = *world->crowd->getAgent(agent.crowdIndex);
    dtPolyRef endRef = 0;
    Vector3 end;
    query.findNearestPoly(Ptr(target), Ptr(settings_.destinationExtents), &world->filter, &endRef,
                          &end.x);
    if (!endRef) return false;

    // Searched here, with our own node budget, so that a destination out of reach is known at
    // once and the crowd is sent to where the search got to.
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    Vector3 start = FromDetour(crowdAgent.npos);
    dtStatus found = query.findPath(crowdAgent.corridor.getFirstPoly(), endRef, Ptr(start),
                                    Ptr(end), &world->filter, path, &count, kMaxPathPolys);
    if (dtStatusFailed(found) || count == 0) return false;
    bool partial = path[count - 1] != endRef;
    if (partial) {
        endRef = path[count - 1];
        query.closestPointOnPoly(endRef, Ptr(end), &end.x, nullptr);
    }
    if (!world->crowd->requestMoveTarget(agent.crowdIndex, endRef, Ptr(end))) return false;

    float straight[kMaxPathPolys * 3];
    int corners = 0;
    query.findStraightPath(Ptr(start), Ptr(end), path, count, straight, nullptr, nullptr, &corners,
                           kMaxPathPolys);
    agent.destination_ = target;
    agent.pathEnd = end;
    agent.plannedLength = PathLength(start, straight, corners);
    agent.hasPath_ = true;
    agent.pathStatus_ = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return true;
}

void Navigation::ResetPath(NavAgent& agent) {
    agent.hasPath_ = false;
    if (agent.crowdIndex >= 0) world->crowd->resetMoveTarget(agent.crowdIndex);
}

float Navigation::RemainingDistance(const NavAgent& agent) const {
    if (!agent.hasPath_ || agent.crowdIndex < 0) return 0;
    const dtCrowdAgent& crowdAgent = *world->crowd->getAgent(agent.crowdIndex);
    const dtPathCorridor& corridor = crowdAgent.corridor;
    if (crowdAgent.targetState != DT_CROWDAGENT_TARGET_VALID || corridor.getPathCount() == 0)
        return agent.plannedLength;
    float straight[kMaxPathPolys * 3];
    int corners = 0;
    world->query->findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(),
                                   corridor.getPathCount(), straight, nullptr, nullptr, &corners,
                                   kMaxPathPolys);
    return PathLength(FromDetour(crowdAgent.npos), straight, corners);
}

Vector3 Navigation::Velocity(const NavAgent& agent) const {
    if (agent.crowdIndex < 0) return Vector3::zero();
    return FromDetour(world->crowd->getAgent(agent.crowdIndex)->vel);
}

// ---- The step -----------------------------------------------------------------------------------

void Navigation::OnSimulate(Runtime&, float deltaTime) {
    for (NavAgent* agent : agents) {
        Vector3 now = agent->transform().position();
        if (agent->crowdIndex >= 0) {
            if (Distance(now, agent->placedAt) > kMovedByHand) {
                // Carried or teleported by game code: stand where it was put, and go on to the
                // same destination from there.
                bool hadPath = agent->hasPath_;
                if (Place(*agent, now) && hadPath) SetDestination(*agent, agent->destination_);
            }
        } else if (Distance(now, agent->triedAt) > kMovedByHand) {
            Place(*agent, now);
        }
        if (agent->crowdIndex >= 0) {
            bool steering =
                world->crowd->getAgent(agent->crowdIndex)->targetState != DT_CROWDAGENT_TARGET_NONE;
            // Staggered by agent, so each step shortcuts an even share of the crowd.
            bool shortcut = (uint32_t(agent->crowdIndex) + crowdSteps) % kShortcutEvery == 0;
            dtCrowdAgentParams params =
                ParamsFor(*agent, settings_.maxAgentRadius, steering, shortcut);
            world->crowd->updateAgentParameters(agent->crowdIndex, &params);
        }
    }
    if (!(deltaTime > 0) || !world->crowd) return;
    float step = std::min(deltaTime, settings_.maxStep);
    world->crowd->update(step, nullptr);
    ++crowdSteps;
    for (NavAgent* agent : agents) {
        if (agent->crowdIndex >= 0) FollowAgent(*agent, step);
    }
}

// Hands the crowd's move of one agent to its object, and notices arrival.
void Navigation::FollowAgent(NavAgent& agent, float deltaTime) {
    dtCrowdAgent& crowdAgent = *world->crowd->getEditableAgent(agent.crowdIndex);
    Transform& transform = agent.transform();
    transform.SetPosition(FromDetour(crowdAgent.npos));
    agent.placedAt = transform.position();

    Vector3 motion{crowdAgent.vel[0], 0, crowdAgent.vel[2]};
    if (agent.updateRotation && motion.magnitude() > kTurnMinSpeed) {
        Quaternion facing = Quaternion::LookRotation(motion);
        transform.SetRotation(
            RotateTowards(transform.rotation(), facing, agent.angularSpeed * deltaTime));
    }

    if (!agent.hasPath_) return;
    if (crowdAgent.targetState == DT_CROWDAGENT_TARGET_FAILED) {
        agent.hasPath_ = false;
        agent.pathStatus_ = NavPathStatus::Invalid;
        return;
    }
    if (crowdAgent.targetState != DT_CROWDAGENT_TARGET_VALID) return;
    if (crowdAgent.partial) agent.pathStatus_ = NavPathStatus::Partial;
    bool onLastLeg =
        crowdAgent.ncorners == 0 ||
        (crowdAgent.ncorners == 1 && (crowdAgent.cornerFlags[0] & DT_STRAIGHTPATH_END));
    if (!onLastLeg) return;
    float left = crowdAgent.ncorners == 0
                     ? 0.0f
                     : Distance(FromDetour(crowdAgent.npos), FromDetour(crowdAgent.cornerVerts));
    // An end on the mesh's border (a destination by a wall) is never reached: the agent keeps
    // its radius from the wall. Standing still within a radius of it counts as arriving.
    bool blockedAtEnd = left <= crowdAgent.params.radius + kArrivalDistance &&
                        FromDetour(crowdAgent.vel).magnitude() < kBlockedSpeed;
    if (left > std::max(agent.stoppingDistance, kArrivalDistance) && !blockedAtEnd) return;
    // Arrived: stop dead rather than coast past the end on the speed it still has.
    world->crowd->resetMoveTarget(agent.crowdIndex);
    for (float* v : {crowdAgent.vel, crowdAgent.nvel, crowdAgent.dvel}) v[0] = v[1] = v[2] = 0;
    agent.hasPath_ = false;
}
