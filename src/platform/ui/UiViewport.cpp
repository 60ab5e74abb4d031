/*
 * Converts between window pixels and reference points with one even scale and a centring offset.
 */
#include "platform/ui/UiViewport.h"

#include <algorithm>

UiViewport UiViewport::Fit(Vector2 windowSize) {
    UiViewport v;
    // At least one pixel each way keeps the scale above zero, which ToReference divides by.
    v.windowSize = {std::max(windowSize.x, 1.0f), std::max(windowSize.y, 1.0f)};
    // The smaller ratio fits both axes: a 1600 by 720 window gives 1.25 and 1, so the scale is 1
    // and each side bar is 160 wide.
    v.scale = std::min(v.windowSize.x / kUiReferenceSize.x, v.windowSize.y / kUiReferenceSize.y);
    v.offset = {(v.windowSize.x - kUiReferenceSize.x * v.scale) * 0.5f,
                (v.windowSize.y - kUiReferenceSize.y * v.scale) * 0.5f};
    return v;
}

Vector2 UiViewport::ToReference(Vector2 windowPixel) const {
    return {(windowPixel.x - offset.x) / scale,
            kUiReferenceSize.y - (windowPixel.y - offset.y) / scale};
}

Vector2 UiViewport::ToWindow(Vector2 referencePoint) const {
    return {offset.x + referencePoint.x * scale,
            offset.y + (kUiReferenceSize.y - referencePoint.y) * scale};
}

UiRectangle UiViewport::ToWindow(const UiRectangle& rect) const {
    // With y running up, the upper edge is y plus height.
    Vector2 topLeft = ToWindow(Vector2{rect.x, rect.y + rect.height});
    return {topLeft.x, topLeft.y, rect.width * scale, rect.height * scale};
}
