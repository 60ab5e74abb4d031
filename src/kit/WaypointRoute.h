#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Transform;

// A patrol route: the points a character walks back and forth between, in order.
class WaypointRoute : public Component {
public:
    // The route's points. Left empty in the scene, it is filled with the object's children in
    // their order when the component wakes.
    std::vector<Ref<Transform>> wayPoints;

    // The 0-based index of the first entry that is `point`, or −1.
    int IndexOf(const Transform* point) const;

    void Awake() override;
};
