/*
 * Tests how the controls of a full-screen ad treat one frame of device input. The fixture brings
 * up an ad through the SDK, then each test hands a DeviceInput to Route, which edits it in place
 * and may skip the ad. The controls object also remembers keys between calls, so the sequence of
 * routed frames matters.
 */
#include "desktop/HouseAdOverlay.h"

#include <gtest/gtest.h>

#include "platform/packages/ads/AdSdk.h"
#include "support/TestRuntime.h"

namespace {

// An ad up on the screen, shown through the SDK as the game shows one.
class HouseAdControlsTest : public testing::Test {
protected:
    // Leaves an ad showing before each test body, with a frame run after Initialize and another
    // after Show.
    HouseAdControlsTest() {
        sdk.Initialize("zfps-test", true);
        runtime.Frames(1);
        sdk.Show("rewardedVideo");
        runtime.Frames(1);
    }

    // One frame's devices with a press at a reference point.
    static DeviceInput PressAt(Vector2 point) {
        // A mouse click reaches the game both as a pointer and as a button, so both are set and a
        // test can check that neither gets through.
        DeviceInput frame;
        frame.pointers.push_back({DeviceInput::kMousePointer, point, true, true, false});
        frame.SetMouseButton(MouseButton::Left);
        return frame;
    }
    static DeviceInput Pressing(::Key key) {
        DeviceInput frame;
        frame.SetKey(key);
        return frame;
    }

    TestRuntime runtime;
    // Built from the runtime, so it has to stay declared after it.
    AdSdk& sdk = runtime->AddService<AdSdk>(*runtime, std::function<bool()>{});
    HouseAdControls controls;
    const Vector2 skipButton = HouseAdLayout::OnReferenceScreen().skipButton.center();
};

TEST_F(HouseAdControlsTest, TheAdTakesEveryPressWhileItIsUp) {
    ASSERT_TRUE(sdk.shownAd());
    // The middle of the 1280x720 reference screen, away from the skip button.
    DeviceInput frame = PressAt({640, 360});
    frame.SetKey(Key::W);
    frame.mouseDelta = {30, 4};
    controls.Route(sdk, frame);
    EXPECT_TRUE(frame.pointers.empty());
    EXPECT_FALSE(frame.key(Key::W));
    EXPECT_FALSE(frame.mouseButton(MouseButton::Left));
    EXPECT_EQ(frame.mouseDelta, Vector2());
    // A click on the ad itself leaves it up.
    EXPECT_TRUE(sdk.shownAd());
}

TEST_F(HouseAdControlsTest, SkippingWaitsUntilTheButtonIsAvailable) {
    DeviceInput early = PressAt(skipButton);
    controls.Route(sdk, early);
    EXPECT_TRUE(sdk.shownAd()) << "skipped before the skip button was available";

    // The extra tenth of a second steps clear of the exact moment the button becomes available.
    runtime->RunFor(AdSdk::kSkippableAfterSeconds + 0.1);
    ASSERT_TRUE(sdk.shownAd());
    DeviceInput skip = PressAt(skipButton);
    controls.Route(sdk, skip);
    EXPECT_FALSE(sdk.shownAd());
}

TEST_F(HouseAdControlsTest, AHeldKeySkipsOnceWhenFirstPressed) {
    runtime->RunFor(AdSdk::kSkippableAfterSeconds + 0.1);
    DeviceInput held = Pressing(Key::Escape);
    controls.Route(sdk, held);
    EXPECT_FALSE(sdk.shownAd());

    // Escape still held when the next ad comes up is not a new press: that ad stays.
    sdk.Show("video");
    // The second ad needs its own wait, otherwise it would stay up merely because it was too early
    // to skip.
    runtime.Frames(1);
    runtime->RunFor(AdSdk::kSkippableAfterSeconds + 0.1);
    DeviceInput stillHeld = Pressing(Key::Escape);
    controls.Route(sdk, stillHeld);
    EXPECT_TRUE(sdk.shownAd());
    // An empty frame tells the controls that Escape has come up. The Enter that follows then
    // counts as a new press and skips.
    DeviceInput released;
    controls.Route(sdk, released);
    DeviceInput again = Pressing(Key::Enter);
    controls.Route(sdk, again);
    EXPECT_FALSE(sdk.shownAd());
}

TEST_F(HouseAdControlsTest, WithNoAdTheInputPassesUntouched) {
    // Runs past the ad's full length, so it ends by itself with no input routed.
    runtime->RunFor(AdSdk::kDurationSeconds + 0.5);
    ASSERT_FALSE(sdk.shownAd());
    DeviceInput frame = PressAt({640, 360});
    frame.SetKey(Key::W);
    controls.Route(sdk, frame);
    EXPECT_EQ(frame.pointers.size(), 1u);
    EXPECT_TRUE(frame.key(Key::W));
}

}  // namespace
