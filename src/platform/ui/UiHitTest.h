#pragma once

#include "platform/runtime/Math.h"
#include "platform/runtime/Status.h"

class Runtime;
class SceneObject;
class UiControl;

// What lies on top at one point of the reference screen.
struct UiHit {
    // The top-most object that stops pointer presses there: an active, enabled control, or an
    // image with raycastTarget. Null when nothing does.
    SceneObject* object = nullptr;
    // The control that takes the press: the first active, enabled control on `object` or its
    // ancestors inside the same canvas. Null when the object belongs to no control (a covering
    // panel); possibly not interactable, in which case the press is swallowed.
    UiControl* control = nullptr;

    // A press here reaches a control that acts on it.
    bool pressable() const;
};

// The hit test shared by touches, mouse clicks and automation taps. Canvases are stacked by
// sort order (see CanvasesInDrawOrder) and, inside one, objects by drawing order, so later
// siblings and their children lie over earlier ones. Points outside the reference screen hit
// nothing. Texts never stop presses; rects ignore rotation.
UiHit UiHitTest(const Runtime& runtime, Vector2 pointInReference);

// A whole tap on the control at `point`: press and release there, so a button clicks, a toggle
// flips, a slider takes the value at that point. It does not hit-test — callers that start
// from a point use UiHitTest first. Fails, naming the control, when it is inactive, disabled or
// not interactable.
Status PressControl(UiControl& control, Vector2 point);
