/*
 * Lays out a hidden statistics panel: a table of totals above a box with the player's level and
 * experience. Two components divide the work: playerStats on the panel holds the table's value
 * labels, and LevelUpStats on the box holds the level text, the experience text and the bar. The
 * texts given here are only starting values.
 */
#include "content/StatsPanel.h"

#include "Script/LevelUpStats.h"
#include "Script/playerStats.h"
#include "content/MainMenuScene.h"
#include "content/MenuWidgets.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneWiring.h"
#include "platform/ui/Image.h"

namespace {

// A caption on the left and its value on the right, one row of the table, a column's width
// apart so the two never read as one word.
Text& AddRow(SceneObject& panel, const char* name, const char* caption, float y) {
    // The caption ends at -20 and the value starts at 20, so the pair keeps 40 units between them
    // about the panel's centre line.
    AddLabel(panel, std::string(name) + "Caption", caption, {{-180, y}, {320, 50}}, 28,
             TextAlignment::MiddleRight);
    return AddLabel(panel, name, "0", {{180, y}, {320, 50}}, 30, TextAlignment::MiddleLeft);
}

}  // namespace

void BuildStatsPanel(MainMenuCanvas& menu) {
    SceneObject& panel = AddPanel(menu.canvas, "StatsPanel", menu_colors::Backdrop, false);
    AddLabel(panel, "Title", "Statistics", {{0, 300}, {700, 70}}, 44);
    playerStats& stats = panel.AddComponent<playerStats>();
    // Rows are 50 high and 60 apart, from 190 down to -50; a sixth would reach into the experience
    // box, which begins at -105.
    Bind(stats, "TxtKill", stats.TxtKill, &AddRow(panel, "TxtKill", "Enemies killed", 190));
    Bind(stats, "TxtHeadshot", stats.TxtHeadshot, &AddRow(panel, "TxtHeadshot", "Head shots", 130));
    Bind(stats, "TxtExp", stats.TxtExp, &AddRow(panel, "TxtExp", "Experience", 70));
    Bind(stats, "TxtCash", stats.TxtCash, &AddRow(panel, "TxtCash", "Cash", 10));
    Bind(stats, "TxtTotalTime", stats.TxtTotalTime,
         &AddRow(panel, "TxtTotalTime", "Time played", -50));

    SceneObject& experience =
        AddBox(panel, "Experience", {{0, -170}, {640, 130}}, menu_colors::Dialog);
    LevelUpStats& level = experience.AddComponent<LevelUpStats>();
    Bind(level, "lvlText", level.lvlText,
         &AddLabel(experience, "lvlText", "Level 1", {{-200, 30}, {220, 50}}, 30));
    Bind(level, "ExpText", level.ExpText,
         &AddLabel(experience, "ExpText", "0/60", {{160, 30}, {300, 50}}, 26));
    Image& bar =
        AddPicture(experience, "expBarImage", "bar", {{0, -30}, {580, 28}}, menu_colors::Accent);
    // A filled image shows part of itself along the chosen direction, so progress changes the fill
    // and the bar keeps its 580 width.
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    Bind(level, "expBarImage", level.expBarImage, &bar);

    // Placed from the corner: centred at 110, 50 with a size of 180 by 60, it leaves 20 units to
    // both edges.
    AddCloseButton(panel, "Back", {{110, 50}, {180, 60}, {0, 0}}, menu.MainManager, panel);
}
