#pragma once

#include "platform/physics/Collider.h"

// A capsule: bodies of the player and the characters.
class CapsuleCollider : public Collider {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    // Metres, at least 0.001.
    float radius = 0.5f;
    // End to end, caps included, metres; a height below 2 × radius makes a ball.
    float height = 2.0f;
    // The local axis the capsule lies along.
    int direction = Y;

    ColliderShape Describe() const override;
};
