/*
 * Makes named objects under a parent and gives them the components of one widget, then hands back
 * a reference that the caller can adjust or bind. The pieces with a place of their own go through
 * AddPlaced, which sets the rectangle before a picture, text or button is added. A button is built
 * from these parts plus a label child, and its click is tied to an operation looked up by name.
 */
#include "content/MenuWidgets.h"

#include <cassert>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneWiring.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace {

SceneObject& AddPlaced(SceneObject& parent, std::string name, UiPlace place) {
    SceneObject& object = parent.runtime().CreateObject(std::move(name), &parent.transform());
    object.AddComponent<UiRect>().Place(place.anchor, place.offset, place.size);
    return object;
}

}  // namespace

std::string IndexedName(std::string_view field, size_t index) {
    return std::string(field) + "_" + std::to_string(index);
}

SceneObject& AddCanvas(Runtime& runtime, std::string name, int sortOrder) {
    SceneObject& canvas = runtime.CreateObject(std::move(name));
    canvas.AddComponent<Canvas>().sortOrder = sortOrder;
    return canvas;
}

SceneObject& AddPanel(SceneObject& parent, std::string name, Color background, bool active) {
    SceneObject& panel = parent.runtime().CreateObject(std::move(name), &parent.transform());
    panel.AddComponent<UiRect>().Stretch();
    panel.AddComponent<Image>().color = background;
    panel.SetActive(active);
    return panel;
}

SceneObject& AddBox(SceneObject& parent, std::string name, UiPlace place, Color background,
                    bool active) {
    SceneObject& box = AddPlaced(parent, std::move(name), place);
    box.AddComponent<Image>().color = background;
    box.SetActive(active);
    return box;
}

Image& AddPicture(SceneObject& parent, std::string name, std::string sprite, UiPlace place,
                  Color color, bool active) {
    SceneObject& object = AddPlaced(parent, std::move(name), place);
    Image& image = object.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    // A caller that does want presses turns this back on through the returned image, as
    // AddTouchButton in MissionHud.cpp does.
    image.raycastTarget = false;
    object.SetActive(active);
    return image;
}

Text& AddLabel(SceneObject& parent, std::string name, std::string text, UiPlace place, int fontSize,
               TextAlignment alignment) {
    Text& label = AddPlaced(parent, std::move(name), place).AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.alignment = alignment;
    return label;
}

Button& AddButton(SceneObject& parent, std::string name, std::string caption, UiPlace place,
                  Color color) {
    SceneObject& object = AddPlaced(parent, std::move(name), place);
    object.AddComponent<Image>().color = color;
    Button& button = object.AddComponent<Button>();
    // The caption takes the button's full size at the default centre anchor, so a 220 × 64 button
    // gets a 220 × 64 label at offset 0. An empty caption still makes the child.
    AddLabel(object, "Text", std::move(caption), UiPlace{{}, place.size}, 24);
    return button;
}

void BindClick(Button& button, std::string_view qualifiedName, SceneObject& target,
               OperationArg arg) {
    const Operation* operation = button.gameObject().runtime().operations().Find(qualifiedName);
    // With asserts on, a misspelt name stops while the screen is being built, not at the first
    // click.
    assert(operation && "bind only registered operations");
    button.onClick.Bind(OperationBinding{operation, Ref<SceneObject>(target), std::move(arg)});
}

Button& AddButton(SceneObject& parent, std::string name, std::string caption, UiPlace place,
                  std::string_view qualifiedName, SceneObject& target, OperationArg arg) {
    // Four arguments choose the overload that takes a colour, at its default. A bound button in
    // another colour needs that overload and a separate BindClick.
    Button& button = AddButton(parent, std::move(name), std::move(caption), place);
    BindClick(button, qualifiedName, target, std::move(arg));
    return button;
}
