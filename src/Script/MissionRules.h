#pragma once

class Random;

// The rules of which mission plays what and pays what, shared by the mission panel of the menu
// (which shows them) and the mission controller (which plays them), so the two cannot drift.

// Missions 1–5 teach: each shows its tutorial hints until its "levelT<n>" flag holds this.
inline constexpr int kTutorialDone = -1;
bool IsTutorialMission(int mission);
// Whether a mission's tutorial hint is hidden: a tutorial mission whose flag (`tutorialFlag`,
// the stored "levelT<n>") is done, and every mission after the tutorial ones. Mission numbers of
// 0 or below hide nothing.
bool TutorialHintHidden(int mission, int tutorialFlag);

// Which player start point and enemy group a mission activates, and its kill target. `set` is
// 1 or 2 (playerSpawn1/enemiesSpawn1/staticEnemies1 or the 2s), 0 when nothing is activated.
struct MissionSpawnChoice {
    int set = 0;
    int playerPoint = 0;
    // Missions 1–10 use the fixed groups (staticEnemies), later ones the drawn ones (enemiesSpawn).
    bool staticGroup = true;
    int group = 0;
    int enemiesToKill = 10;
};

// Missions 1–10 take a fixed point, group and target; odd missions use set 1, even ones set 2.
// Missions 11 and above draw the set (1 or 2) and then a start point (0–9) from `random`, and
// play group `totalMission` ("TotalMission", 0–6) for totalMission + 4 kills. Mission numbers
// of 0 or below, and a "TotalMission" outside 0–6, activate nothing and keep 10 kills.
MissionSpawnChoice ChooseMissionSpawn(int mission, int totalMission, Random& random);

// The kill target of missions 1–10, whose groups are fixed; 0 for any other number. The mission
// list shows the same target the mission plays.
int FixedMissionKillTarget(int mission);

// The fire mode a mission starts in: missions 1, 2, 3 and 5 always start in manual fire (2);
// the others keep automatic fire (1) when "FireMode" holds 1, manual fire otherwise.
int MissionStartFireType(int mission, int storedFireMode);

// A win of mission n pays 2n + 100 cash and 2n + 50 gold.
int WinCashReward(int mission);
int WinGoldReward(int mission);

// For mission n ≥ 11 "TotalMission" is drawn from 0 to this − 1: 5 up to mission 20, 6 up to
// 30, 7 beyond. 0 below mission 11 (nothing is drawn). The mission list draws with it when a
// mission is chosen, and a win draws with the bound of the mission just played.
int NextTotalMissionBound(int mission);
