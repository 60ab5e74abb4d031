#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Color.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/ui/Text.h"

class Button;
class Image;
class Runtime;
class SceneObject;

// The pieces every menu of the game is built from. Positions are reference pixels (1280 × 720,
// y up); each piece is named, so scripts and components find it by its path of names.

// Where a piece sits in its parent: its centre `offset` pixels from the parent's point `anchor`
// (0–1 each; the default is the parent's centre), `size` pixels wide and high.
struct UiPlace {
    Vector2 offset{};
    Vector2 size{220, 64};
    Vector2 anchor{0.5f, 0.5f};
};

// The anchors a place names most, on its parent (0–1 from the bottom left).
namespace anchors {
inline constexpr Vector2 TopLeft{0, 1};
inline constexpr Vector2 Top{0.5f, 1};
inline constexpr Vector2 TopRight{1, 1};
inline constexpr Vector2 Centre{0.5f, 0.5f};
inline constexpr Vector2 BottomLeft{0, 0};
inline constexpr Vector2 Bottom{0.5f, 0};
inline constexpr Vector2 BottomRight{1, 0};
}  // namespace anchors

namespace menu_colors {
inline constexpr Color Backdrop = Color::FromRgba(0x141A22F0);
// The backdrop of a panel that lies over another panel and hides it completely.
inline constexpr Color SolidBackdrop = Color::FromRgba(0x141A22FF);
inline constexpr Color Dialog = Color::FromRgba(0x27313DF8);
inline constexpr Color Button = Color::FromRgba(0x3B6EA5FF);
inline constexpr Color Accent = Color::FromRgba(0xE0A526FF);
inline constexpr Color Dim = Color::FromRgba(0x00000099);
}  // namespace menu_colors

// The name of entry `index` of a component's array field: "field_index".
std::string IndexedName(std::string_view field, size_t index);

// A canvas at the scene root: the top of one UI tree.
SceneObject& AddCanvas(Runtime& runtime, std::string name, int sortOrder = 0);

// A panel filling its parent, its picture taking every press so nothing beneath it is pressed.
SceneObject& AddPanel(SceneObject& parent, std::string name, Color background, bool active = true);

// A framed box (a dialog, a picture) of its own size; it takes presses like a panel.
SceneObject& AddBox(SceneObject& parent, std::string name, UiPlace place, Color background,
                    bool active = true);

// A decoration that lets presses through: particles, glows, hint pictures.
Image& AddPicture(SceneObject& parent, std::string name, std::string sprite, UiPlace place,
                  Color color = Color::White(), bool active = true);

// A text label; labels never take presses.
Text& AddLabel(SceneObject& parent, std::string name, std::string text, UiPlace place,
               int fontSize = 24, TextAlignment alignment = TextAlignment::MiddleCenter);

// A push button with its caption in a child label named "Text".
Button& AddButton(SceneObject& parent, std::string name, std::string caption, UiPlace place,
                  Color color = menu_colors::Button);

// Binds the button's click to the registered operation `qualifiedName` ("Type.Operation") of
// the component on `target`, with `arg` when the operation takes one. The operation must be
// registered (RegisterGameOperations runs before any scene is built).
void BindClick(Button& button, std::string_view qualifiedName, SceneObject& target,
               OperationArg arg = {});

// A button made and bound in one step.
Button& AddButton(SceneObject& parent, std::string name, std::string caption, UiPlace place,
                  std::string_view qualifiedName, SceneObject& target, OperationArg arg = {});
