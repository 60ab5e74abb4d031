#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

class Navigation;

enum class NavPathStatus {
    Complete,  // the path reaches the destination
    Partial,   // it ends at the reachable point nearest to the destination
    Invalid,   // there is no path
};

// Walks its object over the scene's navmesh. While enabled (and its object active) it stands on
// the mesh at the point nearest its transform, if one is within reach
// (NavigationSettings::placementExtents); otherwise it is off the mesh and does nothing until it
// is enabled again or its transform is moved by hand onto the mesh. The Navigation service moves
// it in step 6 of the frame and writes its position, and its facing, to the transform.
//
// The fields may be changed at any time; they apply from the next frame.
class NavAgent : public Component {
public:
    // Top speed, metres per second.
    float speed = 3.5f;
    // Metres per second²: how quickly it gets up to speed and slows down.
    float acceleration = 8.0f;
    // Degrees per second it turns its object towards its direction of motion.
    float angularSpeed = 120.0f;
    // Metres; how far it keeps from other agents (at most NavigationSettings::maxAgentRadius).
    // Walls are kept at the navmesh's own agent radius whatever this says.
    float radius = 0.4f;
    // Metres, for the crowd's bookkeeping; headroom is the navmesh's business.
    float height = 1.8f;
    // It has arrived once this close to the end of its path (metres; a few centimetres at least).
    float stoppingDistance = 0.0f;
    // Holds it where it is (it brakes at its acceleration) without forgetting its path.
    bool isStopped = false;
    // Whether it turns its object towards its motion.
    bool updateRotation = true;

    // Asks for a path to the mesh point nearest target. False when the agent is off the mesh or
    // target is not near the mesh (NavigationSettings::destinationExtents). A destination
    // farther than a search can reach, or not reachable at all, still succeeds: the agent heads
    // for the reachable point nearest to it (pathStatus Partial) and stops there. Asked again for
    // the destination of the complete path it is walking, it walks on along that path.
    bool SetDestination(Vector3 target);
    // The point last asked for in SetDestination.
    Vector3 destination() const { return destination_; }
    // From a successful SetDestination until arrival, ResetPath, Warp or leaving the mesh.
    bool hasPath() const { return hasPath_; }
    NavPathStatus pathStatus() const { return pathStatus_; }
    // Metres along the path to its end; 0 without a path.
    float remainingDistance() const;
    bool isOnNavMesh() const { return crowdIndex >= 0; }
    // Metres per second, world space; zero off the mesh.
    Vector3 velocity() const;

    // Puts the agent on the mesh at the point nearest position, forgetting its path. False (and
    // off the mesh) when there is no mesh point within reach.
    bool Warp(Vector3 position);
    // Forgets the path; the agent brakes to a stop.
    void ResetPath();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;
    Navigation* navigation = nullptr;
    int crowdIndex = -1;
    bool hasPath_ = false;
    NavPathStatus pathStatus_ = NavPathStatus::Invalid;
    Vector3 destination_;
    // Where the path ends (the destination, or the nearest reachable point), and its length
    // when it was planned, which stands in until the crowd has its own copy of the path.
    Vector3 pathEnd;
    float plannedLength = 0;
    // Where the service last put the transform, to notice a move by hand.
    Vector3 placedAt;
    // Where it last tried to get on the mesh, while off it.
    Vector3 triedAt;
};
