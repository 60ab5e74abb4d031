/*
 * Presses a UI control on behalf of a script and explains in words why it could not. A target name
 * is resolved to an object, the object is checked step by step, and the hit test at its centre
 * then decides whether a press there would reach it. Only after that is the control pressed.
 */
#include "platform/automation/UiTap.h"

#include <sstream>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenePaths.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiControl.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiRect.h"

namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string Point(Vector2 p) {
    std::ostringstream s;
    s << "(" << p.x << ", " << p.y << ")";
    return s.str();
}

// The nearest inactive object from `object` up: why it is hidden.
const SceneObject* HiddenBy(const SceneObject& object) {
    // The walk starts at the object itself, so its own switch is reported before that of an
    // ancestor.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        if (!t->gameObject().activeSelf()) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace

// Call this only for an object that is inactive in the hierarchy: for a shown one there is no
// inactive object to name.
std::string WhyHidden(const SceneObject& object) {
    const SceneObject* by = HiddenBy(object);
    if (by == &object) return Quoted(object.name) + " is hidden";
    return Quoted(object.name) + " is hidden: " + Quoted(PathOf(*by)) + " is inactive";
}

// The first failed condition gives the message, so the order matters: a hidden control is reported
// as hidden, not as covered or off the screen.
std::string TapObject(Runtime& runtime, SceneObject& object) {
    UiControl* control = object.GetComponent<UiControl>();
    if (!control) return Quoted(object.name) + " is not a button, toggle, slider or touch control";
    if (!object.activeInHierarchy()) return WhyHidden(object);
    if (!control->enabled()) {
        return Quoted(object.name) + ": its " + control->typeName() + " is disabled";
    }
    if (!control->interactable) return Quoted(object.name) + " is not interactable";
    if (!CanvasOf(object)) return Quoted(object.name) + " is not under a canvas";

    Vector2 centre = ResolveRect(object).center();
    UiHit hit = UiHitTest(runtime, centre);
    // Controls are compared, not objects, so a hit on another object still counts when it leads to
    // this control.
    if (hit.control != control) {
        if (!hit.object) {
            return Quoted(object.name) + " is off the screen (its centre is at " + Point(centre) +
                   ")";
        }
        // The blocking control is named if the hit has one, otherwise the object that was hit.
        const SceneObject& top = hit.control ? hit.control->gameObject() : *hit.object;
        return Quoted(object.name) + " is covered by " + Quoted(PathOf(top)) + " at " +
               Point(centre);
    }
    Status pressed = PressControl(*control, centre);
    return pressed.ok() ? std::string() : pressed.message();
}

std::string TapTarget(Runtime& runtime, const std::string& target) {
    std::string error;
    SceneObject* object = ResolveTarget(runtime, target, &error);
    if (!object) return error;
    return TapObject(runtime, *object);
}
