#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Transform;

// Keeps a character's world-space health bar turned towards the camera.
class healthbarRotate : public Component {
public:
    // The point the bar faces; while unset or gone the bar keeps its last turn.
    Ref<Transform> cam;

    // After everything has moved this frame, so the bar faces where the camera ended up.
    void LateUpdate() override;
};
