#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class OperationRegistry;
class Quest;
class Text;

// Shows the quest board's rows a page at a time; the screen holds ten rows, the board a
// hundred. Opening the board redraws it, so every visit shows the latest progress sorted, the
// quests ready to claim first. Sits on the board's object, after the board.
class QuestBoardPager : public Component {
public:
    Ref<Quest> board;
    int rowsPerPage = 10;
    // 0-based.
    int page = 0;
    // "3 / 10".
    Ref<Text> pageText;

    // "QuestBoardPager.NextPage", ".PreviousPage".
    static void RegisterOperations(OperationRegistry& operations);

    void NextPage();
    void PreviousPage();
    int pageCount() const;

    void OnEnable() override;
    void Start() override;

private:
    void Redraw();
    void ShowPage();

    bool started = false;
};
