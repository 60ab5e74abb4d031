#pragma once

#include <vector>

struct MainMenuCanvas;

// Goals of the 100 quests, index order. Within each kind of quest the goal rises from one block
// of ten to the next (more kills, more minutes, longer shots); mission quests have no goal.
const std::vector<int>& QuestTargets();
// Gold paid for each quest; later blocks pay more, clearing a mission pays a bonus.
const std::vector<int>& QuestMedals();

// The quest board "QuestBoard" under the menu canvas, hidden until the hub opens it: the board
// (Quest and its pager on the panel itself), its 100 rows "quest1 (1)" … "quest1 (100)" as the
// panel's children, ten to a page, the two featured task labels, the count of quests ready to
// claim "TextTotalQuest", page buttons and the way back.
void BuildQuestBoardPanel(MainMenuCanvas& menu);
