/*
 * Shows the quest board one page at a time by switching its rows on and off. Start and later
 * enables go through Redraw, which has the board refill its rows before the first page is shown,
 * because ShowPage works on the row list that refill builds.
 */
#include "quests/QuestBoardPager.h"

#include <algorithm>
#include <string>

#include "platform/runtime/OperationRegistry.h"
#include "platform/ui/Text.h"
#include "quests/Quest.h"

void QuestBoardPager::RegisterOperations(OperationRegistry& operations) {
    operations.Add("NextPage", &QuestBoardPager::NextPage);
    operations.Add("PreviousPage", &QuestBoardPager::PreviousPage);
}

// The board works out its percentages in its own Start, which runs before this one.
void QuestBoardPager::Start() {
    started = true;
    Redraw();
}

void QuestBoardPager::OnEnable() {
    // An enable before Start is skipped; Start does the first draw itself.
    if (started) Redraw();
}

void QuestBoardPager::Redraw() {
    if (Quest* quests = board.get()) quests->resetQuest();
    page = 0;
    ShowPage();
}

int QuestBoardPager::pageCount() const {
    const Quest* quests = board.get();
    if (!quests || rowsPerPage <= 0) return 1;
    // Rounds up: 100 rows at 8 per page give 107 / 8 = 13 pages. No rows still count as one page.
    return std::max(1, (int(quests->quest.size()) + rowsPerPage - 1) / rowsPerPage);
}

void QuestBoardPager::NextPage() {
    page = std::min(page + 1, pageCount() - 1);
    ShowPage();
}

void QuestBoardPager::PreviousPage() {
    page = std::max(page - 1, 0);
    ShowPage();
}

void QuestBoardPager::ShowPage() {
    Quest* quests = board.get();
    if (!quests) return;
    for (size_t i = 0; i < quests->quest.size(); ++i) {
        if (SceneObject* row = quests->quest[i].get())
            row->SetActive(int(i) / std::max(1, rowsPerPage) == page);
    }
    if (Text* label = pageText.get())
        label->text = std::to_string(page + 1) + " / " + std::to_string(pageCount());
}
