#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

class OperationRegistry;
class Runtime;
class SceneObject;

// The minimap: a top-down camera that follows a target and shows a square of the world around
// it. Put it on its own object; every LateUpdate moves that object `height()` metres above the
// target, looking straight down and turned with the target's heading, and the renderer draws
// the scene from there into the minimap panel. The height is the player's zoom choice and is
// kept in the store under "MinimapCameraHeight".
class Minimap : public Component {
public:
    // The first minimap of the scene in scene order, hidden ones included (the HUD hides the
    // minimap's object at times; it is still the scene's minimap). Null when there is none.
    static Minimap* First(const Runtime& runtime);
    // "Minimap.ZoomIn" and "Minimap.ZoomOut", for the HUD's buttons.
    static void RegisterOperations(OperationRegistry& operations);

    // What the minimap follows; when unset or destroyed the view stays where it last was.
    Ref<SceneObject> target;
    // Metres above the target when the store holds no height yet.
    float defaultHeight = 40;
    // The zoom range, metres; each zoom step moves this far.
    float minHeight = 10;
    float maxHeight = 120;
    float zoomStep = 10;
    // The top-down camera's field of view, degrees (0–180, exclusive): the shown square's side
    // is 2 × height × tan(viewAngle / 2).
    float viewAngle = 60;
    // Turn the view with the target's heading, so "up" on the minimap is where it faces.
    bool rotateWithTarget = true;

    // The square of the ground the minimap shows, in world metres on the X/Z plane, before the
    // view's turn: centred on the view, `yaw` degrees about Y gives its heading.
    struct Area {
        float xMin = 0, zMin = 0, xMax = 0, zMax = 0;
        float yaw = 0;
    };

    // Metres above the target: the stored height clamped to [minHeight, maxHeight], or
    // defaultHeight when none (or none above 0) is stored.
    float height() const;
    // Stores the height, clamped to [minHeight, maxHeight].
    void SetHeight(float metres);
    // Closer (lower) and farther (higher) by zoomStep.
    void ZoomIn();
    void ZoomOut();

    Area shownArea() const;

    void LateUpdate() override;

private:
    // Kept rather than read back from the rotation: looking straight down, Euler angles are
    // ambiguous between yaw and roll.
    float viewYaw = 0;
};
