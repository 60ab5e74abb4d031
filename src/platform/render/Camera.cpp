/*
 * Finds the main camera and tests an object's layer and distance against a camera's limits.
 */
#include "platform/render/Camera.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"

Camera* Camera::main(const Runtime& runtime) {
    for (SceneObject* object : runtime.FindGameObjectsWithTag(Tags::MainCamera)) {
        if (Camera* camera = object->GetComponent<Camera>(); camera && camera->isActiveAndEnabled())
            return camera;
    }
    return nullptr;
}

bool Camera::Draws(int layer, float distance) const {
    // The range check comes first because shifting by a negative count or by 32 and more is
    // undefined.
    if (layer < 0 || layer >= 32 || (cullingMask & (1u << layer)) == 0) return false;
    float limit = layerCullDistances[size_t(layer)];
    return distance <= farClipPlane && (limit <= 0 || distance <= limit);
}
