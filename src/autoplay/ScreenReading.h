#pragma once

#include <optional>
#include <string>
#include <string_view>

class Runtime;
class SceneObject;

// What the bot reads off the screen, the way a player does: whether a panel or a button is up,
// and what a label says. Paths are full scene paths ("Canvas/MissionMenu/Play").

// The object at the path when it is shown (itself and every ancestor active); null otherwise,
// also when there is no such object.
SceneObject* Shown(const Runtime& runtime, std::string_view path);
// The visible text (colour tags removed) of the label at the path, or of the first label under
// it; "" when it is hidden or has none.
std::string ShownText(const Runtime& runtime, std::string_view path);
// The first whole number in that text ("12 / 30" reads 12); none when the label shows none.
std::optional<int> ShownNumber(const Runtime& runtime, std::string_view path);
// The first whole number in a text, for labels already read.
std::optional<int> FirstNumber(std::string_view text);
