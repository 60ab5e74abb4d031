/*
 * Searches the canvases in draw order for a pressable button with one of a few fixed names, and
 * confirms each candidate with a hit test at its own centre.
 */
#include "desktop/BackButton.h"

#include <array>
#include <string_view>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiHitTest.h"

namespace {

constexpr std::array<std::string_view, 5> kBackNames = {"Resume", "Close", "Back", "No", "Pause"};

bool NamedForBack(const SceneObject& object) {
    for (std::string_view name : kBackNames) {
        // The whole name must match, case included: "CloseButton" does not count.
        if (object.name == name) return true;
    }
    return false;
}

}  // namespace

UiControl* FindBackButton(const Runtime& runtime) {
    UiControl* found = nullptr;
    for (Canvas* canvas : CanvasesInDrawOrder(runtime)) {
        ForEachInDrawOrder(*canvas, [&](SceneObject& object, const UiPlacement& placement) {
            if (!NamedForBack(object)) return;
            auto* button = object.GetComponent<Button>();
            if (!button || !button->enabled() || !button->interactable) return;
            // Drawn later is on top; a covered button is not one the player can see to press.
            UiHit hit = UiHitTest(runtime, placement.rect().center());
            // A later match replaces an earlier one, so when both Pause and a Close drawn after it
            // pass, Close is returned.
            if (hit.control == button) found = button;
        });
    }
    return found;
}
