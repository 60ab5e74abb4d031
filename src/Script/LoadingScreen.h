#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

// The loading panel's screen: when the panel is first shown it shows the hint picture of the
// mission about to start ("LevelCount") and, three seconds of real time later, loads the mission
// scene. Real time, because the menu may have stopped the clock.
class LoadingScreen : public Component {
public:
    // Hint pictures; entry n − 1 belongs to mission n for missions 1–5, and later missions show
    // one of the first five at random. Missions 0 and below show none.
    std::vector<Ref<SceneObject>> Hints;

    void Start() override;

private:
    TimedRoutine WaitToLoadScene();
};
