#include <gtest/gtest.h>

#include "support/ZfpsProcess.h"

namespace {

// The HUD's buttons in the real mission, pressed the way a finger would: the fire mode, the
// medkit, pause and resume, and a grenade whose request the player's kit turns into one throw
// (a second press during the cool-down does nothing).
TEST(MissionHudScenario, TheButtonsWorkTheMissionAndThePlayersKit) {
    TempFolder home;
    ZfpsProcess zfps(home.path());
    auto script = zfps.WriteScript("hud.script", R"script(set int FireMode 1
set int gernade 2
set int health 1
frames 3
expect active GameUI/autoButton/autoFireOn1
expect inactive GameUI/fireButton
tap GameUI/autoButton/autoFireOn1
expect int FireMode 2
expect active GameUI/fireButton
expect active GameUI/autoButton/autoFireOff1
tap GameUI/Medkit
expect int health 0
expect text GameUI/Medkit/MedkitText "0"
tap GameUI/Pause
expect active GameUI/pauseMenu
expect inactive GameUI/miniMap
tap GameUI/pauseMenu/Resume
expect inactive GameUI/pauseMenu
expect active GameUI/miniMap
tap GameUI/Grenade
expect int gernade 1
expect text GameUI/Grenade/grenadeText "1"
seconds 0.5
expect active "Grenade(Clone)"
tap GameUI/Grenade
expect int gernade 1
)script");
    auto result = zfps.Run({"--mission", "7", "--script", script.string()});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

}  // namespace
