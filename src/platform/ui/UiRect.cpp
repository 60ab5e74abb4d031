/*
 * Works out where UI objects land on the reference screen. A placement carries size, origin and
 * accumulated scale; Child derives the next one down, one axis at a time, and rect turns it into a
 * screen rectangle. ResolvePlacement collects the ancestors up to the nearest canvas or the scene
 * root, then applies Child from the top down. Nothing is cached, so each call reflects the current
 * transforms and costs a walk up the tree.
 */
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace {

struct Layout {
    // These defaults must match those of UiRect, because an object without that component is laid
    // out with them.
    Vector2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, anchoredPosition, sizeDelta;
};

Layout LayoutOf(const SceneObject& object) {
    const UiRect* rect = object.GetComponent<UiRect>();
    if (!rect) return {};
    return {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition, rect->sizeDelta};
}

// One axis of a child: its size, and where its local 0 lies in the parent's local pixels.
struct AxisPlacement {
    float size;
    float start;
};

// For a parent 1280 wide, both anchors 0.5, pivot 0.5, position 100, sizeDelta 200 and scale 2,
// the size is 200 and the pivot lands at 740. The start is 740 - 2 * 0.5 * 200 = 540, so the
// scaled object covers 540 to 940, still centred on its pivot.
AxisPlacement PlaceAxis(float parentSize, float anchorMin, float anchorMax, float pivot,
                        float position, float sizeDelta, float scale) {
    float low = anchorMin * parentSize, high = anchorMax * parentSize;
    // An inset larger than the anchored region would give a negative size, so it stops at zero.
    float size = std::max(0.0f, high - low + sizeDelta);
    float pivotAt = low + (high - low) * pivot + position;
    return {size, pivotAt - scale * pivot * size};
}

}  // namespace

void UiRect::Place(Vector2 anchor, Vector2 offset, Vector2 size) {
    anchorMin = anchorMax = anchor;
    pivot = {0.5f, 0.5f};
    anchoredPosition = offset;
    sizeDelta = size;
}

void UiRect::Stretch(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    // Doubled because sizeDelta covers both sides: a margin of 10 in a parent 1280 wide leaves
    // 1260, starting at 10.
    sizeDelta = {-2 * margin, -2 * margin};
}

UiRectangle UiRect::rect() const {
    return ResolveRect(gameObject());
}

UiPlacement UiPlacement::Child(const SceneObject& child) const {
    if (child.GetComponent<Canvas>()) return Screen();
    Layout l = LayoutOf(child);
    const Transform& t = child.transform();
    AxisPlacement x =
        PlaceAxis(size.x, l.anchorMin.x, l.anchorMax.x, l.pivot.x,
                  l.anchoredPosition.x + t.localPosition().x, l.sizeDelta.x, t.localScale().x);
    AxisPlacement y =
        PlaceAxis(size.y, l.anchorMin.y, l.anchorMax.y, l.pivot.y,
                  l.anchoredPosition.y + t.localPosition().y, l.sizeDelta.y, t.localScale().y);
    UiPlacement placed;
    placed.size = {x.size, y.size};
    // The start is in the parent's local pixels, so the parent's scale applies to it; the child's
    // own scale is already counted in PlaceAxis.
    placed.origin = {origin.x + scale.x * x.start, origin.y + scale.y * y.start};
    placed.scale = {scale.x * t.localScale().x, scale.y * t.localScale().y};
    return placed;
}

UiRectangle UiPlacement::rect() const {
    // A negative scale mirrors the object; its rect is still the area it covers.
    float x0 = origin.x, x1 = origin.x + scale.x * size.x;
    float y0 = origin.y, y1 = origin.y + scale.y * size.y;
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

UiPlacement ResolvePlacement(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    UiPlacement placement = UiPlacement::Screen();
    // The chain was collected from the object upwards, so it is read backwards to place parents
    // first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) placement = placement.Child(**it);
    return placement;
}

UiRectangle ResolveRect(const SceneObject& object) {
    return ResolvePlacement(object).rect();
}
