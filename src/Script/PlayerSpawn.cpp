/*
 * Makes the player once on start, then hands the main camera to the minimap. Each failed step logs
 * and returns, so a missing minimap or camera still leaves the player in place.
 */
#include "Script/PlayerSpawn.h"

#include "platform/packages/minimap/Minimap.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"

void PlayerSpawn::Start() {
    Spawn();
}

void PlayerSpawn::Spawn() {
    if (!PlayerTemplate) {
        log().Line("PlayerSpawn \"" + gameObject().name +
                   "\": PlayerTemplate is not set; no player is made");
        return;
    }
    // Comes before the camera lookup, so a camera brought in by the template can be found. Another
    // Spawn call would make a second player and keep only the newer reference.
    playerInstance =
        &runtime().Instantiate(PlayerTemplate, transform().position(), transform().rotation());

    Minimap* minimap = Minimap::First(runtime());
    if (!minimap) {
        log().Line("PlayerSpawn \"" + gameObject().name +
                   "\": the scene has no minimap to follow the player");
        return;
    }
    SceneObject* camera = runtime().FindWithTag(Tags::MainCamera);
    if (!camera) {
        log().Line("PlayerSpawn \"" + gameObject().name +
                   "\": no object is tagged MainCamera; the minimap stays put");
        return;
    }
    minimap->target = camera;
}
