#pragma once

#include <string>

class Runtime;
class SceneObject;

// A finger's tap on a control, shared by the `tap` script command and the autoplay bot: a press
// and release through the hit test at the centre of the control's rect, so it reaches the
// control only when a player could reach it. "" when the control took the tap; otherwise why
// not, naming the object: missing (for a target), hidden (itself or an ancestor), not a
// control, disabled, not interactable, off the screen, or covered by another object (named too).
std::string TapObject(Runtime& runtime, SceneObject& object);
// The same for a path or unique name (see ResolveTarget).
std::string TapTarget(Runtime& runtime, const std::string& target);

// Why an object is hidden ("\"X\" is hidden: \"A/B\" is inactive"), for messages.
std::string WhyHidden(const SceneObject& object);
