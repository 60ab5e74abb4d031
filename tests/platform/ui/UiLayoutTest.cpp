#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiViewport.h"
#include "support/TestRuntime.h"

namespace {

SceneObject& Placed(Runtime& rt, const char* name, SceneObject& parent, Vector2 anchor,
                    Vector2 offset, Vector2 size) {
    SceneObject& o = rt.CreateObject(name, &parent.transform());
    o.AddComponent<UiRect>().Place(anchor, offset, size);
    return o;
}

void ExpectRect(const SceneObject& o, UiRectangle expected) {
    UiRectangle r = ResolveRect(o);
    EXPECT_NEAR(r.x, expected.x, 1e-3) << o.name;
    EXPECT_NEAR(r.y, expected.y, 1e-3) << o.name;
    EXPECT_NEAR(r.width, expected.width, 1e-3) << o.name;
    EXPECT_NEAR(r.height, expected.height, 1e-3) << o.name;
}

TEST(UiLayout, AnchorsPivotAndSizeResolveToReferencePixelsFromTheBottomLeft) {
    TestRuntime rt;
    SceneObject& canvas = rt->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    // The canvas fills the screen whatever its own rect says.
    canvas.AddComponent<UiRect>().Place({0, 0}, {5, 5}, {10, 10});
    ExpectRect(canvas, {0, 0, 1280, 720});

    SceneObject& corner = Placed(*rt, "corner", canvas, {1, 0}, {-100, 60}, {120, 80});
    ExpectRect(corner, {1120, 20, 120, 80});

    SceneObject& inset = rt->CreateObject("inset", &canvas.transform());
    inset.AddComponent<UiRect>().Stretch(10);
    ExpectRect(inset, {10, 10, 1260, 700});

    SceneObject& panel = Placed(*rt, "panel", canvas, {0.5f, 0.5f}, {0, 0}, {400, 300});
    ExpectRect(panel, {440, 210, 400, 300});
    // A strip along the panel's top edge, 50 high, hanging from its pivot at the top.
    SceneObject& strip = rt->CreateObject("strip", &panel.transform());
    UiRect& stripRect = strip.AddComponent<UiRect>();
    stripRect.anchorMin = {0, 1};
    stripRect.anchorMax = {1, 1};
    stripRect.pivot = {0.5f, 1};
    stripRect.sizeDelta = {0, 50};
    ExpectRect(strip, {440, 460, 400, 50});
    // No UiRect: fills the parent.
    SceneObject& bare = rt->CreateObject("bare", &strip.transform());
    ExpectRect(bare, {440, 460, 400, 50});

    // The transform moves and scales the rect, children included, about the pivot.
    panel.transform().SetLocalPosition({30, -20, 0});
    panel.transform().SetLocalScale({2, 2, 1});
    ExpectRect(panel, {270, 40, 800, 600});
    ExpectRect(strip, {270, 540, 800, 100});
    ExpectRect(bare, {270, 540, 800, 100});

    // Outside every canvas the scene root stands in for one.
    SceneObject& loose = rt->CreateObject("loose");
    loose.AddComponent<UiRect>().Place({0, 1}, {50, -50}, {100, 100});
    ExpectRect(loose, {0, 620, 100, 100});
}

TEST(UiLayout, ViewportFitsTheReferenceScreenEvenlyAndFlipsY) {
    UiViewport wide = UiViewport::Fit({2560, 1440});
    EXPECT_FLOAT_EQ(wide.scale, 2);
    EXPECT_EQ(wide.ToReference({0, 0}), (Vector2{0, 720}));
    EXPECT_EQ(wide.ToReference({2560, 1440}), (Vector2{1280, 0}));

    // A taller window: bars above and below, and points in them lie off the reference screen.
    UiViewport tall = UiViewport::Fit({1280, 1024});
    EXPECT_FLOAT_EQ(tall.scale, 1);
    EXPECT_EQ(tall.offset, (Vector2{0, 152}));
    EXPECT_EQ(tall.ToReference({640, 152}), (Vector2{640, 720}));
    EXPECT_GT(tall.ToReference({640, 100}).y, 720);
    EXPECT_EQ(tall.ToWindow(UiRectangle{0, 0, 100, 50}), (UiRectangle{0, 822, 100, 50}));
    EXPECT_EQ(tall.ToWindow(tall.ToReference({300, 400})), (Vector2{300, 400}));
}

}  // namespace
