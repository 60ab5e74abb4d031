/*
 * Holds the table of achievements and builds the menu objects that show them. The table feeds two
 * places: DefineAchievements hands each entry's texts, goal and reward to the registry, while the
 * notifications canvas gets just its key and the statistic that drives it, so the key is what ties
 * the two together. List lines and notifications share one entry layout, built by template
 * functions that the list window and the toast queue hold. Building the menu does not fill the
 * registry; that is a separate call.
 */
#include "content/AchievementsPanel.h"

#include <string>

#include "achievements/UIAchievement.h"
#include "content/MainMenuScene.h"
#include "content/MenuWidgets.h"
#include "platform/animation/Animator.h"
#include "platform/packages/achievements/AchievementListWindow.h"
#include "platform/packages/achievements/AchievementRegistry.h"
#include "platform/packages/achievements/AchievementToastQueue.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneWiring.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace {

constexpr int kListColumns = 2;
// The offsets in BuildEntry are measured from the centre of this size, so they have to change with
// it. The list must also still fit its 1240 by 560 area: two columns take 2 * 600 + 20 = 1220, and
// the 14 achievements make seven rows, 7 * 76 + 6 * 4 = 556.
constexpr Vector2 kLineSize{600, 76};

LifetimeAchievement Step(std::string key, std::string name, std::string description,
                         std::string icon, LifetimeStatistic statistic, float goal, float step,
                         std::string suffix, int coins) {
    AchievementInfo info;
    info.Key = std::move(key);
    info.DisplayName = std::move(name);
    info.Description = std::move(description);
    info.LockedIcon = "lock";
    info.AchievedIcon = std::move(icon);
    info.LockOverlay = true;
    info.Progression = true;
    info.ProgressGoal = goal;
    info.NotificationFrequency = step;
    info.ProgressSuffix = std::move(suffix);
    info.RewardCoins = coins;
    // Fills the struct by position, so the order of LifetimeAchievement's fields matters here.
    return {std::move(info), statistic};
}

// The parts of one entry, placed inside a line (or a notification) of kLineSize.
void BuildEntry(SceneObject& root) {
    root.AddComponent<UiRect>().Place({0.5f, 0.5f}, {}, kLineSize);
    root.AddComponent<Image>().color = menu_colors::Dialog;
    UIAchievement& entry = root.AddComponent<UIAchievement>();
    Bind(entry, "Icon", entry.Icon, &AddPicture(root, "Icon", "lock", {{-250, 0}, {72, 72}}));
    Bind(entry, "OverlayIcon", entry.OverlayIcon,
         &AddPicture(root, "OverlayIcon", "lock", {{-250, 0}, {72, 72}}, Color::White(), false));
    Bind(entry, "Title", entry.Title,
         &AddLabel(root, "Title", "", {{-40, 26}, {340, 28}}, 22, TextAlignment::MiddleLeft));
    Bind(entry, "Description", entry.Description,
         &AddLabel(root, "Description", "", {{-40, 4}, {340, 22}}, 17, TextAlignment::MiddleLeft));
    // The track has the same rectangle as the bar and is made first, so it forms the background
    // that the bar fills up.
    AddPicture(root, "ProgressTrack", "", {{-95, -16}, {230, 10}}, menu_colors::Backdrop);
    Bind(entry, "ProgressBar", entry.ProgressBar,
         &AddPicture(root, "ProgressBar", "", {{-95, -16}, {230, 10}}, menu_colors::Accent));
    // A filled image shows part of itself without a change of size, which keeps the bar aligned
    // with its track. This has to follow the Bind that sets entry.ProgressBar.
    entry.ProgressBar->type = Image::Type::Filled;
    Bind(entry, "Percent", entry.Percent,
         &AddLabel(root, "Percent", "", {{-40, -32}, {340, 18}}, 15, TextAlignment::MiddleLeft));
    Bind(entry, "RewardText", entry.RewardText,
         &AddLabel(root, "RewardText", "", {{220, 22}, {150, 30}}, 20));
    Button& claim =
        AddButton(root, "claimBtn", "Claim", {{220, -14}, {130, 40}}, menu_colors::Accent);
    // The handler is given as text, with root as the target because it carries the UIAchievement.
    // Renaming the method means changing this string too.
    BindClick(claim, "UIAchievement.RewardCoins", root);
    // The button and the "Collected" label occupy the same spot, so both start hidden; showing
    // both at once would overlap them.
    claim.gameObject().SetActive(false);
    Bind(entry, "claimBtn", entry.claimBtn, &claim);
    Bind(entry, "CollectedText", entry.CollectedText,
         &AddLabel(root, "CollectedText", "Collected", {{220, -14}, {150, 40}}, 22).gameObject());
    entry.CollectedText->SetActive(false);
    SceneObject& cover =
        AddBox(root, "SpoilerOverlay", {{}, kLineSize}, menu_colors::Backdrop, false);
    Bind(entry, "SpoilerOverlay", entry.SpoilerOverlay, &cover);
    // A child of the cover, not of the root, so it appears and disappears with it.
    Bind(entry, "SpoilerText", entry.SpoilerText,
         &AddLabel(cover, "SpoilerText", "", {{}, {500, 40}}, 24));
}

// A list line goes into the next free cell of the list's grid.
void BuildListLine(SceneObject& root) {
    int index = 0;
    for (Transform* sibling : root.transform().parent()->children()) {
        // Lines from an earlier showing may still be children while they wait to be destroyed.
        // Counting them would push the new lines down the grid. The line itself is already a
        // child, so it is skipped too.
        if (&sibling->gameObject() != &root && !sibling->gameObject().destroyPending()) ++index;
    }
    BuildEntry(root);
    // Columns sit either side of the list's centre line and rows run down from its top edge. Index
    // 3 is column 1, row 1: x = 0.5 * 620 = 310 and y = -38 - 80 = -118.
    float x = (float(index % kListColumns) - 0.5f) * (kLineSize.x + 20);
    float y = -kLineSize.y / 2 - float(index / kListColumns) * (kLineSize.y + 4);
    // Replaces the centred placement from BuildEntry with one anchored to the top centre of the
    // list.
    root.GetComponent<UiRect>()->Place({0.5f, 1}, {x, y}, kLineSize);
}

void BuildNotification(SceneObject& root) {
    BuildEntry(root);
    root.AddComponent<Animator>();
}

void BuildNotifications(Runtime& runtime) {
    SceneObject& canvas = AddCanvas(runtime, "AchievementNotifications", 20);
    LifetimeAchievementFeed& feed = canvas.AddComponent<LifetimeAchievementFeed>();
    // The feed takes only the key and the statistic; goals and rewards reach the registry through
    // DefineAchievements.
    for (const LifetimeAchievement& achievement : LifetimeAchievements()) {
        feed.feeds.push_back({achievement.info.Key, achievement.statistic});
    }
    // The stack lets presses through to the menu except on a notification's own claim button.
    SceneObject& stack = runtime.CreateObject("Stack", &canvas.transform());
    // Bottom right, over the mission panel's PLAY and clear of the numbers a player reads
    // there on coming back from a mission, when achievements are most often unlocked.
    stack.AddComponent<UiRect>().Place({1, 0}, {-kLineSize.x / 2 - 20, 138},
                                       {kLineSize.x, kLineSize.y});
    AchievementToastQueue& queue = canvas.AddComponent<AchievementToastQueue>();
    Bind(queue, "stackPanel", queue.stackPanel, &stack);
    queue.entryTemplate = {"AchievementNotification", BuildNotification};
}

}  // namespace

const std::vector<LifetimeAchievement>& LifetimeAchievements() {
    using S = LifetimeStatistic;
    // Built on the first call and kept for the rest of the run, so references to the table or its
    // entries stay valid.
    static const std::vector<LifetimeAchievement> all{
        Step("kills_10", "First Blood", "Kill 10 enemies", "skull", S::Kills, 10, 5, " kills", 100),
        Step("kills_100", "Zombie Hunter", "Kill 100 enemies", "skull", S::Kills, 100, 25, " kills",
             300),
        Step("kills_500", "Exterminator", "Kill 500 enemies", "skull", S::Kills, 500, 100, " kills",
             1000),
        Step("kills_1000", "Army of One", "Kill 1000 enemies", "skull", S::Kills, 1000, 250,
             " kills", 2500),
        Step("headshots_10", "Sharp Eye", "Make 10 head shots", "headshot", S::HeadShots, 10, 5,
             " head shots", 150),
        Step("headshots_100", "Marksman", "Make 100 head shots", "headshot", S::HeadShots, 100, 25,
             " head shots", 600),
        Step("headshots_300", "Dead Aim", "Make 300 head shots", "headshot", S::HeadShots, 300, 100,
             " head shots", 1500),
        Step("minutes_30", "Getting Started", "Play 30 minutes of missions", "star",
             S::MinutesPlayed, 30, 10, " min", 100),
        Step("minutes_120", "Veteran", "Play 2 hours of missions", "star", S::MinutesPlayed, 120,
             30, " min", 400),
        Step("minutes_600", "Lifer", "Play 10 hours of missions", "star", S::MinutesPlayed, 600,
             120, " min", 1500),
        Step("missions_1", "Boots on the Ground", "Win your first mission", "check", S::MissionsWon,
             1, 0, "", 50),
        Step("missions_5", "Squad Leader", "Win 5 missions", "check", S::MissionsWon, 5, 0, "",
             250),
        Step("missions_10", "Field Commander", "Win 10 missions", "check", S::MissionsWon, 10, 5,
             "", 600),
        Step("missions_20", "War Hero", "Win 20 missions", "check", S::MissionsWon, 20, 5, "",
             1500),
    };
    return all;
}

void DefineAchievements(AchievementRegistry& registry) {
    for (const LifetimeAchievement& achievement : LifetimeAchievements())
        registry.Define(achievement.info);
}

void BuildAchievementsPanel(MainMenuCanvas& menu) {
    SceneObject& hubManager = menu.MainManager;
    SceneObject& panel = AddPanel(menu.canvas, "AchievementsPanel", menu_colors::Backdrop, false);
    AddLabel(panel, "Title", "Achievements", {{0, 320}, {600, 60}}, 40);
    SceneObject& list = menu.runtime.CreateObject("List", &panel.transform());
    // Ends above the bottom's ad banner.
    list.AddComponent<UiRect>().Place({0.5f, 1}, {0, -364}, {1240, 560});
    // The window sits on the panel but its content is the separate list object, which keeps the
    // title and Back button out of the sibling count that places the lines.
    AchievementListWindow& window = panel.AddComponent<AchievementListWindow>();
    Bind(window, "content", window.content, &list);
    window.entryTemplate = {"AchievementLine", BuildListLine};
    // Anchored to the panel's top left corner: with a width of 180 centred at 110, the button
    // starts 20 from the left edge.
    AddCloseButton(panel, "Back", {{110, -45}, {180, 64}, {0, 1}}, hubManager, panel);
    BuildNotifications(menu.runtime);
}
