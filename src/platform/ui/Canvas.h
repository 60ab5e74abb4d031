#pragma once

#include <functional>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/UiRect.h"

class Runtime;

// The root of a UI tree. It fills the reference screen (kUiReferenceSize) whatever its own
// UiRect says; everything under it is laid out inside it and drawn over the 3D view.
class Canvas : public Component {
public:
    // Canvases draw in rising sortOrder, so a higher one is on top; canvases with the same
    // order draw in scene order, a later one on top.
    int sortOrder = 0;
};

// The canvas whose tree holds the object (itself included), or null outside every canvas.
Canvas* CanvasOf(const SceneObject& object);

// Every active and enabled canvas, bottom first. A canvas nested inside another is listed on
// its own and sorts by its own order.
std::vector<Canvas*> CanvasesInDrawOrder(const Runtime& runtime);

// Visits the active objects of one canvas's tree in the order they draw — parents before their
// children, earlier siblings before later ones — each with its placement. Nested canvases and
// their trees are left out: they draw in their own turn.
void ForEachInDrawOrder(const Canvas& canvas,
                        const std::function<void(SceneObject&, const UiPlacement&)>& visit);
