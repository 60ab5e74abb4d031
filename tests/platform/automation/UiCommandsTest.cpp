/*
 * Checks the script commands that act on the user interface: tap, expect active, inactive and
 * text, and input. The fixture builds a small menu as a scene, adds the commands to a ScriptDriver
 * and runs scripts against it. A tap goes through the hit test at the control's centre, so a
 * control that is hidden, covered, off the screen or not interactable fails with the reason
 * instead of being pressed. Most tests compare the full message, because it is what tells a
 * script's writer what went wrong.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "../ui/UiFixture.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/automation/UiCommands.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/runtime/ScenePaths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// A main menu: a Play button (its label tagged), a Shop button that is not interactable, a
// hidden settings panel holding a Close button, and a Loading screen that can cover it all.
struct MenuFixture : UiFixture {
    std::ostringstream out;
    // Declared after out, which it writes to, and before the constructor body adds the interface
    // commands to it.
    ScriptDriver driver{rt->operations(), out};
    TouchInput& input = rt->AddService<TouchInput>(*rt);
    int plays = 0;
    int closes = 0;

    MenuFixture() {
        AddUiCommands(driver);
        // The scene builder and the click handlers capture this fixture, so the fixture has to
        // stay in place while the scene is in use.
        rt->RegisterScene(1, "MainMenu", [this](Runtime&) {
            SceneObject& canvas = CanvasObject("Canvas");
            SceneObject& menu = Box("MainMenu", canvas, {0, 0}, {1280, 720});
            Button& play = Box("Play", menu, {0, 100}, {300, 80}).AddComponent<Button>();
            play.onClick.AddListener([this] { plays += 1; });
            Text& label = Box("Label", play.gameObject(), {0, 0}, {300, 80}).AddComponent<Text>();
            label.text = "<color=#FFD700>PLAY</color> now";
            Box("Shop", menu, {0, -100}, {300, 80}).AddComponent<Button>().interactable = false;
            SceneObject& settings = Box("settingMenu", canvas, {0, 0}, {600, 400});
            // Only the panel is switched off; Close itself stays active and is hidden through its
            // parent.
            settings.SetActive(false);
            Button& close = Box("Close", settings, {250, 150}, {60, 60}).AddComponent<Button>();
            close.onClick.AddListener([this] { closes += 1; });
            // Placed last on the canvas and as large as the screen, so it covers the menu once it
            // is switched on.
            SceneObject& loading = Box("loadingScreen", canvas, {0, 0}, {1280, 720});
            loading.AddComponent<Image>();
            loading.SetActive(false);
        });
        rt->LoadSceneNow(1);
    }
    Status Play(const std::string& script) {
        Status loaded = driver.Load(script, "ui.script");
        return loaded.ok() ? driver.Run(*rt) : loaded;
    }
};

TEST(UiCommands, TapPressesTheControlThroughTheHitTest) {
    MenuFixture f;
    // A control can be named by its bare name, if that is unique, or by its full path; both reach
    // the same button.
    ASSERT_TRUE(f.Play("tap Play\n"
                       "tap Canvas/MainMenu/Play\n")
                    .ok());
    EXPECT_EQ(f.plays, 2);
}

TEST(UiCommands, TapFailsNamingWhyTheControlCannotBePressed) {
    MenuFixture f;
    // Finds an object by script path and shows the resolver's error if it fails. It must also find
    // inactive objects, since the loading screen and a hidden Play button are looked up through
    // it.
    auto object = [&](const char* path) {
        std::string error;
        SceneObject* o = ResolveTarget(*f.rt, path, &error);
        EXPECT_NE(o, nullptr) << error;
        return o;
    };
    struct Case {
        const char* script;
        const char* message;
    };
    const Case before[] = {
        {"tap Close", "tap: \"Close\" is hidden: \"Canvas/settingMenu\" is inactive"},
        {"tap Shop", "tap: \"Shop\" is not interactable"},
        {"tap Nowhere", "tap: no object named \"Nowhere\" in the scene"},
        {"tap MainMenu", "tap: \"MainMenu\" is not a button, toggle, slider or touch control"},
    };
    // The cases can share one scene because a failed tap changes nothing in it.
    for (const Case& c : before) {
        Status s = f.Play(std::string(c.script) + "\n");
        EXPECT_EQ(s.message(), std::string("ui.script:1: ") + c.message);
    }

    // Play's centre is at (640, 460): the middle of the 1280 by 720 screen is (640, 360), and the
    // button sits 100 above it.
    object("Canvas/loadingScreen")->SetActive(true);
    Status covered = f.Play("tap Play\n");
    EXPECT_EQ(covered.message(),
              "ui.script:1: tap: \"Play\" is covered by \"Canvas/loadingScreen\" at (640, 460)");
    object("Canvas/loadingScreen")->SetActive(false);
    // Here the object itself is inactive, so the message names no parent, unlike the one for
    // Close.
    object("Play")->SetActive(false);
    EXPECT_EQ(f.Play("tap Play\n").message(), "ui.script:1: tap: \"Play\" is hidden");
    // The local position adds to the box's own offset: 360 + 100 + 1000 = 1460, above the 720 high
    // screen.
    object("Play")->transform().SetLocalPosition({0, 1000, 0});
    object("Play")->SetActive(true);
    EXPECT_EQ(f.Play("tap Play\n").message(),
              "ui.script:1: tap: \"Play\" is off the screen (its centre is at (640, 1460))");
    // Counted over the whole test: none of the refused taps reached the click handler.
    EXPECT_EQ(f.plays, 0);
}

TEST(UiCommands, ExpectActiveInactiveAndTextCheckWhatThePlayerSees) {
    MenuFixture f;
    // Close counts as inactive because its panel is. The text of Play is found on the Label below
    // it and compared as shown, without the colour tags.
    EXPECT_TRUE(f.Play("expect active Play\n"
                       "expect inactive settingMenu\n"
                       "expect inactive Close\n"
                       "expect text Play \"PLAY now\"\n"
                       "expect text Canvas/MainMenu/Play/Label \"PLAY now\"\n")
                    .ok());
    EXPECT_EQ(f.Play("expect active Close\n").message(),
              "ui.script:1: expect active: expected \"Close\" active, but \"Close\" is hidden: "
              "\"Canvas/settingMenu\" is inactive");
    EXPECT_EQ(f.Play("expect inactive MainMenu\n").message(),
              "ui.script:1: expect inactive: expected \"MainMenu\" inactive, but it is shown");
    // Text written with the markup does not match, and the message names the object that actually
    // holds the text.
    EXPECT_EQ(
        f.Play("expect text Play \"<color=#FFD700>PLAY</color> now\"\n").message(),
        "ui.script:1: expect text: \"Play\" (on \"Canvas/MainMenu/Play/Label\"): expected text "
        "\"<color=#FFD700>PLAY</color> now\", actual \"PLAY now\"");
    EXPECT_EQ(f.Play("expect text Shop \"x\"\n").message(),
              "ui.script:1: expect text: \"Shop\" has no Text on it or under it");
}

TEST(UiCommands, InputHoldsTouchControlsAndBadWordsFailAtLoadTime) {
    MenuFixture f;
    // The first line is valid, and the three faults after it are reported together. A button
    // accepts only 0 or 1, while an axis takes a fraction.
    Status bad = f.driver.Load(
        "input Horizontal 1\n"
        "input Horizontl 1\n"
        "input Fire 0.5\n"
        "input Vertical up\n",
        "ui.script");
    EXPECT_EQ(bad.message(),
              "ui.script:2: input: no input is named \"Horizontl\"\n"
              "ui.script:3: input: \"Fire\" is a button: VALUE must be 0 or 1, not \"0.5\"\n"
              "ui.script:4: input: VALUE must be a number, not \"up\"");

    // The values are still in force after two frames, so an input is held until a script changes
    // it. The quotes keep the two-word name together.
    ASSERT_TRUE(f.Play("input Horizontal -0.25\n"
                       "input \"Throw Grenade\" 1\n"
                       "frames 2\n")
                    .ok());
    EXPECT_FLOAT_EQ(f.input.GetAxis("Horizontal"), -0.25f);
    EXPECT_TRUE(f.input.GetButton("Throw Grenade"));
    // A release shows in GetButtonUp on the frame after it, so exactly one frame is run before
    // looking.
    ASSERT_TRUE(f.Play("input \"Throw Grenade\" 0\nframes 1\n").ok());
    EXPECT_TRUE(f.input.GetButtonUp("Throw Grenade"));
}

}  // namespace
