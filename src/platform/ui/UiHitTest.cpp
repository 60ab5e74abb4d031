/*
 * Finds the object on top at a point and the control that takes a press there. The search goes
 * through the canvases bottom first and lets later matches replace earlier ones, then climbs from
 * the winner through its parents to a control. Pressing is a separate step that is handed the
 * control directly.
 */
#include "platform/ui/UiHitTest.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiControl.h"

namespace {

bool StopsPresses(const SceneObject& object) {
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (dynamic_cast<const UiControl*>(c.get())) return true;
        auto* image = dynamic_cast<const Image*>(c.get());
        if (image && image->raycastTarget) return true;
    }
    return false;
}

UiControl* ControlTaking(SceneObject& hit) {
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        SceneObject& o = t->gameObject();
        for (UiControl* c : o.GetComponents<UiControl>()) {
            if (c->isActiveAndEnabled()) return c;
        }
        // Tested after the controls, so one on the canvas object itself can still take the press,
        // but none above it can.
        if (o.GetComponent<Canvas>()) break;
    }
    return nullptr;
}

bool OnScreen(Vector2 p) {
    return UiRectangle{0, 0, kUiReferenceSize.x, kUiReferenceSize.y}.Contains(p);
}

}  // namespace

bool UiHit::pressable() const {
    return control && control->interactable;
}

UiHit UiHitTest(const Runtime& runtime, Vector2 point) {
    if (!OnScreen(point)) return {};
    SceneObject* top = nullptr;
    for (const Canvas* canvas : CanvasesInDrawOrder(runtime)) {
        ForEachInDrawOrder(*canvas, [&](SceneObject& o, const UiPlacement& placement) {
            // There is no early exit, since the last match is the top-most. Each object is tested
            // against its own rect alone, so a child reaching outside its parent can still be hit
            // there.
            if (placement.rect().Contains(point) && StopsPresses(o)) top = &o;
        });
    }
    if (!top) return {};
    return {top, ControlTaking(*top)};
}

Status PressControl(UiControl& control, Vector2 point) {
    std::string name = control.typeName() + " \"" + control.gameObject().name + "\"";
    // PointerDown silently ignores a control in these states, so they are checked first to give
    // the caller a failure with its reason.
    if (!control.gameObject().activeInHierarchy()) return Status::Failed(name + " is hidden");
    if (!control.isActiveAndEnabled()) return Status::Failed(name + " is disabled");
    if (!control.interactable) return Status::Failed(name + " is not interactable");
    control.PointerDown(point);
    control.PointerUp(point);
    return Status::Done();
}
