#pragma once

#include "platform/runtime/Math.h"

class Image;
class SceneObject;
class Text;
class Transform;

// Short-lived copies of UI labels and pictures: announcements and floating numbers are made by
// copying a label or picture that the scene holds as a template, then placing the copy on the
// screen. A copy is a new object named after the original plus "(Clone)", with the original's
// look (text, size, colour, sprite, fill) and rect size, but none of its children. It is always
// shown, even when the original is hidden, so templates may be kept out of sight in the scene.

// Where a UI object's pivot lies on the reference screen (pixels, y up): the point that
// "the position of" a UI object means when a copy is placed there.
Vector2 UiPivotPoint(const SceneObject& object);

// A copy of `original` under `parent`, its pivot on the screen point `at` (reference pixels)
// and unturned. The copy belongs to the scene like any other object.
Text& CopyText(const Text& original, Transform& parent, Vector2 at);
Image& CopyImage(const Image& original, Transform& parent, Vector2 at);
