#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Template.h"

class SceneObject;

// A player start point. The mission controller activates exactly one of them; when it starts it
// makes the player from its template where it stands and points the minimap at the player's
// camera.
class PlayerSpawn : public Component {
public:
    // The player recipe; left empty, nothing is made (and the log says so).
    Template PlayerTemplate;
    // The player made by Spawn; null before, or once it is gone.
    Ref<SceneObject> playerInstance;

    // Makes the player at this point's world position and rotation, then has the scene's first
    // minimap follow the object tagged "MainCamera". Without a minimap, or without a main camera
    // after the player is made, the minimap part is skipped with a log line.
    void Spawn();

    void Start() override;
};
