/*
 * Supplies script commands that tap controls, hold touch inputs and compare what the scene shows
 * with what the script expects. Each is a small function that returns an empty text on success or
 * the reason for failure, and AddUiCommands enters them in the driver's table. Targets are
 * resolved when the command runs, because the scene does not exist for the check at load time;
 * only `input` can be checked ahead, since its names and values need no scene.
 */
#include "platform/automation/UiCommands.h"

#include <sstream>

#include "platform/automation/DumpFields.h"
#include "platform/automation/ScriptDriver.h"
#include "platform/automation/UiTap.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenePaths.h"
#include "platform/ui/Text.h"

namespace {

using Args = ScriptDriver::Args;

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string CheckInput(const Args& a) {
    std::optional<InputKind> kind = FindInputKind(a[0]);
    if (!kind) return "no input is named " + Quoted(a[0]);
    std::optional<float> value = ParseFloatWord(a[1]);
    if (*kind == InputKind::Button) {
        // The words are compared as text, so "1.0" or "+1" is refused for a button; Input relies
        // on this when it takes "1" as pressed and anything else as released.
        if (a[1] != "0" && a[1] != "1") {
            return Quoted(a[0]) + " is a button: VALUE must be 0 or 1, not " + Quoted(a[1]);
        }
    } else if (!value) {
        return "VALUE must be a number, not " + Quoted(a[1]);
    }
    return "";
}

std::string Input(Runtime& rt, const Args& a) {
    auto* input = rt.GetService<TouchInput>();
    // Whether the service runs is known only with a runtime, so this cannot be caught at load
    // time.
    if (!input) return "the touch-controls service is not running";
    if (FindInputKind(a[0]) == InputKind::Button) {
        input->SetVirtualButton(a[0], a[1] == "1");
    } else {
        // CheckInput has already parsed this word for an axis, so the value is there.
        input->SetVirtualAxis(a[0], *ParseFloatWord(a[1]));
    }
    return "";
}

std::string ExpectShown(Runtime& rt, const std::string& target, bool shown) {
    std::string error;
    SceneObject* object = ResolveTarget(rt, target, &error);
    if (!object) return error;
    if (object->activeInHierarchy() == shown) return "";
    // WhyHidden needs an object that really is hidden, which holds here: the states differ and
    // shown was expected.
    if (shown) return "expected " + Quoted(object->name) + " active, but " + WhyHidden(*object);
    return "expected " + Quoted(object->name) + " inactive, but it is shown";
}

std::string ExpectText(Runtime& rt, const std::string& target, const std::string& expected) {
    std::string error;
    SceneObject* object = ResolveTarget(rt, target, &error);
    if (!object) return error;
    // Hidden labels count: a script may check what a panel will show before it opens.
    const Text* text = object->GetComponentInChildren<Text>(true);
    if (!text) return Quoted(object->name) + " has no Text on it or under it";
    std::string actual = text->visibleText();
    if (actual == expected) return "";
    // When the label sits below the target, its path is added so that the message tells which
    // label was read.
    std::string where =
        &text->gameObject() == object ? "" : " (on " + Quoted(PathOf(text->gameObject())) + ")";
    return Quoted(target) + where + ": expected text " + Quoted(expected) + ", actual " +
           Quoted(actual);
}

std::string ExpectField(Runtime& rt, const Args& a) {
    std::string error;
    SceneObject* target = ResolveTarget(rt, a[0], &error);
    if (!target) return error;
    const DumpFields* fields = rt.GetService<DumpFields>();
    // With no DumpFields service the result is the same as for an unknown field: the command fails
    // and says that the field is not shown.
    std::optional<nlohmann::json> value = fields ? fields->Field(*target, a[1]) : std::nullopt;
    if (!value) return "\"" + target->name + "\" shows no field " + a[1];
    if (DumpedValueIs(*value, a[2])) return "";
    return a[0] + " " + a[1] + ": expected " + a[2] + ", actual " + DumpedValueText(*value);
}

}  // namespace

// Has to be called before a script using these commands is loaded. The "expect" entries join the
// driver's own kinds under the same first word, and a null check means only the word count is
// verified at load time.
void AddUiCommands(ScriptDriver& driver) {
    driver.Add({"tap", "TARGET", 1, 1, nullptr,
                [](Runtime& rt, const Args& a) { return TapTarget(rt, a[0]); }});
    driver.Add({"input", "NAME VALUE", 2, 2, CheckInput, Input});
    driver.Add({"expect active", "TARGET", 1, 1, nullptr,
                [](Runtime& rt, const Args& a) { return ExpectShown(rt, a[0], true); }});
    driver.Add({"expect inactive", "TARGET", 1, 1, nullptr,
                [](Runtime& rt, const Args& a) { return ExpectShown(rt, a[0], false); }});
    driver.Add({"expect text", "TARGET TEXT", 2, 2, nullptr,
                [](Runtime& rt, const Args& a) { return ExpectText(rt, a[0], a[1]); }});
    driver.Add({"expect field", "TARGET Component.field VALUE", 3, 3, nullptr, ExpectField});
}
