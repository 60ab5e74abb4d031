#include "desktop/HouseAdOverlay.h"

#include "platform/packages/ads/AdSdk.h"

HouseAdLayout HouseAdLayout::OnReferenceScreen() {
    HouseAdLayout layout;
    layout.poster = {140, 90, 1000, 560};
    layout.skipButton = {1060, 640, 190, 56};
    layout.progress = {140, 60, 1000, 10};
    return layout;
}

void HouseAdControls::Route(AdSdk& sdk, DeviceInput& frame) {
    bool confirmHeld = frame.key(Key::Enter) || frame.key(Key::Space) || frame.key(Key::Escape) ||
                       frame.gamepadButton(GamepadButton::South) ||
                       frame.gamepadButton(GamepadButton::Start);
    bool confirmPressed = confirmHeld && !confirmWasHeld;
    confirmWasHeld = confirmHeld;

    const HouseAd* ad = sdk.shownAd();
    if (!ad) return;
    bool skip = confirmPressed;
    bool click = false;
    const UiRectangle skipButton = HouseAdLayout::OnReferenceScreen().skipButton;
    for (const PointerInput& p : frame.pointers) {
        if (!p.pressed) continue;
        if (skipButton.Contains(p.position)) {
            skip = true;
        } else {
            click = true;
        }
    }
    // A refused skip (too early) leaves the ad up; that is the button's disabled look.
    if (skip && ad->skipAvailable()) {
        (void)sdk.SkipAd();
    } else if (click) {
        sdk.ClickAd();
    }
    // Nothing reaches the game while the ad covers it, as if the player had let go of everything.
    DeviceInput nothing;
    nothing.gamepadConnected = frame.gamepadConnected;
    nothing.gamepadName = frame.gamepadName;
    frame = std::move(nothing);
}
