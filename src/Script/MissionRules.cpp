/*
 * Works out what a mission spawns, how it fires and what it pays from the numbers passed in,
 * keeping no state of its own. Missions 1 to 10 read a fixed table; later ones depend on a
 * previously drawn group number, which NextTotalMissionBound limits and ChooseMissionSpawn checks
 * again.
 */
#include "Script/MissionRules.h"

#include "platform/runtime/Random.h"

namespace {

constexpr int kTutorialMissions = 5;
// Must not fall below the largest bound NextTotalMissionBound returns, 7, or valid draws would
// activate nothing.
constexpr int kTotalMissionGroups = 7;
constexpr int kPlayerPointsPerSet = 10;

// The fixed start of missions 1 to 10: their kill targets, by mission number.
constexpr int kStaticKillTargets[] = {1, 2, 3, 3, 4, 4, 5, 6, 6, 6};

bool IsManualFireMission(int mission) {
    return mission == 1 || mission == 2 || mission == 3 || mission == 5;
}

}  // namespace

bool IsTutorialMission(int mission) {
    return mission >= 1 && mission <= kTutorialMissions;
}

bool TutorialHintHidden(int mission, int tutorialFlag) {
    if (IsTutorialMission(mission)) return tutorialFlag == kTutorialDone;
    return mission > kTutorialMissions;
}

MissionSpawnChoice ChooseMissionSpawn(int mission, int totalMission, Random& random) {
    MissionSpawnChoice choice;
    if (mission <= 0) return choice;
    if (mission >= 11) {
        if (totalMission < 0 || totalMission >= kTotalMissionGroups) return choice;
        // Range leaves out its upper bound, so this gives 1 or 2. Swapping the two draws would
        // change the outcome of a given random sequence.
        choice.set = random.Range(1, 3);
        choice.playerPoint = random.Range(0, kPlayerPointsPerSet);
        choice.staticGroup = false;
        choice.group = totalMission;
        choice.enemiesToKill = totalMission + 4;
        return choice;
    }
    choice.set = mission % 2 == 1 ? 1 : 2;
    // Integer division pairs the missions: 7 and 8 both get point and group 3, in sets 1 and 2,
    // with 5 and 6 kills.
    choice.playerPoint = (mission - 1) / 2;
    choice.group = choice.playerPoint;
    choice.enemiesToKill = FixedMissionKillTarget(mission);
    return choice;
}

int FixedMissionKillTarget(int mission) {
    if (mission < 1 || mission > 10) return 0;
    return kStaticKillTargets[mission - 1];
}

int MissionStartFireType(int mission, int storedFireMode) {
    if (IsManualFireMission(mission)) return 2;
    return storedFireMode == 1 ? 1 : 2;
}

int WinCashReward(int mission) {
    return 2 * mission + 100;
}

int WinGoldReward(int mission) {
    return 2 * mission + 50;
}

int NextTotalMissionBound(int mission) {
    if (mission < 11) return 0;
    if (mission <= 20) return 5;
    if (mission <= 30) return 6;
    return 7;
}
