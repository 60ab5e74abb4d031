#pragma once

#include <string>
#include <string_view>

// The fixed catalogue of the quest board: 100 quests in 10 blocks of 10. Within a block the
// position says what the quest asks (kills, minutes played, a mission cleared, head shots,
// kills with one weapon, a long shot); the block says which mission or weapon. Pure rules,
// shared by the board and its tests.
inline constexpr int kQuestCount = 100;

struct QuestKind {
    enum class Input { Count, PlayTime, Mission };
    Input input = Input::Count;
    // For a count: the lifetime statistic it reads.
    std::string_view countKey;
    // For a mission quest: the mission to clear, 1–20.
    int mission = 0;
};

// What quest `index` (0–99) reads.
QuestKind QuestKindOf(int index);

// The task text of quest `index` with goal `target` ("Kill 50 Zombies", "Loyalty Bonus
// 30(MINUTE)").
std::string QuestTaskText(int index, int target);

// Progress in percent, cut toward zero; a goal of 0 gives 0 rather than a division by zero.
// Counts and play time are not capped, so a count past the goal reads above 100.
int CountPercentage(int count, int target);
int PlayTimePercentage(float secondsPlayed, int targetMinutes);
// Kills of a mission over its enemies, kept within −10 … 100. `total` must not be 0.
int MissionPercentage(int killed, int total);
