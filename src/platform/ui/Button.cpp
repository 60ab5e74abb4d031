#include "platform/ui/Button.h"

void Button::OnRelease(Vector2, bool over) {
    // Checked again: a click handler elsewhere may have switched this button off mid-press.
    if (over && interactable) onClick.Invoke(*this);
}
