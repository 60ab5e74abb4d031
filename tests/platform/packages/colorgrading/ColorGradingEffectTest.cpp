/*
 * Sets tint, saturation and contrast on a colour grading component attached to a camera object,
 * and compares single graded colours with values worked out by hand. No picture is rendered: Grade
 * takes one colour and returns the result.
 */
#include "platform/packages/colorgrading/ColorGradingEffect.h"

#include <gtest/gtest.h>

#include "platform/runtime/Tags.h"
#include "support/TestRuntime.h"

namespace {

void ExpectColour(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4);
    EXPECT_NEAR(actual.g, expected.g, 1e-4);
    EXPECT_NEAR(actual.b, expected.b, 1e-4);
    EXPECT_NEAR(actual.a, expected.a, 1e-4);
}

TEST(ColorGradingEffect, GradesSaturationThenContrastThenTint) {
    struct Case {
        const char* name;
        Color tint;
        float saturation;
        float contrast;
        Color in;
        Color out;
    };
    const Color orange{1, 0.5f, 0, 0.5f};
    // For the orange this is 0.2126 + 0.3576 = 0.5702; blue is 0 and adds nothing.
    const float grey = 0.2126f + 0.7152f * 0.5f;  // the orange's luminance
    // Contrast stretches the distance from 0.5: doubled, 0.7 becomes 0.9, while 0.2 would become
    // -0.1 and is clamped to 0. Alpha passes through unchanged, even with a tint whose own alpha
    // is 0.
    const Case cases[] = {
        {"neutral settings change nothing", Color::White(), 1, 1, orange, orange},
        {"no saturation leaves the luminance",
         Color::White(),
         0,
         1,
         orange,
         {grey, grey, grey, 0.5f}},
        {"no contrast is flat mid-grey", Color::White(), 1, 0, orange, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"double contrast clamps", Color::White(), 1, 2, {0.7f, 0.5f, 0.2f, 1}, {0.9f, 0.5f, 0, 1}},
        {"the tint multiplies",
         {0.5f, 1, 0.8f, 0},
         1,
         1,
         {0.8f, 0.4f, 1, 1},
         {0.4f, 0.4f, 0.8f, 1}},
    };
    TestRuntime rt;
    auto& effect = rt->CreateObject(ObjectNames::MainCamera).AddComponent<ColorGradingEffect>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        effect.tint = c.tint;
        effect.saturation = c.saturation;
        effect.contrast = c.contrast;
        ExpectColour(effect.Grade(c.in), c.out);
    }
}

TEST(ColorGradingEffect, SwitchedOffOrOnAHiddenCameraItLeavesThePictureAlone) {
    TestRuntime rt;
    SceneObject& camera = rt->CreateObject(ObjectNames::MainCamera);
    auto& effect = camera.AddComponent<ColorGradingEffect>();
    effect.saturation = 0;
    const Color red{1, 0, 0, 1};
    // Proves that the effect changes red while it is on; without this the equalities below would
    // prove nothing.
    EXPECT_NE(effect.Grade(red), red);

    effect.SetEnabled(false);
    EXPECT_EQ(effect.Grade(red), red);
    // Enabled again first, so the hidden camera alone accounts for the last result.
    effect.SetEnabled(true);
    camera.SetActive(false);
    EXPECT_EQ(effect.Grade(red), red);
}

}  // namespace
