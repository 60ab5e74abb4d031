/*
 * Builds the weapon shop from the catalogue and wires its components to their widgets.
 * BuildWeaponShopPanel makes the tabs, then one panel per category, and BuildEntry fills each
 * panel with the weapons of that category, taking prices and keys from the catalogue and figures
 * from the kit's stats. Each entry is both listed in the shop's WeaponHolder and given a WeaponBuy
 * of its own. The short-of-cash notice is shared by all entries, so it is bound only after the
 * last of them exists.
 */
#include "content/WeaponShopPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Script/ShopMenu.h"
#include "Script/WeaponBuy.h"
#include "Script/WeaponHolder.h"
#include "content/MainMenuScene.h"
#include "content/MenuWidgets.h"
#include "content/WeaponCatalogue.h"
#include "kit/WeaponStats.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneWiring.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

// These lists follow the shop's category, not the slot a weapon equips into: the shotgun is in
// category 1 and so in SecondaryWeapon, yet its entry reads "Primary weapon".
WeaponHolder::Entries& CategoryEntries(WeaponHolder& holder, int category) {
    if (category == 0) return holder.PrimaryWeapon;
    if (category == 1) return holder.SecondaryWeapon;
    return holder.ThirdWeapon;
}

// The names must stay in step with the lists CategoryEntries picks. A category outside 0 to 2
// would read past the array, whereas CategoryEntries would give it the third list.
const char* CategoryField(int category) {
    static constexpr const char* kFields[] = {"PrimaryWeapon", "SecondaryWeapon", "ThirdWeapon"};
    return kFields[category];
}

// A weapon's figures as the shop compares them: what one shot takes off (all its pellets), shots
// a second, rounds a magazine, metres it reaches.
struct Figure {
    const char* name;
    // Plain function pointers, so the lambdas in the table cannot capture anything.
    float (*of)(const WeaponStats&);
    std::string (*text)(float);
};

std::string Whole(float value) {
    return std::to_string(int(std::lround(value)));
}

// The floors guard against odd stats: a pellet count of 0 still counts as one, and an interval of
// 0 is taken as 0.01, which gives 100 shots a second. A melee weapon gets a magazine of 0, shown
// as "-" beside an empty bar.
constexpr Figure kFigures[] = {
    {"Damage", [](const WeaponStats& w) { return w.damage * float(std::max(w.pellets, 1)); },
     Whole},
    {"Rate", [](const WeaponStats& w) { return 1 / std::max(w.fireInterval, 0.01f); },
     [](float v) { return Whole(v) + "/s"; }},
    {"Magazine", [](const WeaponStats& w) { return w.melee ? 0.0f : float(w.magazineSize); },
     [](float v) { return v > 0 ? Whole(v) : std::string("-"); }},
    {"Range", [](const WeaponStats& w) { return w.range; },
     [](float v) { return Whole(v) + " m"; }},
};

// The most any weapon of the catalogue has of a figure: a full bar.
float MostOf(const Figure& figure) {
    // Starts just above zero so that the division in AddFigures holds even if every weapon has 0
    // of a figure.
    float most = 1e-3f;
    for (const ShopWeapon& weapon : ShopWeapons())
        most = std::max(most, figure.of(CatalogueWeaponStats(weapon.weaponNumber)));
    return most;
}

// The figures beside the picture: a caption, a bar filled against the catalogue's best, the
// number.
void AddFigures(SceneObject& entry, const WeaponStats& stats) {
    float y = 110;
    for (const Figure& figure : kFigures) {
        float value = figure.of(stats);
        AddLabel(entry, std::string(figure.name) + "Caption", figure.name, {{105, y}, {130, 30}},
                 22, TextAlignment::MiddleRight);
        AddPicture(entry, std::string(figure.name) + "Track", "", {{280, y}, {190, 14}},
                   menu_colors::Backdrop);
        // Takes the same rectangle as the track and is added after it, so the unfilled part of the
        // bar leaves the track in view. A weapon with half the catalogue's best fills half of it.
        Image& bar = AddPicture(entry, std::string(figure.name) + "Bar", "", {{280, y}, {190, 14}},
                                menu_colors::Accent);
        bar.type = Image::Type::Filled;
        bar.fillMethod = Image::FillMethod::Horizontal;
        bar.SetFillAmount(value / MostOf(figure));
        AddLabel(entry, figure.name, figure.text(value), {{412, y}, {64, 30}}, 20,
                 TextAlignment::MiddleLeft);
        y -= 50;
    }
}

// One entry: the weapon's picture, name, figures, slot and price, and its buy and equip buttons
// with the equipped mark in the same place, of which the entry shows one.
void BuildEntry(SceneObject& category, const ShopWeapon& weapon, WeaponHolder& holder) {
    WeaponHolder::Entries& entries = CategoryEntries(holder, weapon.category);
    // The list's size is read before the entry joins it, so the first entry is numbered 0 and the
    // number in the name equals the index in the list. Every entry fills the whole category panel,
    // so entries of one category lie on top of each other.
    SceneObject& entry =
        AddBox(category, IndexedName(CategoryField(weapon.category), entries.size()),
               {{}, {900, 420}}, menu_colors::Dialog);
    entries.push_back(&entry);

    WeaponBuy& buy = entry.AddComponent<WeaponBuy>();
    buy.isSecondaryWeapon = weapon.isSecondaryWeapon;
    buy.WeaponNumber = weapon.weaponNumber;
    buy.price = weapon.price;
    buy.weaponStoreKey = std::string(weapon.weaponStoreKey);

    const WeaponStats stats = CatalogueWeaponStats(weapon.weaponNumber);
    AddLabel(entry, "Name", stats.name, {{0, 180}, {600, 50}}, 36);
    // The picture on the left, lit on a plate of its own so the gun's dark steel reads.
    AddBox(entry, "PicturePlate", {{-220, 40}, {420, 210}}, Color::FromRgba(0x5B6B7AFF));
    AddPicture(entry, "Picture", std::string(weapon.sprite), {{-220, 40}, {400, 190}});
    AddFigures(entry, stats);
    AddLabel(entry, "Slot", weapon.isSecondaryWeapon ? "Secondary weapon" : "Primary weapon",
             {{-220, -95}, {400, 36}}, 24);
    AddLabel(
        entry, "Price",
        weapon.price == 0 ? std::string("Starting weapon") : std::to_string(weapon.price) + " cash",
        {{-220, -140}, {400, 40}}, 28);
    // One place for the buy button, the equip button and the equipped mark, so at most one of them
    // may be active. A new entry starts with only the buy button showing.
    constexpr UiPlace kAction{{230, -150}, {240, 64}};
    Bind(buy, "buyButton", buy.buyButton,
         &AddButton(entry, "buyButton", "Buy", kAction, "WeaponBuy.WeaponBuyBtn", entry)
              .gameObject());
    Bind(buy, "WeaponEquip", buy.WeaponEquip,
         &AddButton(entry, "WeaponEquip", "Equip", kAction, "WeaponBuy.WeaponEquipBtn", entry)
              .gameObject());
    buy.WeaponEquip->SetActive(false);
    Bind(buy, "WeaponEquiped", buy.WeaponEquiped,
         &AddBox(entry, "WeaponEquiped", kAction, menu_colors::Accent, false));
    AddLabel(*buy.WeaponEquiped, "Text", "Equipped", {{}, {240, 64}}, 26);
}

}  // namespace

void BuildWeaponShopPanel(MainMenuCanvas& menu) {
    SceneObject& hubManager = menu.MainManager;
    // Below the hub's counters, so the balance stays in sight while shopping.
    SceneObject& shop = AddBox(menu.canvas, "WeaponShop", {{0, 324}, {1280, 648}, {0.5f, 0}},
                               menu_colors::SolidBackdrop, false);
    shop.AddComponent<ShopMenu>();
    WeaponHolder& holder = shop.AddComponent<WeaponHolder>();

    AddLabel(shop, "Title", "Weapon shop", {{0, 290}, {600, 60}}, 40);
    static constexpr const char* kTabs[][2] = {{"PrimaryWeapon_Btn", "Rifles"},
                                               {"SecondaryWeapon_Btn", "Close range"},
                                               {"ThirdWeapon_Btn", "Sidearms"}};
    for (int i = 0; i < kShopCategories; ++i) {
        // One string serves as the button's name and as the WeaponHolder method it calls, so
        // renaming either means renaming both. The tabs stand at x = -260, 0 and 260.
        AddButton(shop, kTabs[i][0], kTabs[i][1], {{float(i - 1) * 260, 220}, {240, 60}},
                  std::string("WeaponHolder.") + kTabs[i][0], shop);
    }

    for (int i = 0; i < kShopCategories; ++i) {
        SceneObject& category =
            AddBox(shop, IndexedName("Panels", size_t(i)), {{0, -40}, {900, 420}}, Color::Clear());
        // Binding at the current size adds the panel at the end, so a panel's index equals its
        // category. The inner loop keeps catalogue order: category 2 takes weapons 3, 6, 7 and 8
        // as its entries 0 to 3.
        Bind(holder, "Panels", holder.Panels, holder.Panels.size(), &category);
        for (const ShopWeapon& weapon : ShopWeapons()) {
            if (weapon.category == i) BuildEntry(category, weapon, holder);
        }
    }

    Bind(holder, "previousBtn", holder.previousBtn,
         &AddButton(shop, "previousBtn", "<", {{-520, -40}, {90, 140}},
                    "WeaponHolder.PreviousPrimary", shop));
    Bind(holder, "nextBtn", holder.nextBtn,
         &AddButton(shop, "nextBtn", ">", {{520, -40}, {90, 140}}, "WeaponHolder.nextPrimary",
                    shop));
    AddCloseButton(shop, "Back", {{110, 50}, {180, 60}, {0, 0}}, hubManager, shop);

    // Built last so that it lies over everything else of the shop.
    SceneObject& cashPanel = AddPanel(shop, "cashPanel", menu_colors::Dim, false);
    // The `true` takes in inactive objects, which matters because the shop itself is built hidden.
    // An entry added after this loop would have no notice to show.
    for (WeaponBuy* entry : shop.GetComponentsInChildren<WeaponBuy>(true))
        Bind(*entry, "cashPanel", entry->cashPanel, &cashPanel);
    SceneObject& notice = AddBox(cashPanel, "Dialog", {{}, {520, 260}}, menu_colors::Dialog);
    AddLabel(notice, "Text", "Not enough cash", {{0, 50}, {480, 80}}, 30);
    AddCloseButton(notice, "OK", {{0, -70}, {180, 64}}, hubManager, cashPanel);
}
