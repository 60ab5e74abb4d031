/*
 * Once, at start, fills a table with one drawing distance per layer, indexed by layer number, and
 * hands it to the Camera on the same object.
 */
#include "Scripts/Camera/CameraCulling.h"

#include <array>

#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"

void CameraCulling::Start() {
    Camera* camera = gameObject().GetComponent<Camera>();
    if (!camera) {
        log().Line("CameraCulling on " + gameObject().name +
                   ": no Camera beside it, nothing culled");
        return;
    }
    // 0: no limit of the layer's own.
    std::array<float, 32> distances{};
    distances[0] = 100;
    distances[24] = 80;
    distances[25] = 1500;
    camera->layerCullDistances = distances;
    camera->layerCullSpherical = true;
}
