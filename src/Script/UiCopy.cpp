/*
 * Builds copies of texts and pictures under another parent, with the pivot at a chosen point.
 * PlacedCopy makes the bare object and its rectangle, then CopyText or CopyImage adds the visible
 * component and copies the listed fields. UiPivotPoint gives an object's pivot in the space that
 * `at` is read in, so passing its result puts a copy over its original.
 */
#include "Script/UiCopy.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace {

// The new object, pinned to its parent's bottom-left corner so that its anchored position is
// simply the pivot's point in the parent's own pixels.
SceneObject& PlacedCopy(const SceneObject& original, Transform& parent, Vector2 at) {
    UiPlacement source = ResolvePlacement(original);
    // An object without a UiRect is treated as centred, as in UiPivotPoint, so the two agree on
    // the point.
    Vector2 pivot{0.5f, 0.5f};
    if (const UiRect* rect = original.GetComponent<UiRect>()) pivot = rect->pivot;

    SceneObject& copy = original.runtime().CreateObject(original.name + "(Clone)", &parent);
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.transform().SetLocalScale(original.transform().localScale());

    UiPlacement within = ResolvePlacement(parent.gameObject());
    // Undoes the parent's origin and scale: with origin 100 and scale 2, a point at 140 becomes
    // 20. A parent scaled to 0 would divide by zero, so it gives 0.
    auto local = [](float point, float origin, float scale) {
        return scale != 0 ? (point - origin) / scale : 0.0f;
    };
    UiRect& placed = copy.AddComponent<UiRect>();
    placed.anchorMin = placed.anchorMax = {0, 0};
    placed.pivot = pivot;
    // Both anchors sit on one point, so sizeDelta is the whole size, whatever the parent's size.
    placed.sizeDelta = source.size;
    placed.anchoredPosition = {local(at.x, within.origin.x, within.scale.x),
                               local(at.y, within.origin.y, within.scale.y)};
    return copy;
}

}  // namespace

Vector2 UiPivotPoint(const SceneObject& object) {
    UiPlacement placement = ResolvePlacement(object);
    Vector2 pivot{0.5f, 0.5f};
    if (const UiRect* rect = object.GetComponent<UiRect>()) pivot = rect->pivot;
    // With origin 100, scale 2, pivot 0.5 and size 40, the pivot lies at 100 + 2 × 0.5 × 40 = 140.
    return {placement.origin.x + placement.scale.x * pivot.x * placement.size.x,
            placement.origin.y + placement.scale.y * pivot.y * placement.size.y};
}

Text& CopyText(const Text& original, Transform& parent, Vector2 at) {
    SceneObject& copy = PlacedCopy(original.gameObject(), parent, at);
    Text& text = copy.AddComponent<Text>();
    text.text = original.text;
    text.fontSize = original.fontSize;
    text.color = original.color;
    text.alignment = original.alignment;
    text.richText = original.richText;
    return text;
}

Image& CopyImage(const Image& original, Transform& parent, Vector2 at) {
    SceneObject& copy = PlacedCopy(original.gameObject(), parent, at);
    Image& image = copy.AddComponent<Image>();
    image.sprite = original.sprite;
    image.color = original.color;
    image.type = original.type;
    image.fillMethod = original.fillMethod;
    image.raycastTarget = original.raycastTarget;
    image.SetFillAmount(original.fillAmount());
    return image;
}
