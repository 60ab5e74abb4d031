#pragma once

#include <array>

#include "platform/runtime/Component.h"

class Runtime;

// A view into the scene that the renderer draws from its object's world pose. Distances in
// metres, angles in degrees.
class Camera : public Component {
public:
    // Vertical field of view.
    float fieldOfView = 60;
    float nearClipPlane = 0.1f;
    // Nothing farther is drawn; menus covering the game lower it so the scene costs little.
    float farClipPlane = 1000;
    // Per physics layer: objects on that layer farther than this are not drawn; 0 means the far
    // clipping distance applies.
    std::array<float, 32> layerCullDistances{};
    // Layer culling by distance from the camera rather than by depth along its view.
    bool layerCullSpherical = false;
    // Layers drawn at all.
    uint32_t cullingMask = 0xFFFFFFFFu;

    // The enabled camera on the first active object tagged "MainCamera", or null.
    static Camera* main(const Runtime& runtime);

    // Whether an object on `layer` at `distance` (metres from the camera, or depth along its
    // view when culling is not spherical) is within this camera's drawing distances.
    bool Draws(int layer, float distance) const;
};
