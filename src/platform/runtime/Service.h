#pragma once

#include <cstdint>

#include "platform/runtime/TypeTest.h"

class Runtime;

// A world service the runtime drives at fixed points of the frame: input, physics, navigation,
// audio, drawing. Owned by the runtime; found by components through Runtime::GetService.
class Service {
public:
    virtual ~Service() = default;
    // Step 2 of the frame.
    virtual void OnInput(Runtime&) {}
    // Step 6: physics and navigation move the world by this frame's scaled time.
    virtual void OnSimulate(Runtime&, float /*deltaTime*/) {}
    // Step 8.
    virtual void OnRender(Runtime&) {}
    // A new scene's objects exist but have not woken yet (a navmesh is built here).
    virtual void OnSceneBuilt(Runtime&) {}
    // Every object of the old scene is gone.
    virtual void OnSceneUnloaded(Runtime&) {}

private:
    friend class Runtime;
    // The service's own type, numbered as it is added, for GetService's type test.
    uint32_t typeNumber = kUnknownTypeNumber;
};
