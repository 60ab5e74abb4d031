/*
 * Lists the canvases to draw and walks each one's tree, carrying the layout down so that a child's
 * placement comes from its parent's. Hit testing takes the same two steps and keeps the last
 * match, so what is drawn on top is also what gets pressed.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"

namespace {

void VisitInDrawOrder(SceneObject& object, const UiPlacement& placement,
                      const std::function<void(SceneObject&, const UiPlacement&)>& visit) {
    visit(object, placement);
    for (Transform* child : object.transform().children()) {
        SceneObject& o = child->gameObject();
        // Skipping a child skips its whole subtree. Without the Canvas test a nested canvas would
        // be visited twice: here and in its own turn.
        if (!o.activeInHierarchy() || o.GetComponent<Canvas>()) continue;
        VisitInDrawOrder(o, placement.Child(o), visit);
    }
}

}  // namespace

Canvas* CanvasOf(const SceneObject& object) {
    return object.GetComponentInParent<Canvas>();
}

std::vector<Canvas*> CanvasesInDrawOrder(const Runtime& runtime) {
    std::vector<Canvas*> canvases;
    runtime.ForEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            auto* canvas = dynamic_cast<Canvas*>(c.get());
            if (canvas && canvas->isActiveAndEnabled()) canvases.push_back(canvas);
        }
    });
    // Must be stable to keep scene order among equals: orders 1, 0, 1 come out as the 0, the first
    // 1, the second 1.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

void ForEachInDrawOrder(const Canvas& canvas,
                        const std::function<void(SceneObject&, const UiPlacement&)>& visit) {
    SceneObject& root = canvas.gameObject();
    if (!root.activeInHierarchy()) return;
    VisitInDrawOrder(root, UiPlacement::Screen(), visit);
}
