/*
 * Holds a camera object above a followed one and works out the ground square it sees. The height
 * is not cached: the zoom operations write it to the save store, and LateUpdate and shownArea read
 * it back through height().
 */
#include "platform/packages/minimap/Minimap.h"

#include <cmath>

#include "platform/runtime/Runtime.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

Minimap* Minimap::First(const Runtime& runtime) {
    return runtime.FindObjectOfType<Minimap>(true);
}

void Minimap::RegisterOperations(OperationRegistry& operations) {
    operations.Add("ZoomIn", &Minimap::ZoomIn);
    operations.Add("ZoomOut", &Minimap::ZoomOut);
}

float Minimap::height() const {
    // A key never written reads 0, and no real height is 0 or below: that means "not chosen".
    float stored = store().GetFloat(keys::packages::MinimapCameraHeight);
    // Written as a negation so that a stored NaN also falls back to the default.
    if (!(stored > 0)) return Clamp(defaultHeight, minHeight, maxHeight);
    return Clamp(stored, minHeight, maxHeight);
}

void Minimap::SetHeight(float metres) {
    store().SetFloat(keys::packages::MinimapCameraHeight, Clamp(metres, minHeight, maxHeight));
}

void Minimap::ZoomIn() {
    // SetHeight clamps: from 15 with a step of 10 and a minimum of 10, the store receives 10, not
    // 5.
    SetHeight(height() - zoomStep);
}

void Minimap::ZoomOut() {
    SetHeight(height() + zoomStep);
}

Minimap::Area Minimap::shownArea() const {
    Vector3 centre = transform().position();
    // Half the square's side: height 40 and angle 60 give 40 × tan 30°, about 23.1 m. The clamp
    // keeps the tangent positive and finite.
    float half = height() * std::tan(Clamp(viewAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
    Area area;
    area.xMin = centre.x - half;
    area.xMax = centre.x + half;
    area.zMin = centre.z - half;
    area.zMax = centre.z + half;
    area.yaw = viewYaw;
    return area;
}

void Minimap::LateUpdate() {
    SceneObject* followed = target.get();
    if (!followed) return;
    Transform& t = followed->transform();
    transform().SetPosition(t.position() + Vector3::up() * height());
    viewYaw = rotateWithTarget ? t.eulerAngles().y : 0.0f;
    // Pitch 90 looks straight down; the yaw turns the picture with the target's heading.
    transform().SetRotation(Quaternion::Euler(90, viewYaw, 0));
}
