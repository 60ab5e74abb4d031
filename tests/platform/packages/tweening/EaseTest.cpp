/*
 * Checks the easing curves through Eased, which maps an ease and a progress to an eased progress.
 * A table pins single points of the curves, and a loop over the enum pins both ends and the
 * clamping outside them. The last test varies the optional third argument, which shapes the back
 * and flash eases.
 */
#include <gtest/gtest.h>

#include "platform/packages/tweening/Ease.h"

namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, KnownValuesOfEachEase) {
    // Many rows follow from one another: an Out ease mirrors its In ease, so OutQuad at 0.5 is 1 -
    // 0.25 = 0.75, and InOutQuad at 0.25 is half of InQuad at 0.5. InOutBack does not halve InBack
    // this way.
    const EaseCase cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},  // past the end on the way
        {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        // Out to the end at a third, back to the start at two thirds, out again.
        {Ease::InOutFlash, 1.0f / 3, 1.0f},
        {Ease::InOutFlash, 0.5f, 0.5f},
        {Ease::InOutFlash, 2.0f / 3, 0.0f},
        {Ease::InOutFlash, 1.0f / 6, 0.5f},
    };
    for (const EaseCase& c : cases) {
        EXPECT_NEAR(Eased(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << int(c.ease) << " at " << c.t;
    }
}

TEST(Ease, EveryEaseRunsFromZeroToOneAndClampsItsProgress) {
    // Needs Linear to be first and InOutFlash last in the enum; an ease added after InOutFlash
    // would go unchecked.
    for (int e = int(Ease::Linear); e <= int(Ease::InOutFlash); ++e) {
        Ease ease = Ease(e);
        EXPECT_NEAR(Eased(ease, 0), 0, 1e-6f) << "ease " << e;
        EXPECT_NEAR(Eased(ease, 1), 1, 1e-6f) << "ease " << e;
        EXPECT_EQ(Eased(ease, -0.5f), Eased(ease, 0)) << "ease " << e;
        EXPECT_EQ(Eased(ease, 1.5f), Eased(ease, 1)) << "ease " << e;
    }
}

TEST(Ease, ParametersChangeOvershootAndRoundTrips) {
    EXPECT_NEAR(Eased(Ease::OutBack, 0.5f, 0), 0.875f, 1e-6f);  // no overshoot: a cubic
    // Without round trips a single sine stroke is left.
    EXPECT_NEAR(Eased(Ease::InOutFlash, 0.5f, 0), Eased(Ease::InOutSine, 0.5f), 1e-6f);
    EXPECT_NEAR(Eased(Ease::InOutFlash, 0.2f, 2), 1.0f, 1e-5f);  // five strokes: the end at 1/5
}

}  // namespace
