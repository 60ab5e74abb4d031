/*
 * Asks which object and which control lie under a point of the 1280 by 720 reference screen. The
 * scenes are small canvas trees that are altered in place and hit-tested again without running a
 * frame, so a change must count at once. The result separates the object hit from the control that
 * would answer for it, which may be a parent or absent.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"

namespace {

// `play` needs `menu`, and `playButton` needs `play`, so the declaration order matters.
struct MenuScene : UiFixture {
    SceneObject& menu = CanvasObject("Menu");
    SceneObject& play = Box("Play", menu, {0, 0}, {200, 80});
    Button& playButton = play.AddComponent<Button>();
    MenuScene() { play.AddComponent<Image>(); }
};

TEST(UiHitTest, ACoveringPanelWithARaycastImageTakesThePressUntilHiddenOrSeeThrough) {
    MenuScene s;
    EXPECT_EQ(UiHitTest(*s.rt, kScreenCentre).control, &s.playButton);

    SceneObject& loading = s.FullScreen("Loading", s.menu);
    Image& shade = loading.AddComponent<Image>();
    UiHit covered = UiHitTest(*s.rt, kScreenCentre);
    EXPECT_EQ(covered.object, &loading);
    // The panel is a sibling of the button, and neither it nor its canvas carries a control, so
    // the press stops there with nobody to take it.
    EXPECT_EQ(covered.control, nullptr);
    EXPECT_FALSE(covered.pressable());

    shade.raycastTarget = false;
    EXPECT_EQ(UiHitTest(*s.rt, kScreenCentre).control, &s.playButton);
    shade.raycastTarget = true;
    loading.SetActive(false);
    EXPECT_EQ(UiHitTest(*s.rt, kScreenCentre).control, &s.playButton);

    // A label lying over the button never blocks it.
    s.FullScreen("Caption", s.menu).AddComponent<Text>().text = "Loading...";
    EXPECT_EQ(UiHitTest(*s.rt, kScreenCentre).control, &s.playButton);
}

TEST(UiHitTest, PressesOnAButtonsPartsReachTheButtonAndLaterSiblingsLieOnTop) {
    MenuScene s;
    SceneObject& icon = s.Box("Icon", s.play, {0, 0}, {40, 40});
    icon.AddComponent<Image>();
    UiHit onIcon = UiHitTest(*s.rt, kScreenCentre);
    // The icon has no control of its own; the button is found on its parent.
    EXPECT_EQ(onIcon.object, &icon);
    EXPECT_EQ(onIcon.control, &s.playButton);

    SceneObject& later = s.Box("Later", s.menu, {50, 0}, {200, 80});
    Button& laterButton = later.AddComponent<Button>();
    // Later spans x 590 to 790 and Play 540 to 740, so the centre at 640 lies in both, while 545
    // lies in Play alone.
    EXPECT_EQ(UiHitTest(*s.rt, kScreenCentre).control, &laterButton);
    EXPECT_EQ(UiHitTest(*s.rt, {545, 360}).control, &s.playButton);  // left of Later

    // A control that is not interactable still covers, but takes nothing.
    laterButton.interactable = false;
    UiHit swallowed = UiHitTest(*s.rt, kScreenCentre);
    EXPECT_EQ(swallowed.control, &laterButton);
    EXPECT_FALSE(swallowed.pressable());
}

TEST(UiHitTest, HigherCanvasSortOrderIsOnTopWhateverTheSceneOrder) {
    UiFixture f;
    // The Hud is created first, so scene order alone would put it underneath; sort order 5 against
    // 0 lifts it.
    SceneObject& hud = f.CanvasObject("Hud", 5);
    Button& hudButton = f.Box("Fire", hud, {0, 0}, {100, 100}).AddComponent<Button>();
    SceneObject& menu = f.CanvasObject("Menu", 0);
    Button& menuButton = f.Box("Play", menu, {0, 0}, {100, 100}).AddComponent<Button>();
    EXPECT_EQ(UiHitTest(*f.rt, kScreenCentre).control, &hudButton);

    // Equal orders: the canvas later in the scene is on top.
    hud.GetComponent<Canvas>()->sortOrder = 0;
    EXPECT_EQ(UiHitTest(*f.rt, kScreenCentre).control, &menuButton);
    // A hidden canvas takes nothing.
    menu.SetActive(false);
    EXPECT_EQ(UiHitTest(*f.rt, kScreenCentre).control, &hudButton);
}

TEST(UiHitTest, PointsOffTheReferenceScreenHitNothing) {
    UiFixture f;
    SceneObject& canvas = f.CanvasObject("Menu");
    f.FullScreen("Back", canvas).AddComponent<Image>();
    EXPECT_NE(UiHitTest(*f.rt, {0, 0}).object, nullptr);
    // The screen is half open: 0 is inside, while 1280 and 720 are already outside, as is anything
    // below 0.
    for (Vector2 p : {Vector2{-1, 10}, Vector2{1280, 10}, Vector2{10, 720}, Vector2{10, -0.5f}}) {
        EXPECT_EQ(UiHitTest(*f.rt, p).object, nullptr) << p.x << ", " << p.y;
    }
}

}  // namespace
