#pragma once

#include "platform/runtime/Component.h"

// Draws far things only where they matter: on the camera of its own object, when it starts,
// it gives the renderer per-layer drawing distances (level geometry to 100 m, layer 24 to
// 80 m, layer 25 to 1500 m; every other layer to the far clipping distance) measured as
// straight distance from the camera, so turning on the spot never makes things at the edge of
// the view pop in and out.
class CameraCulling : public Component {
public:
    // Sets the distances on the Camera beside it; without one it logs and does nothing.
    void Start() override;
};
