/*
 * Fills the quest board with its header and a row for each quest, and derives the goals and
 * rewards the board works with. The goals and rewards go to the Quest component on the panel,
 * which also receives the rows' claim clicks, while the pager beside it refers to that component.
 * Both components must exist before the header is built, because the header binds its labels to
 * them. All the rows are created at once, and rows of different pages occupy the same ten places.
 */
#include "content/QuestBoardPanel.h"

#include <string>

#include "content/MainMenuScene.h"
#include "content/MenuWidgets.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneWiring.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "quests/Quest.h"
#include "quests/QuestBoardPager.h"
#include "quests/QuestCatalogue.h"

namespace {

// Ten rows 46 apart run from 165 down to 165 - 9 * 46 = -249.
constexpr int kRowsPerPage = 10;
constexpr float kRowHeight = 46;
constexpr float kFirstRowY = 165;

// Goal per block for each position of a block; positions 2 and 8 clear a mission and take none.
// clang-format off
constexpr int kGoals[10][10] = {
    // kills minutes mission heads sniper  5    6    7  mission metres
    {   10,    10,     0,     5,    5,    5,   5,   5,   0,   20},
    {   25,    20,     0,    10,   10,   10,  10,  10,   0,   30},
    {   50,    30,     0,    20,   20,   20,  20,  20,   0,   40},
    {  100,    45,     0,    35,   35,   30,  30,  30,   0,   50},
    {  200,    60,     0,    50,   50,   45,  45,  45,   0,   60},
    {  350,    90,     0,    75,   75,   60,  60,  60,   0,   70},
    {  500,   120,     0,   100,  100,   80,  80,  80,   0,   80},
    {  750,   180,     0,   150,  150,  100, 100, 100,   0,   90},
    { 1000,   240,     0,   200,  200,  130, 130, 130,   0,  100},
    { 1500,   300,     0,   300,  300,  160, 160, 160,   0,  120},
};
// clang-format on

void AddValueHolder(SceneObject& claim, const char* name, float maxValue) {
    // A slider serves as a named number on the claim button. Its maximum has to cover the largest
    // value it will hold, which for "No" is the last quest index, kQuestCount - 1.
    SceneObject& holder = claim.runtime().CreateObject(name, &claim.transform());
    Slider& slider = holder.AddComponent<Slider>();
    slider.maxValue = maxValue;
    slider.wholeNumbers = true;
    // Holders carry numbers for the claim; they are never drawn or pressed.
    holder.SetActive(false);
}

// `index` counts from 0 but the row's name from 1. Index 23 becomes "quest1 (24)" in slot 3 of its
// page, at 165 - 3 * 46 = 27. Indexes 3 and 13 share that place too, so rows of two pages shown
// together would overlap.
void BuildRow(SceneObject& board, int index) {
    float y = kFirstRowY - kRowHeight * float(index % kRowsPerPage);
    SceneObject& row = AddBox(board, "quest1 (" + std::to_string(index + 1) + ")",
                              {{0, y}, {1160, kRowHeight - 6}}, menu_colors::Dialog);
    AddLabel(row, "Task", "", {{-370, 0}, {400, 36}}, 20, TextAlignment::MiddleLeft);
    SceneObject& bar =
        AddBox(row, "slider_percentage", {{40, 0}, {300, 16}}, menu_colors::Backdrop);
    Slider& progress = bar.AddComponent<Slider>();
    // The bar runs from 0 to 100 to match the percentage beside it, and can't be dragged because
    // it only displays progress.
    progress.maxValue = 100;
    progress.interactable = false;
    AddLabel(row, "Txt_percent", "0%", {{240, 0}, {90, 36}}, 20);
    // Lies exactly over the progress bar's place, so it starts hidden.
    AddLabel(row, "Completed", "Completed", {{40, 0}, {300, 36}}, 22).gameObject().SetActive(false);
    // The reward is paid in gold: its coin rides on the label, so it hides with it.
    Text& medal =
        AddLabel(row, "Text_medal", "+0", {{335, 0}, {70, 36}}, 22, TextAlignment::MiddleRight);
    medal.color = menu_colors::Accent;
    AddPicture(medal.gameObject(), "Currency", "gold", {{53, 0}, {26, 26}});
    AddPicture(row, "GOOD", "check", {{490, 0}, {36, 36}}, menu_colors::Accent, false);
    Button& claim = AddButton(row, "Claim", "Claim", {{490, 0}, {140, 36}}, menu_colors::Accent);
    // The button passes its own object as the argument, so one operation on the board serves all
    // the rows and can tell which button was pressed.
    BindClick(claim, "Quest.Claim", board, Ref<SceneObject>(claim.gameObject()));
    AddValueHolder(claim.gameObject(), "No", kQuestCount - 1);
    AddValueHolder(claim.gameObject(), "Price", 100000);
    // The button shares its centre with the "GOOD" check mark, so it stays out of sight until
    // there is something to claim.
    claim.gameObject().SetActive(false);
}

void BuildHeader(SceneObject& board, Quest& quests, QuestBoardPager& pager,
                 SceneObject& hubManager) {
    AddLabel(board, "Title", "Quests", {{0, 310}, {400, 60}}, 40);
    // The centres are -300 and 300 and each label is 560 wide, which leaves 40 between the two.
    for (int i = 0; i < 2; ++i) {
        Text& featured = AddLabel(board, IndexedName("TxtTarget", size_t(i)), "",
                                  {{-300.0f + 600.0f * float(i), 250}, {560, 40}}, 24);
        featured.color = menu_colors::Accent;
        // The list's current size is the index, so the first label goes to 0 and the second to 1.
        Bind(quests, "TxtTarget", quests.TxtTarget, quests.TxtTarget.size(), &featured);
    }
    AddLabel(board, "ReadyCaption", "Ready to claim", {{-520, 310}, {200, 40}}, 20,
             TextAlignment::MiddleRight);
    Bind(quests, "TextTotalQuest", quests.TextTotalQuest,
         &AddLabel(board, "TextTotalQuest", "00", {{-385, 310}, {60, 40}}, 30));

    // Top right, beside the title: the bottom's middle is the ad banner's.
    Bind(pager, "pageText", pager.pageText,
         &AddLabel(board, "pageText", "1 / 10", {{490, 310}, {100, 50}}, 26));
    AddButton(board, "PreviousPage", "<", {{380, 310}, {80, 56}}, "QuestBoardPager.PreviousPage",
              board);
    AddButton(board, "NextPage", ">", {{590, 310}, {80, 56}}, "QuestBoardPager.NextPage", board);
    AddCloseButton(board, "Back", {{110, 50}, {180, 64}, {0, 0}}, hubManager, board);
}

}  // namespace

// The list is made on the first call and kept, so the returned reference stays valid. Quest index
// 37 is block 3, position 7, with a goal of 30. The table holds 100 goals, so kQuestCount must not
// exceed that without more rows.
const std::vector<int>& QuestTargets() {
    static const std::vector<int> targets = [] {
        std::vector<int> all;
        for (int i = 0; i < kQuestCount; ++i) all.push_back(kGoals[i / 10][i % 10]);
        return all;
    }();
    return targets;
}

// Each block adds 5 gold and a mission quest 10 more: in block 3 an ordinary quest pays 5 * 4 = 20
// and a mission quest 30. The kind comes from the quest catalogue, not from the zeros in the goal
// table.
const std::vector<int>& QuestMedals() {
    static const std::vector<int> medals = [] {
        std::vector<int> all;
        for (int i = 0; i < kQuestCount; ++i) {
            int block = i / 10;
            bool mission = QuestKindOf(i).input == QuestKind::Input::Mission;
            all.push_back(5 * (block + 1) + (mission ? 10 : 0));
        }
        return all;
    }();
    return medals;
}

void BuildQuestBoardPanel(MainMenuCanvas& menu) {
    SceneObject& hubManager = menu.MainManager;
    SceneObject& board = AddPanel(menu.canvas, "QuestBoard", menu_colors::Backdrop, false);
    Quest& quests = board.AddComponent<Quest>();
    quests.Target = QuestTargets();
    quests.medal = QuestMedals();
    QuestBoardPager& pager = board.AddComponent<QuestBoardPager>();
    Bind(pager, "board", pager.board, &quests);
    pager.rowsPerPage = kRowsPerPage;
    BuildHeader(board, quests, pager, hubManager);
    for (int i = 0; i < kQuestCount; ++i) BuildRow(board, i);
}
