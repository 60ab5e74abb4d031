#include <gtest/gtest.h>

#include "support/ZfpsProcess.h"

namespace {

// The camera button through the whole program: the "Toggle Camera" control reaches the camera
// controller, whose third person shows the player's body model; a second short press pulls the
// view back into the head and the model hides again.
TEST(CameraToggleScenario, TheCameraButtonSwitchesToThirdPersonAndBack) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    auto script = zfps.WriteScript("camera.script", R"script(set int level 1
frames 5
expect inactive "FPS Player/Body Model"
input "Toggle Camera" 1
frames 1
input "Toggle Camera" 0
frames 30
expect active "FPS Player/Body Model"
input "Toggle Camera" 1
frames 1
input "Toggle Camera" 0
seconds 2
expect inactive "FPS Player/Body Model"
)script");
    auto result = zfps.Run({"--mission", "1", "--script", script.string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

}  // namespace
