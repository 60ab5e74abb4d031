/*
 * Drives the button, slider, toggle and image controls in a headless runtime and checks the values
 * they report. Presses enter at points on the reference screen, pass through the control to its
 * event, and reach a listener component through operations looked up by name in the runtime's
 * registry. Tests that need a scene build a fresh one, so click counts and last values start from
 * their defaults. The operations must be registered before a binding looks one up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiHitTest.h"

namespace {

// Records what the bound operations deliver. The fields start at -1 so that a delivered 0, such as
// a toggle switching off, differs from no call at all.
class Listener : public Component {
public:
    int clicks = 0;
    int lastInt = -1;
    float lastFloat = -1;
    void Click() { clicks += 1; }
    void TakeInt(int v) { lastInt = v; }
    void TakeFloat(float v) { lastFloat = v; }
    // Names are added without the class, yet lookups ask for "Listener.Click": the prefix is not
    // part of what is passed here.
    static void RegisterOperations(OperationRegistry& ops) {
        ops.Add("Click", &Listener::Click);
        ops.Add("TakeInt", &Listener::TakeInt);
        ops.Add("TakeFloat", &Listener::TakeFloat);
    }
};

// The members are initialised in declaration order after the base has made the runtime, so the
// listener needs `manager` above it. Registration runs in the constructor body, before a test can
// call Binding.
struct ControlScene : UiFixture {
    SceneObject& canvas = CanvasObject("Canvas");
    SceneObject& manager = rt->CreateObject("Manager");
    Listener& listener = manager.AddComponent<Listener>();
    ControlScene() { Listener::RegisterOperations(rt->operations()); }

    // Leaving `arg` out makes the control pass its own value, as the slider and toggle tests rely
    // on; a given argument such as 7 is passed instead.
    OperationBinding Binding(const char* op, OperationArg arg = {}) {
        return {rt->operations().Find(op), Ref<SceneObject>(manager), std::move(arg)};
    }
};

TEST(UiButton, ClickCallsItsBoundOperationsThenItsListeners) {
    ControlScene s;
    Button& button = s.Box("Play", s.canvas, {0, 0}, {200, 80}).AddComponent<Button>();
    std::vector<std::string> order;
    button.onClick.Bind(s.Binding("Listener.Click"));
    button.onClick.Bind(s.Binding("Listener.TakeInt", 7));
    button.onClick.AddListener(
        [&] { order.push_back("listener saw " + std::to_string(s.listener.clicks)); });

    ASSERT_TRUE(PressControl(button, kScreenCentre).ok());
    EXPECT_EQ(s.listener.clicks, 1);
    EXPECT_EQ(s.listener.lastInt, 7);
    EXPECT_EQ(order, std::vector<std::string>{"listener saw 1"});
    EXPECT_FALSE(button.pressed());
}

TEST(UiButton, AFailedBindingIsLoggedNamingTheButtonAndTheRestStillRun) {
    ControlScene s;
    Button& button = s.Box("Claim", s.canvas, {0, 0}, {200, 80}).AddComponent<Button>();
    SceneObject& gone = s.rt->CreateObject("Gone");
    // The object does carry a Listener, so its destruction is what makes this binding fail.
    gone.AddComponent<Listener>();
    button.onClick.Bind({s.rt->operations().Find("Listener.Click"), Ref<SceneObject>(gone), {}});
    button.onClick.Bind({nullptr, Ref<SceneObject>(s.manager), {}});
    button.onClick.Bind(s.Binding("Listener.Click"));
    s.rt->Destroy(gone);
    s.rt.Frames(1);

    ASSERT_TRUE(PressControl(button, kScreenCentre).ok());
    // The working binding comes last, after two that fail, so a count of 1 shows that neither
    // failure stopped the run.
    EXPECT_EQ(s.listener.clicks, 1);
    EXPECT_TRUE(s.rt.Logged("Button \"Claim\": Listener.Click: its target object is gone"));
    EXPECT_TRUE(s.rt.Logged("Button \"Claim\": the control is bound to nothing"));
}

TEST(UiButton, OnlyAPressReleasedOverItClicksAndHidingItCancelsThePress) {
    ControlScene s;
    SceneObject& object = s.Box("Play", s.canvas, {0, 0}, {200, 80});
    Button& button = object.AddComponent<Button>();
    button.onClick.Bind(s.Binding("Listener.Click"));

    button.PointerDown(kScreenCentre);
    EXPECT_TRUE(button.pressed());
    // The button spans x 540 to 740, so 900 lies well off it.
    button.PointerDrag({900, 360});
    button.PointerUp({900, 360});  // slid off before lifting
    EXPECT_EQ(s.listener.clicks, 0);

    button.PointerDown(kScreenCentre);
    object.SetActive(false);
    EXPECT_FALSE(button.pressed());
    object.SetActive(true);
    button.PointerUp(kScreenCentre);  // the press ended with the hiding
    EXPECT_EQ(s.listener.clicks, 0);

    button.interactable = false;
    Status refused = PressControl(button, kScreenCentre);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.message(), "Button \"Play\" is not interactable");
    EXPECT_EQ(s.listener.clicks, 0);
}

TEST(UiSlider, ValueStaysInRangeAndPassesOnToFloatAndIntOperations) {
    ControlScene s;
    Slider& slider = s.Box("Sensitivity", s.canvas, {0, 0}, {400, 40}).AddComponent<Slider>();
    slider.onValueChanged.Bind(s.Binding("Listener.TakeFloat"));
    slider.onValueChanged.Bind(s.Binding("Listener.TakeInt"));
    int notices = 0;
    slider.onValueChanged.AddListener([&](float) { notices += 1; });

    // The range has not been set yet and ends at 1, so 1.7 is clamped to 1 before either operation
    // receives it.
    slider.SetValue(1.7f);
    EXPECT_FLOAT_EQ(slider.value(), 1);
    EXPECT_FLOAT_EQ(s.listener.lastFloat, 1);
    EXPECT_EQ(s.listener.lastInt, 1);
    slider.SetValue(3);  // still 1: no notice
    slider.SetValueWithoutNotify(0.2f);
    EXPECT_EQ(notices, 1);
    EXPECT_FLOAT_EQ(slider.value(), 0.2f);

    // A press three quarters along sets the value from the point.
    slider.minValue = 0;
    slider.maxValue = 100;
    // The slider is 400 wide and centred on 640, so its left edge is at 440; 300 / 400 gives 0.75
    // of the range 0 to 100.
    ASSERT_TRUE(PressControl(slider, {440 + 300, 360}).ok());
    EXPECT_FLOAT_EQ(slider.value(), 75);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.75f);
    EXPECT_EQ(s.listener.lastInt, 75);

    // Whole numbers round; a narrowed range pulls the value in.
    slider.wholeNumbers = true;
    slider.SetValue(41.6f);
    EXPECT_FLOAT_EQ(slider.value(), 42);
    slider.maxValue = 10;
    EXPECT_FLOAT_EQ(slider.value(), 10);
    // NaN compares false with everything, so an ordinary pair of range comparisons would let it
    // through; here it must end as 0, the minimum.
    slider.SetValue(NAN);
    EXPECT_FLOAT_EQ(slider.value(), 0);
}

TEST(UiToggle, AClickFlipsItAndPassesTheStateToAnIntOperation) {
    ControlScene s;
    Toggle& toggle = s.Box("Music", s.canvas, {0, 0}, {60, 60}).AddComponent<Toggle>();
    toggle.onValueChanged.Bind(s.Binding("Listener.TakeInt"));
    ASSERT_TRUE(PressControl(toggle, kScreenCentre).ok());
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(s.listener.lastInt, 1);
    ASSERT_TRUE(PressControl(toggle, kScreenCentre).ok());
    EXPECT_EQ(s.listener.lastInt, 0);
    // A notification would have turned the recorded 0 back into 1.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(s.listener.lastInt, 0);
}

TEST(UiImage, FillAmountReadsClampedToZeroToOne) {
    struct Case {
        float set, read;
    };
    Image image;
    // 0.25 is exact in binary, so exact equality holds for each case. NaN must read as 0, not as
    // itself.
    for (Case c : {Case{-0.5f, 0}, Case{0.25f, 0.25f}, Case{1, 1}, Case{3, 1}, Case{NAN, 0}}) {
        image.SetFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.read) << c.set;
    }
}

}  // namespace
