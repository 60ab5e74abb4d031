#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

// Something a pointer presses: a button, toggle, slider or on-screen touch control. It takes
// presses where its object's rect lies (see UiRect), and from every object under it that is
// hit — a press on a button's picture or label goes to the button.
//
// Presses arrive from the pointer handling of TouchInput (mouse and touches) and from
// automation, both through UiHitTest and PressControl. Points are reference pixels.
class UiControl : public Component {
public:
    // A control that is not interactable still covers what lies beneath it, but ignores presses
    // and is drawn greyed out.
    bool interactable = true;

    // A pointer holds it down: the pressed look.
    bool pressed() const { return pressed_; }

    // Starts a press; ignored unless the control is active, enabled and interactable.
    void PointerDown(Vector2 point);
    // Moves a press that PointerDown started; ignored otherwise.
    void PointerDrag(Vector2 point);
    // Ends the press. It counts as a click only when the point is still inside the control's
    // rect, so a finger can slide off a button to take a press back.
    void PointerUp(Vector2 point);
    // Ends a press without a click.
    void CancelPress();

    // A hidden or disabled control lets go of its press. A subclass that overrides this calls it.
    void OnDisable() override;

protected:
    virtual void OnPress(Vector2 /*point*/) {}
    virtual void OnDrag(Vector2 /*point*/) {}
    // `over`: the press ended inside the control's rect.
    virtual void OnRelease(Vector2 /*point*/, bool /*over*/) {}

private:
    bool pressed_ = false;
    Vector2 lastPoint;
};
