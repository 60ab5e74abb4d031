/*
 * Finds points by address and, when no list was set, takes the object's children as the route on
 * waking.
 */
#include "kit/WaypointRoute.h"

#include "platform/runtime/SceneObject.h"

int WaypointRoute::IndexOf(const Transform* point) const {
    for (size_t i = 0; i < wayPoints.size(); ++i) {
        if (wayPoints[i].get() == point) return int(i);
    }
    return -1;
}

void WaypointRoute::Awake() {
    if (!wayPoints.empty()) return;
    for (Transform* child : transform().children()) wayPoints.emplace_back(child);
}
