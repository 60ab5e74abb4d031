/*
 * Runs the real game executable on scripts that tap, press and face things and check the screen as
 * they go. The expectations live in the script text, so the C++ side sees only an exit code and
 * the output. One test makes a single long run from an empty save through the menus and two
 * missions; the other starts three missions directly with --mission. Each run gets its own
 * temporary home, so saved progress comes only from the script itself.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ZfpsProcess.h"

namespace {

// A new player's first two missions, played by what the screen tells them: the instruction
// cards, the objectives and the tutorial's hints, each step only once the hint before it has
// gone. Mission 1 teaches aiming, the sights and firing; mission 2 walking; both are won by
// shooting, not by the script's damage.
TEST(TrainingScenario, AFreshSavePlaysMissionsOneAndTwoByTheirHintsToTheWin) {
    // The folder is declared before the process helper and outlives the run, because the script,
    // the save and the game's other files are all placed under it.
    TempFolder home;
    ZfpsProcess zfps(home.path());
    // The custom "script" delimiter is needed: names such as "Zombie(Clone)" contain a closing
    // bracket followed by a quote, which would end a plain raw string early. The steps build on
    // one another and on the saved state, so their order matters. LevelButton_0 leads to
    // LevelCount 1, since buttons count from zero and missions from one. Winning then moves level
    // to 2 and later 3, with level1T and level2T left at -1. EnemyKilled is 1 after the first kill
    // of both missions, so the count has to start again between them. Firing is broken into bursts
    // with a new face before each, which brings the aim back to the target.
    auto script = zfps.WriteScript("training.script", R"script(
        seconds 4
        tap Overlay/startReward/Dialog/Collect
        seconds 2
        tap Canvas/MainMenu/Play
        tap Canvas/LevelPanel/LevelButton_0
        tap Canvas/MissionMenu/Play
        seconds 4.5
        expect int LevelCount 1
        frames 2

        # mission 1: the first card waits for a tap, then the objective and the first hint
        expect active instructionPanel
        tap instructionPanel
        seconds 1
        expect text objective "Find the zombie in the yard and take it down"
        expect active aimTutorial
        expect inactive fireButton
        expect inactive Zoom
        # the second card stops the game until it is put away
        seconds 4
        expect active instructionPanel
        tap instructionPanel
        frames 2
        expect inactive instructionPanel
        # the zombie in the sights: the marker, then the sights' hint and button
        face "Zombie(Clone)"
        frames 3
        expect active GameUI/gamePlay_Tutorial/tutoCanvas/target
        expect inactive aimTutorial
        seconds 1.6
        expect active aimdown
        expect active Zoom
        input Zoom 1
        frames 2
        expect inactive aimdown
        expect active fireButton
        expect active fireTutorial
        face "Zombie(Clone)"
        input Fire 1
        frames 2
        expect inactive fireTutorial
        frames 8
        face "Zombie(Clone)"
        frames 10
        face "Zombie(Clone)"
        frames 10
        input Fire 0
        input Zoom 0
        frames 2
        expect int EnemyKilled 1
        expect int XpPoints 1
        expect active objectiveComplete
        seconds 6
        expect active GameUI/winMenu
        expect int level 2
        expect int level1T -1

        # mission 2, through the win screen and the mission panel
        tap GameUI/winMenu/Next
        seconds 2
        expect text Canvas/MissionMenu/missionNumber "2"
        tap Canvas/MissionMenu/Play
        seconds 4.5
        expect int LevelCount 2
        frames 2
        expect active instructionPanel
        tap instructionPanel
        seconds 1
        expect text objective "Take down one of the two enemies: a zombie and a soldier"
        expect active joyTutorial
        expect active MoveStick
        expect inactive SwitchWeapon
        seconds 4
        expect active instructionPanel
        tap instructionPanel
        frames 2
        # walking puts the hint away
        input Vertical 1
        frames 15
        input Vertical 0
        frames 2
        expect inactive joyTutorial
        face "Zombie(Clone)"
        input Fire 1
        frames 10
        face "Zombie(Clone)"
        frames 10
        face "Zombie(Clone)"
        frames 10
        input Fire 0
        frames 2
        expect int EnemyKilled 1
        # half the kill target: the first objective's banner, then the second objective
        expect active objectiveComplete
        seconds 2.2
        expect text objective "One enemy is left: finish it"
        face "Soldier(Clone)"
        input Fire 1
        frames 10
        face "Soldier(Clone)"
        frames 10
        face "Soldier(Clone)"
        frames 10
        face "Soldier(Clone)"
        frames 10
        input Fire 0
        frames 2
        expect int EnemyKilled 2
        seconds 6
        expect active GameUI/winMenu
        expect int level 3
        expect int level2T -1
    )script");
    auto result = zfps.Run({"--script", script.string()});
    // A failed run stops the test here with the game's output, as the file check below means
    // little if the script did not finish.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The run was given no --data-dir, so the helper supplied this one; finding the file there
    // shows that the game used the temporary folder.
    EXPECT_TRUE(std::filesystem::exists(zfps.dataDir() / "Missions.xml"));
}

// Missions 3 to 5 each teach their control the first time, with the keys: automatic fire,
// the weapon switch and a grenade into the group, each hint gone once it is done.
TEST(TrainingScenario, MissionsThreeToFiveTeachAutomaticFireTheSwitchAndAGrenade) {
    // The mission is kept as text because it is passed on unchanged as a command-line argument.
    struct Case {
        const char* mission;
        const char* script;
    };
    // Besides its own hint, each case checks that the next control is still hidden: SwitchWeapon
    // is inactive in mission 3 and active in 4, Grenade is inactive in 4 and active in 5, where
    // Medkit is still inactive. Inputs are set to 1 and back to 0 with frames between, to give a
    // full press and release. Mission 5 sets the gernade count to 3 so that one throw can be seen
    // as 2.
    const Case cases[] = {
        {"3", R"script(
            frames 2
            tap instructionPanel
            seconds 1
            expect active autoFireTutorial
            expect inactive SwitchWeapon
            input "Fire Mode" 1
            frames 2
            input "Fire Mode" 0
            frames 2
            expect int FireMode 1
            expect inactive autoFireTutorial
            expect active autoAimTuto
            face "AnimatedZombie(Clone)"
            frames 3
            expect inactive autoAimTuto
        )script"},
        {"4", R"script(
            frames 2
            tap instructionPanel
            seconds 1
            expect active weaponShiftTuto
            expect active SwitchWeapon
            expect inactive Grenade
            input "Switch Weapon" 1
            frames 2
            input "Switch Weapon" 0
            frames 2
            expect inactive weaponShiftTuto
        )script"},
        {"5", R"script(
            set int gernade 3
            frames 2
            tap instructionPanel
            seconds 1
            expect active gernadeAim
            expect active Grenade
            expect inactive Medkit
            face "Soldier(Clone)[0]"
            frames 3
            expect inactive gernadeAim
            expect active gernadeTuto
            input Grenade 1
            frames 2
            input Grenade 0
            frames 2
            expect int gernade 2
            expect inactive gernadeTuto
        )script"},
    };
    for (const Case& c : cases) {
        // A new home for each case, removed at the end of the pass, keeps one mission's save from
        // changing what the next one teaches.
        TempFolder home;
        ZfpsProcess zfps(home.path());
        auto script = zfps.WriteScript("training.script", c.script);
        auto result = zfps.Run({"--mission", c.mission, "--script", script.string()});
        // A failure does not end the loop, so the remaining missions still run; the message says
        // which mission it was, as the cases share this line.
        EXPECT_EQ(result.exitCode, 0) << "mission " << c.mission << "\n" << result.output;
    }
}

}  // namespace
