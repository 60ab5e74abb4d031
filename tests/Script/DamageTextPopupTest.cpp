/*
 * Checks the floating damage numbers by asking DamageTextPopup for copies of a hidden text
 * template and reading them back from the canvas. PopupCanvas wires up the template, the canvas
 * and a target point, and Show() returns the newest copy. The tests then look at the value, the
 * position and the lifetime of these copies.
 */
#include <gtest/gtest.h>

#include <set>

#include "Script/DamageTextPopup.h"
#include "Script/UiCopy.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "support/TestRuntime.h"

namespace {

struct PopupCanvas {
    TestRuntime rt;
    DamageTextPopup* popup = nullptr;
    SceneObject* canvas = nullptr;
    Vector2 target{400, 250};

    PopupCanvas() {
        canvas = &rt->CreateObject("HUD");
        canvas->AddComponent<Canvas>();
        SceneObject& number = rt->CreateObject("DamageNumber", &canvas->transform());
        number.AddComponent<UiRect>().Place({0, 0}, {0, 0}, {80, 30});
        Text& templateText = number.AddComponent<Text>();
        // The template stays inactive, so a copy has to be switched on by the popup before it can
        // be seen.
        number.SetActive(false);
        SceneObject& point = rt->CreateObject("DamagePoint", &canvas->transform());
        point.AddComponent<UiRect>().Place({0, 0}, target, {1, 1});

        popup = &rt->CreateObject("Popups").AddComponent<DamageTextPopup>();
        popup->popup = &templateText;
        popup->canvas = canvas;
        popup->TargetDamageTransform = &point.transform();
        rt.Frames(1);
    }

    // Asks for one number and returns the copy it put up.
    Text& Show() {
        popup->ShowDamagePopUp();
        // The new copy is taken to be the canvas's last child; the name check catches anything
        // else that ends up there.
        Transform* last = canvas->transform().GetChild(canvas->transform().childCount() - 1);
        EXPECT_EQ(last->gameObject().name, "DamageNumber(Clone)");
        return *last->gameObject().GetComponent<Text>();
    }
};

TEST(DamageTextPopup, NumbersAreEvenDrawsFromTheRangeShownAtTheTarget) {
    PopupCanvas scene;
    std::set<int> seen;
    // There are 90 even values from 20 to 198, so 1000 draws are all but certain to reach both
    // ends.
    for (int i = 0; i < 1000; ++i) {
        Text& number = scene.Show();
        int value = std::stoi(number.text);
        EXPECT_EQ(value % 2, 0) << value;
        EXPECT_GE(value, 20);
        EXPECT_LE(value, 198);
        seen.insert(value);
        EXPECT_EQ(UiPivotPoint(number.gameObject()), scene.target);
        EXPECT_TRUE(number.gameObject().activeInHierarchy());
    }
    EXPECT_TRUE(seen.count(20) && seen.count(198)) << "both ends are drawn";
    EXPECT_EQ(scene.popup->RandonPosition, Vector3::zero());

    // The upper bound is left out and the draw is doubled: 7 to 8 can give only 7, shown as 14.
    scene.popup->minValue = 7;
    scene.popup->maxValue = 8;
    EXPECT_EQ(scene.Show().text, "14");
}

TEST(DamageTextPopup, RandomPositionsScatterWithinTheirBox) {
    PopupCanvas scene;
    scene.popup->isRandomPosition = true;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int i = 0; i < 2000; ++i) {
        Text& number = scene.Show();
        Vector3 offset = scene.popup->RandonPosition;
        EXPECT_EQ(offset.z, 0);
        Vector2 expected = scene.target + Vector2{offset.x, offset.y};
        EXPECT_EQ(UiPivotPoint(number.gameObject()), expected);
        minX = std::min(minX, offset.x);
        maxX = std::max(maxX, offset.x);
        minY = std::min(minY, offset.y);
        maxY = std::max(maxY, offset.y);
    }
    // The extremes are compared exactly, so 2000 draws have to touch all four edges of the box.
    EXPECT_EQ(minX, -35);
    EXPECT_EQ(maxX, 34);
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(maxY, 39);
}

TEST(DamageTextPopup, ANumberStaysUpForOneSecond) {
    PopupCanvas scene;
    // The Ref tests false once the text is destroyed, where a plain reference would dangle.
    Ref<Text> number(scene.Show());
    scene.rt->RunFor(0.95);
    EXPECT_TRUE(number);
    scene.rt->RunFor(0.1);
    EXPECT_FALSE(number);
}

}  // namespace
