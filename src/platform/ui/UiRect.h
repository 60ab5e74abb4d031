#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

class SceneObject;

// Every UI tree is laid out on this reference screen, in pixels; the front end scales it to the
// window (see UiViewport).
inline constexpr Vector2 kUiReferenceSize{1280, 720};

// A rectangle in reference pixels. The origin is the bottom-left corner of the screen, x runs
// right and y runs up — the world's up, so moving a UI object's transform moves it on screen the
// way it moves anything else.
struct UiRectangle {
    float x = 0, y = 0;           // bottom-left corner
    float width = 0, height = 0;  // never negative

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // The bottom and left edges are inside, the top and right edges are not, so two rects that
    // share an edge never both hold a point; an empty rect holds nothing.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    friend constexpr bool operator==(const UiRectangle&, const UiRectangle&) = default;
};

// Where a UI object sits inside its parent's rect. All vectors are (x, y) with y up.
//
// The anchors mark a region of the parent, as fractions 0–1 of its width and height from its
// bottom-left corner; equal anchors pin the object to one point, spread anchors stretch it with
// the parent. The object's size is the anchored region's size plus `sizeDelta` (pixels). The
// pivot, a fraction 0–1 of the object's own size, is the point placed at the anchored region's
// pivot point plus `anchoredPosition` (pixels); it is also the point the object scales about.
//
// The object's transform adds to this: its local position (x, y) shifts the rect by that many
// pixels and its local scale (x, y) scales it, children included, so tweens and glides of a
// menu's transform show on screen. Rotation is drawn by the front end but ignored by layout
// and hit tests. The defaults fill the parent, as an object without a UiRect does.
class UiRect : public Component {
public:
    Vector2 anchorMin{0, 0};
    Vector2 anchorMax{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta;

    // A rect of fixed `size` pinned to the parent's point `anchor` (0–1 each), its centre
    // `offset` pixels from that point.
    void Place(Vector2 anchor, Vector2 offset, Vector2 size);
    // Fills the parent, inset by `margin` pixels on every side.
    void Stretch(float margin = 0);

    // Where the object lies now, in reference pixels.
    UiRectangle rect() const;
};

// How one object of a UI tree maps onto the reference screen: its unscaled size in its own
// pixels, and where its local (0, 0) — its bottom-left corner — and its local pixels land.
// Walking a tree top-down with Child() lays out every object once; the hit test and the front
// end's drawing both do that.
struct UiPlacement {
    Vector2 size = kUiReferenceSize;
    Vector2 origin;
    Vector2 scale{1, 1};

    // The whole reference screen: what a canvas fills.
    static UiPlacement Screen() { return {}; }
    // The placement of `child`, one of this object's children. A child that carries a Canvas
    // is the root of a tree of its own and fills the screen.
    UiPlacement Child(const SceneObject& child) const;
    UiRectangle rect() const;
};

// The placement of any object: a canvas fills the screen; an object outside every canvas is
// laid out as if its scene root were one; an object without a UiRect fills its parent.
UiPlacement ResolvePlacement(const SceneObject& object);
UiRectangle ResolveRect(const SceneObject& object);
