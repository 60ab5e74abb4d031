#pragma once

#include "platform/physics/Collider.h"

// A capsule: bodies of the player and the characters.
class CapsuleCollider : public Collider {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    // Metres, at least 0.001.
    float radius() const { return radius_; }
    void SetRadius(float value);
    // End to end, caps included, metres; a height below 2 × radius makes a ball.
    float height() const { return height_; }
    void SetHeight(float value);
    // The local axis the capsule lies along.
    int direction() const { return direction_; }
    void SetDirection(int value);

    ColliderShape Describe() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = Y;
};
