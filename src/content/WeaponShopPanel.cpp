#include "content/WeaponShopPanel.h"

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

WeaponHolder::Entries& CategoryEntries(WeaponHolder& holder, int category) {
    if (category == 0) return holder.PrimaryWeapon;
    if (category == 1) return holder.SecondaryWeapon;
    return holder.ThirdWeapon;
}

const char* CategoryField(int category) {
    static constexpr const char* kFields[] = {"PrimaryWeapon", "SecondaryWeapon", "ThirdWeapon"};
    return kFields[category];
}

// One entry: the weapon's picture, name, slot and price, and its buy and equip buttons with the
// equipped mark in the same place, of which the entry shows one.
void BuildEntry(SceneObject& category, const ShopWeapon& weapon, WeaponHolder& holder) {
    WeaponHolder::Entries& entries = CategoryEntries(holder, weapon.category);
    SceneObject& entry =
        AddBox(category, IndexedName(CategoryField(weapon.category), entries.size()),
               {{}, {900, 420}}, menu_colors::Dialog);
    entries.push_back(&entry);

    WeaponBuy& buy = entry.AddComponent<WeaponBuy>();
    buy.isSecondaryWeapon = weapon.isSecondaryWeapon;
    buy.WeaponNumber = weapon.weaponNumber;
    buy.price = weapon.price;
    buy.weaponStoreKey = std::string(weapon.weaponStoreKey);

    AddPicture(entry, "Picture", std::string(weapon.sprite), {{0, 70}, {420, 200}});
    AddLabel(entry, "Name", CatalogueWeaponStats(weapon.weaponNumber).name, {{0, 180}, {600, 50}},
             36);
    AddLabel(entry, "Slot", weapon.isSecondaryWeapon ? "Secondary weapon" : "Primary weapon",
             {{0, -60}, {600, 40}}, 24);
    AddLabel(
        entry, "Price",
        weapon.price == 0 ? std::string("Starting weapon") : std::to_string(weapon.price) + " cash",
        {{0, -105}, {600, 40}}, 28);
    Bind(buy, "buyButton", buy.buyButton,
         &AddButton(entry, "buyButton", "Buy", {{0, -165}, {240, 64}}, "WeaponBuy.WeaponBuyBtn",
                    entry)
              .gameObject());
    Bind(buy, "WeaponEquip", buy.WeaponEquip,
         &AddButton(entry, "WeaponEquip", "Equip", {{0, -165}, {240, 64}},
                    "WeaponBuy.WeaponEquipBtn", entry)
              .gameObject());
    buy.WeaponEquip->SetActive(false);
    Bind(buy, "WeaponEquiped", buy.WeaponEquiped,
         &AddBox(entry, "WeaponEquiped", {{0, -165}, {240, 64}}, menu_colors::Accent, false));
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
        AddButton(shop, kTabs[i][0], kTabs[i][1], {{float(i - 1) * 260, 220}, {240, 60}},
                  std::string("WeaponHolder.") + kTabs[i][0], shop);
    }

    for (int i = 0; i < kShopCategories; ++i) {
        SceneObject& category =
            AddBox(shop, IndexedName("Panels", size_t(i)), {{0, -40}, {900, 420}}, Color::Clear());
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
    for (WeaponBuy* entry : shop.GetComponentsInChildren<WeaponBuy>(true))
        Bind(*entry, "cashPanel", entry->cashPanel, &cashPanel);
    SceneObject& notice = AddBox(cashPanel, "Dialog", {{}, {520, 260}}, menu_colors::Dialog);
    AddLabel(notice, "Text", "Not enough cash", {{0, 50}, {480, 80}}, 30);
    AddCloseButton(notice, "OK", {{0, -70}, {180, 64}}, hubManager, cashPanel);
}
