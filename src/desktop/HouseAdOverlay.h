#pragma once

#include "platform/packages/ads/HouseAd.h"
#include "platform/packages/touch/DeviceInput.h"
#include "platform/ui/UiRect.h"

class AdSdk;

// The full-screen house advertisement over everything else: its parts on the reference screen,
// and what the player's presses do while it is up. The drawing is the UI painter's.
struct HouseAdLayout {
    UiRectangle poster;
    UiRectangle skipButton;
    // The bar that shows how long the ad has left.
    UiRectangle progress;

    static HouseAdLayout OnReferenceScreen();
};

// While the SDK shows an ad, the ad takes every press: a press on the skip button skips it once
// skipping is available (before that it does nothing), a press anywhere else is a click on the
// ad; Enter, Space, Escape or the pad's South or Start button pressed skips too. The UI and the
// game underneath get nothing at all while it is up, so the press that skips never fires.
class HouseAdControls {
public:
    // Call with each frame's snapshot before it goes to the touch controls.
    void Route(AdSdk& sdk, DeviceInput& frame);

private:
    bool confirmWasHeld = false;
};
