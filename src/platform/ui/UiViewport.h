#pragma once

#include "platform/runtime/Math.h"
#include "platform/ui/UiRect.h"

// How the reference screen sits in a window: scaled evenly to fit and centred, so a window of
// another shape gets bars at two sides rather than stretched buttons. Window pixels have their
// origin at the top-left corner with y down, as windowing systems give them; reference pixels
// are bottom-left and y up (see UiRectangle).
struct UiViewport {
    Vector2 windowSize = kUiReferenceSize;
    // Window pixels per reference pixel.
    float scale = 1;
    // Where the reference screen's top-left corner lies in the window.
    Vector2 offset;

    // For a window of that size in pixels (each at least 1).
    static UiViewport Fit(Vector2 windowSize);

    // A window pixel as a reference point; points in the bars lie off the reference screen.
    Vector2 ToReference(Vector2 windowPixel) const;
    // A reference point in window pixels.
    Vector2 ToWindow(Vector2 referencePoint) const;
    // A reference rect in window pixels; x and y are its top-left corner there.
    UiRectangle ToWindow(const UiRectangle& rect) const;
};
