#pragma once

#include "platform/physics/Collider.h"

// A ball: grenades, heads. A non-uniform scale uses its largest component.
class SphereCollider : public Collider {
public:
    // Metres, at least 0.001.
    float radius() const { return radius_; }
    void SetRadius(float value);

    ColliderShape Describe() const override;

private:
    float radius_ = 0.5f;
};
