/*
 * Turns the down edge of a named input into a press of the neighbouring Button, through the same
 * hit test and PressControl call that TouchInput uses for a quick tap.
 */
#include "platform/packages/touch/ButtonShortcut.h"

#include "platform/packages/touch/TouchInput.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiRect.h"

void ButtonShortcut::Start() {
    input = TouchInputFor(*this, {buttonName});
}

void ButtonShortcut::Update() {
    // Start leaves the pointer null when the service is not running.
    if (!input || !input->GetButtonDown(buttonName)) return;
    auto* button = gameObject().GetComponent<Button>();
    if (!button) return;
    Vector2 centre = ResolveRect(gameObject()).center();
    if (UiHitTest(runtime(), centre).control != button || !button->interactable) return;
    if (Status pressed = PressControl(*button, centre); !pressed.ok())
        log().Line("ButtonShortcut on \"" + gameObject().name + "\": " + pressed.message());
}
