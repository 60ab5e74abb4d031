#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "quests/QuestItem.h"

class OperationRegistry;
class SceneObject;
class Text;

// The quest board of the main menu: 100 quests whose progress comes from the lifetime
// statistics. When it starts it works out and stores every unclaimed quest's percentage and
// counts the quests ready to claim (PlayerPref::TotalQuest); resetQuest draws the rows sorted
// by progress.
//
// The rows are the children of the board's own object named "quest1 (1)" … "quest1 (100)",
// in that order. Each has "slider_percentage", "Txt_percent", "Completed", "GOOD",
// "Text_medal", "Task" and "Claim", and "Claim" has the value holders "No" (quest index) and
// "Price" (reward): sliders whose ranges must hold those numbers.
class Quest : public Component {
public:
    // Goal of quest i at position i; at least 100 entries.
    std::vector<int> Target;
    // Reward of quest i, paid in gold when claimed.
    std::vector<int> medal;
    // Task texts, built when the board starts.
    std::vector<std::string> QuestTask;
    // Two labels showing the tasks of quests 0 and 2.
    std::vector<Ref<Text>> TxtTarget;
    // The count of quests ready to claim, at least two digits.
    Ref<Text> TextTotalQuest;
    // The rows' contents, sorted for drawing.
    std::vector<QuestItem> items;
    // The row objects in walk order.
    std::vector<Ref<SceneObject>> quest;
    // Rows found by the last walk.
    int totalquest = 0;

    // "Quest.resetQuest", "Quest.LogItems", "Quest.Claim".
    static void RegisterOperations(OperationRegistry& operations);

    // Texts, stored percentages and the claimable count; the rows are drawn by resetQuest.
    void Start() override;

    // Rebuilds the rows' contents from the store and redraws them. Needs the board started.
    void resetQuest();
    // Draws `items` into the rows of `quest`, in place: the rows stay, their contents sort.
    void LogItems(std::string title);
    // The claim control of a row: pays the quest named by the row's "No" holder into "gold",
    // marks it claimed and redraws. A quest already claimed, not complete or unknown pays
    // nothing, so a second press can never pay twice.
    void Claim(SceneObject* claimControl);

private:
    int TargetOf(int index) const;
    int MedalOf(int index) const;
    void UpdatePercentages();
    // The rows in index order; the walk stops looking past the first missing one.
    std::vector<SceneObject*> WalkRows();
    void ShowTotalQuest();
};
