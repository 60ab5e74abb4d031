#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

class BotControls;
class Runtime;

// What the bot remembers of the menu from one visit to the next: the weapon shop's prices it
// has read, and the weapons it has bought.
struct MenuMemory {
    std::map<std::string, int, std::less<>> prices;
    std::set<std::string, std::less<>> owned;
};

// The bot in the main menu: it takes what it is offered and goes to the next mission, through
// the menu's own panels and buttons. One look and at most one tap a step, a little apart, as a
// quick player would:
//
//   1. a dialog in the way (the welcome reward, a "not enough" notice, a rating or
//      cross-promotion card, an energy purchase under way) is collected, paid or closed, and
//      an achievement's reward on offer is claimed;
//   2. in the hub: with no energy left, buy energy for gold; once a visit, the quest board,
//      claiming every quest that is ready; with the cash for a better weapon, the weapon
//      shop; otherwise play;
//   3. in the weapon shop: page to each weapon on its list, buy it when the cash covers it and
//      a reserve, equip it, and leave;
//   4. in the level list: the highest unlocked mission, paging right while a page is full;
//   5. in the mission panel: grenades for cash and medkits for gold up to a stock of three,
//      keeping a reserve; then start the mission (back to the hub first when energy is short).
//
// A fresh pilot for every visit of the menu scene.
class MenuPilot {
public:
    explicit MenuPilot(MenuMemory& memory) : memory(memory) {}

    // One step; call every frame of the main menu scene.
    void Step(Runtime& runtime, BotControls& hands);

private:
    bool DismissDialogs(Runtime& runtime, BotControls& hands);
    bool BuyEnergy(Runtime& runtime, BotControls& hands);
    void Hub(Runtime& runtime, BotControls& hands);
    void WeaponShop(Runtime& runtime, BotControls& hands);
    void QuestBoard(Runtime& runtime, BotControls& hands);
    void LevelList(Runtime& runtime, BotControls& hands);
    void MissionPanel(Runtime& runtime, BotControls& hands);
    // Taps, and says in the log once what the bot could not tap.
    void Tap(Runtime& runtime, BotControls& hands, std::string_view path);

    MenuMemory& memory;
    double nextStepAt = 0;
    bool shopVisited = false;
    bool questsVisited = false;
    int questPagesTurned = 0;
    // Paged past the last unlocked mission once: never page right again this visit.
    bool pagedPastTheEnd = false;
    // Wishes of the weapon shop dealt with this visit.
    size_t wishesDone = 0;
    bool wishTabChosen = false;
    std::string lastFailure;
};
