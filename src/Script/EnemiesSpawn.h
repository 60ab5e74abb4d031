#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Template.h"

class SceneObject;

// An enemy start point inside an enemy group. When the group is activated the point starts and,
// at the end of that frame, makes its enemy from the template where it stands — after the
// player, who is made during the frame, so an enemy wakes into a scene that has its target.
class EnemiesSpawn : public Component {
public:
    // The enemy (or friend) recipe; left empty, nothing is made (and the log says so).
    Template EnemyTemplate;
    // The character made by SpawnEnemy; null before, or once it is gone.
    Ref<SceneObject> EnemyInstance;

    void Start() override;

    // Waits for the end of the frame, then makes the character at this point's world position
    // and rotation.
    TimedRoutine SpawnEnemy();
};
