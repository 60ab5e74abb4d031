/*
 * Checks which button Escape would press, on a canvas built by hand instead of a real scene. Each
 * test adds buttons and full-screen panels in drawing order, later ones on top, and asks
 * FindBackButton for its choice; hiding a panel or disabling a button must change the answer at
 * once.
 */
#include "desktop/BackButton.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/TestRuntime.h"

namespace {

class BackButtonTest : public testing::Test {
protected:
    BackButtonTest() { canvas.AddComponent<Canvas>(); }

    Button& AddButton(SceneObject& parent, const char* name, Vector2 offset) {
        SceneObject& object = runtime->CreateObject(name, &parent.transform());
        object.AddComponent<UiRect>().Place({0.5f, 0.5f}, offset, {160, 60});
        object.AddComponent<Image>();
        return object.AddComponent<Button>();
    }
    // A full-screen panel over everything before it, as menus and the pause screen are.
    SceneObject& AddScreen(const char* name) {
        SceneObject& screen = runtime->CreateObject(name, &canvas.transform());
        screen.AddComponent<UiRect>().Stretch();
        screen.AddComponent<Image>();
        return screen;
    }

    TestRuntime runtime;
    // Created from the runtime, so it has to stay declared after it.
    SceneObject& canvas = runtime->CreateObject("GameUI");
};

TEST_F(BackButtonTest, InPlayItIsThePauseButton) {
    Button& pause = AddButton(canvas, "Pause", {560, 300});
    // Fire is added last and is still passed over: being on top is not enough, the button must
    // also be one that leads back.
    AddButton(canvas, "Fire", {500, -250});
    EXPECT_EQ(FindBackButton(*runtime), &pause);
}

TEST_F(BackButtonTest, TheScreenOnTopHasTheSay) {
    AddButton(canvas, "Pause", {560, 300});
    SceneObject& pauseMenu = AddScreen("pauseMenu");
    Button& resume = AddButton(pauseMenu, "Resume", {0, 80});
    // Both buttons belong to the top screen, and Resume is the one that leads back, not the way to
    // the main menu.
    AddButton(pauseMenu, "MainMenu", {0, -160});
    EXPECT_EQ(FindBackButton(*runtime), &resume);

    // Hidden again, the pause button is back on top.
    pauseMenu.SetActive(false);
    EXPECT_EQ(FindBackButton(*runtime)->gameObject().name, "Pause");
}

TEST_F(BackButtonTest, NothingToPressWhenTheBackButtonIsCoveredOrDisabled) {
    Button& close = AddButton(canvas, "Close", {0, 0});
    // A disabled button is not replaced by another choice; the answer is null.
    close.interactable = false;
    EXPECT_EQ(FindBackButton(*runtime), nullptr);
    close.interactable = true;
    // A dialog over the panel without a back button of its own: Escape leaves both alone.
    SceneObject& dialog = AddScreen("Dialog");
    AddButton(dialog, "Collect", {0, -70});
    EXPECT_EQ(FindBackButton(*runtime), nullptr);
    dialog.SetActive(false);
    EXPECT_EQ(FindBackButton(*runtime), &close);
}

}  // namespace
