#pragma once

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

// The shapes the renderer can draw. Each fills the unit cube of its object's transform
// (centred on it): a Box of scale (2, 1, 1) is 2 m wide; a Capsule's height is its Y scale.
enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane };

// What a shape is made of: the renderer lays the matching texture over its colour, at a size
// true to the material (a brick is a brick wherever it is). Plain shows the colour alone.
enum class Surface { Plain, Concrete, Brick, Asphalt, Dirt, Metal, Wood, Cloth, Count };

// Makes its object visible as a coloured primitive shape.
class MeshRenderer : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Color color = Color::White();
    // How much light the surface gives off by itself, 0–1: muzzle flashes and explosions.
    float emission = 0;
    Surface surface = Surface::Plain;
    // Level geometry that never moves: the renderer may batch it once per scene.
    bool isStatic = false;
    // Shown with a bright flash until this scaled time, when a hit lands.
    double flashUntil = -1;

    void Flash(float seconds);
    bool flashing() const;
};
