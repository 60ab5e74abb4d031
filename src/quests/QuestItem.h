#pragma once

#include <string>

// One row of the quest board as drawn: which quest, how far it has come, its reward and task.
struct QuestItem {
    // The quest index, 0–99.
    int No = 0;
    // Percent; −10 marks a claimed quest, so claimed ones sort below every running one.
    int Percentage = 0;
    int medal = 0;
    std::string Task;
};
