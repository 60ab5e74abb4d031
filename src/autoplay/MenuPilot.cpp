#include "autoplay/MenuPilot.h"

#include <optional>

#include "autoplay/BotControls.h"
#include "autoplay/ScreenReading.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenePaths.h"
#include "platform/ui/Button.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

// Seconds of real time between two taps: panels open and close before the next look.
constexpr double kStepSeconds = 0.35;
// A mission costs this much energy; the energy shop sells 50 for this much gold.
constexpr int kMissionEnergy = 5;
constexpr int kEnergyPrice = 15;
// Stock the bot buys up to before a mission, and what it keeps back for energy and weapons.
constexpr int kWantedGrenades = 3;
constexpr int kWantedMedkits = 3;
constexpr int kGoldReserve = kEnergyPrice;
constexpr int kCashReserve = 300;
constexpr int kPageSize = 15;
constexpr int kQuestPages = 10;
// The menu has opened its first dialogs by then.
constexpr double kSettleSeconds = 5;

// The dialogs that stand in the way, and the button that gets rid of each: collected, closed,
// declined.
struct Dismissal {
    const char* dialog;
    const char* button;
};
constexpr Dismissal kDismissals[] = {
    {"Overlay/startReward", "Overlay/startReward/Dialog/Collect"},
    {"Overlay/buyGold", "Overlay/buyGold/Notice/Close"},
    {"Overlay/rateUS", "Overlay/rateUS/Dialog/later"},
    {"Overlay/staticAds_0", "Overlay/staticAds_0/Card/Cross"},
    {"Overlay/staticAds_1", "Overlay/staticAds_1/Card/Cross"},
    {"Overlay/staticAds_2", "Overlay/staticAds_2/Card/Cross"},
    {"Overlay/quitPanel", "Overlay/quitPanel/Dialog/QuitNo"},
    {"Canvas/MissionMenu/cashBuy", "Canvas/MissionMenu/cashBuy/Dialog/Close"},
    {"Canvas/MissionMenu/goldBuy", "Canvas/MissionMenu/goldBuy/Dialog/Close"},
    {"Canvas/MissionMenu/energyBuy", "Canvas/MissionMenu/energyBuy/Dialog/Close"},
    {"Canvas/MissionMenu/collectPanel", "Canvas/MissionMenu/collectPanel/Dialog/Collect"},
    {"Canvas/MissionMenu/ConfirmPanel", "Canvas/MissionMenu/ConfirmPanel/Dialog/Confirm"},
    {"Canvas/WeaponShop/cashPanel", "Canvas/WeaponShop/cashPanel/Dialog/Close"},
};

// The weapons the bot saves up for, best first: the shop's tab and the entry's name.
struct Wish {
    const char* tab;
    const char* name;
};
constexpr Wish kWishes[] = {
    {"Canvas/WeaponShop/PrimaryWeapon_Btn", "AK-47"},
};

// What the hub's counters show. They are hidden behind the level list and the mission panel,
// where a player still knows them; the bot reads the saved balance they are drawn from.
struct Wallet {
    int cash, gold, energy;

    static Wallet Of(const Runtime& runtime) {
        const SaveStore& store = runtime.store();
        return {store.GetInt(keys::currency::cash), store.GetInt(keys::currency::gold),
                store.GetInt(keys::currency::energy)};
    }
};

// Worth a look in the weapon shop: a weapon on the list not bought yet, whose price the cash
// covers with the reserve — or whose price the bot has not read yet, once it has some cash.
bool WorthAShopVisit(const MenuMemory& memory, int cash) {
    for (const Wish& wish : kWishes) {
        if (memory.owned.contains(wish.name)) continue;
        auto price = memory.prices.find(wish.name);
        int needed = price == memory.prices.end() ? kCashReserve : price->second;
        if (cash >= needed + kCashReserve) return true;
    }
    return false;
}

std::string LevelButton(int i) {
    return "Canvas/LevelPanel/LevelButton_" + std::to_string(i);
}

bool Locked(const Runtime& runtime, int i) {
    return Shown(runtime, LevelButton(i) + "/locks_" + std::to_string(i)) != nullptr;
}

// The entry of the weapon shop on show: its path, or "".
std::string ShownShopEntry(const Runtime& runtime) {
    for (int category = 0; category < 3; ++category) {
        std::string panel = "Canvas/WeaponShop/Panels_" + std::to_string(category);
        if (!Shown(runtime, panel)) continue;
        SceneObject* shown = Shown(runtime, panel);
        for (Transform* child : shown->transform().children()) {
            if (child->gameObject().activeSelf()) return panel + "/" + child->gameObject().name;
        }
    }
    return "";
}

// The first shown button of that name below `under` that would take a tap, or null.
SceneObject* ShownButton(const Runtime& runtime, std::string_view under, std::string_view name) {
    SceneObject* root = Shown(runtime, under);
    if (!root) return nullptr;
    for (Button* button : root->GetComponentsInChildren<Button>()) {
        if (button->gameObject().name == name && button->interactable) return &button->gameObject();
    }
    return nullptr;
}

}  // namespace

void MenuPilot::Step(Runtime& runtime, BotControls& hands) {
    double now = runtime.time.realtimeSinceStartup;
    if (now < nextStepAt) return;
    nextStepAt = now + kStepSeconds;
    // Starting: the loading screen or the start animation is up; nothing to press.
    if (Shown(runtime, "Overlay/loadingPanel") ||
        Shown(runtime, "Canvas/MissionMenu/MissionStartAnimation"))
        return;
    if (DismissDialogs(runtime, hands) || BuyEnergy(runtime, hands)) return;
    if (SceneObject* claim = ShownButton(runtime, "AchievementNotifications", "claimBtn")) {
        Tap(runtime, hands, PathOf(*claim));
        return;
    }
    // Top-most first: the shop lies over the hub, the mission panel over the level list.
    if (Shown(runtime, "Canvas/WeaponShop")) {
        WeaponShop(runtime, hands);
    } else if (Shown(runtime, "Canvas/QuestBoard")) {
        QuestBoard(runtime, hands);
    } else if (Shown(runtime, "Canvas/MissionMenu")) {
        MissionPanel(runtime, hands);
    } else if (Shown(runtime, "Canvas/LevelPanel")) {
        LevelList(runtime, hands);
    } else if (Shown(runtime, "Canvas/MainMenu")) {
        Hub(runtime, hands);
    }
}

bool MenuPilot::DismissDialogs(Runtime& runtime, BotControls& hands) {
    for (const Dismissal& d : kDismissals) {
        if (Shown(runtime, d.dialog)) {
            Tap(runtime, hands, d.button);
            return true;
        }
    }
    return false;
}

bool MenuPilot::BuyEnergy(Runtime& runtime, BotControls& hands) {
    if (Shown(runtime, "Overlay/collectEnergy")) {
        Tap(runtime, hands, "Overlay/collectEnergy/Dialog/Collect");
    } else if (Shown(runtime, "Overlay/permissionPanel")) {
        Tap(runtime, hands, "Overlay/permissionPanel/Question/Yes");
    } else if (Shown(runtime, "Overlay/energyPanel")) {
        bool affordable = Wallet::Of(runtime).gold >= kEnergyPrice;
        Tap(runtime, hands,
            affordable ? "Overlay/energyPanel/Shop/Buy" : "Overlay/energyPanel/Shop/Close");
    } else {
        return false;
    }
    return true;
}

void MenuPilot::Hub(Runtime& runtime, BotControls& hands) {
    Wallet wallet = Wallet::Of(runtime);
    if (wallet.energy < kMissionEnergy) {
        if (wallet.gold >= kEnergyPrice) {
            Tap(runtime, hands, "Canvas/MainMenu/Counters/EnergyShop");
        } else if (lastFailure != "broke" && runtime.time.timeSinceLevelLoad > kSettleSeconds) {
            runtime.log().Line("autoplay: no energy and no gold for more; the bot waits");
            lastFailure = "broke";
        }
        return;
    }
    if (!questsVisited) {
        questsVisited = true;
        Tap(runtime, hands, "Canvas/MainMenu/Quests");
        return;
    }
    if (!shopVisited && WorthAShopVisit(memory, wallet.cash)) {
        shopVisited = true;
        Tap(runtime, hands, "Canvas/MainMenu/Shop");
        return;
    }
    Tap(runtime, hands, "Canvas/MainMenu/Play");
}

void MenuPilot::WeaponShop(Runtime& runtime, BotControls& hands) {
    while (wishesDone < std::size(kWishes) && memory.owned.contains(kWishes[wishesDone].name))
        wishesDone += 1;
    if (wishesDone >= std::size(kWishes)) {
        Tap(runtime, hands, "Canvas/WeaponShop/Close");
        return;
    }
    const Wish& wish = kWishes[wishesDone];
    auto next = [&] {
        wishesDone += 1;
        wishTabChosen = false;
    };
    if (!wishTabChosen) {
        wishTabChosen = true;
        Tap(runtime, hands, wish.tab);
        return;
    }
    std::string entry = ShownShopEntry(runtime);
    if (entry.empty()) return next();
    if (ShownText(runtime, entry + "/Name") != wish.name) {
        // Not this one: the next entry of the tab, until the tab runs out.
        if (!hands.Tap("Canvas/WeaponShop/nextBtn").empty()) next();
        return;
    }
    if (Shown(runtime, entry + "/buyButton")) {
        std::optional<int> price = ShownNumber(runtime, entry + "/Price");
        if (price) memory.prices[wish.name] = *price;
        if (price && Wallet::Of(runtime).cash >= *price + kCashReserve) {
            Tap(runtime, hands, entry + "/buyButton");
        } else {
            next();
        }
    } else if (Shown(runtime, entry + "/WeaponEquip")) {
        Tap(runtime, hands, entry + "/WeaponEquip");
    } else {
        memory.owned.insert(wish.name);
        next();
    }
}

void MenuPilot::QuestBoard(Runtime& runtime, BotControls& hands) {
    if (SceneObject* claim = ShownButton(runtime, "Canvas/QuestBoard", "Claim")) {
        Tap(runtime, hands, PathOf(*claim));
    } else if (ShownNumber(runtime, "Canvas/QuestBoard/TextTotalQuest").value_or(0) > 0 &&
               questPagesTurned < kQuestPages) {
        questPagesTurned += 1;
        Tap(runtime, hands, "Canvas/QuestBoard/NextPage");
    } else {
        Tap(runtime, hands, "Canvas/QuestBoard/Close");
    }
}

void MenuPilot::LevelList(Runtime& runtime, BotControls& hands) {
    if (Wallet::Of(runtime).energy < kMissionEnergy) {
        Tap(runtime, hands, "Canvas/LevelPanel/Back");
        return;
    }
    int highest = -1;
    for (int i = 0; i < kPageSize; ++i) {
        if (Shown(runtime, LevelButton(i)) && !Locked(runtime, i)) highest = i;
    }
    if (highest == kPageSize - 1 && !pagedPastTheEnd) {
        Tap(runtime, hands, "Canvas/LevelPanel/RightButton");
    } else if (highest < 0) {
        pagedPastTheEnd = true;
        Tap(runtime, hands, "Canvas/LevelPanel/LeftButton");
    } else {
        Tap(runtime, hands, LevelButton(highest));
    }
}

void MenuPilot::MissionPanel(Runtime& runtime, BotControls& hands) {
    Wallet wallet = Wallet::Of(runtime);
    if (wallet.energy < kMissionEnergy) {
        Tap(runtime, hands, "Canvas/MissionMenu/Back");
        return;
    }
    std::optional<int> grenades = ShownNumber(runtime, "Canvas/MissionMenu/grenadeCount");
    std::optional<int> grenadePrice = ShownNumber(runtime, "Canvas/MissionMenu/GernadeBuy");
    if (grenades && grenadePrice && *grenades < kWantedGrenades &&
        wallet.cash >= *grenadePrice + kCashReserve) {
        Tap(runtime, hands, "Canvas/MissionMenu/GernadeBuy");
        return;
    }
    std::optional<int> medkits = ShownNumber(runtime, "Canvas/MissionMenu/healthCount");
    std::optional<int> medkitPrice = ShownNumber(runtime, "Canvas/MissionMenu/HealthBuy");
    if (medkits && medkitPrice && *medkits < kWantedMedkits &&
        wallet.gold >= *medkitPrice + kGoldReserve) {
        Tap(runtime, hands, "Canvas/MissionMenu/HealthBuy");
        return;
    }
    Tap(runtime, hands, "Canvas/MissionMenu/Play");
}

void MenuPilot::Tap(Runtime& runtime, BotControls& hands, std::string_view path) {
    std::string why = hands.Tap(path);
    if (!why.empty() && why != lastFailure)
        runtime.log().Line("autoplay: cannot tap " + std::string(path) + ": " + why);
    lastFailure = why;
}
