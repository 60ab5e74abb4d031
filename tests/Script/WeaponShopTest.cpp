/*
 * Tests the weapon shop from buying to choosing a model: entries that sell and equip weapons, the
 * browser that pages through them and the component that shows the selected rifle. The save store
 * is the shared state, holding cash, ownership flags and the weapon number in each slot. A button
 * press writes to the store and updates its own entry at once, while other entries catch up on
 * their next frame. That is why some checks come directly after a press and others after a further
 * frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "Script/LoadoutSwap.h"
#include "Script/WeaponBuy.h"
#include "Script/WeaponHolder.h"
#include "Script/WeaponSelection.h"
#include "platform/ui/Button.h"
#include "state/SaveKeys.h"
#include "support/TestRuntime.h"

namespace {

namespace loadout = keys::loadout;

// Holds plain pointers to objects owned by the runtime, so an Entry must not be used after its
// runtime is gone.
struct Entry {
    WeaponBuy* buy;
    SceneObject* buyButton;
    SceneObject* equip;
    SceneObject* equipped;

    // Which of the three the entry shows.
    std::string State() const {
        // The words are joined in a fixed order, and "buy " and "equip " keep their trailing
        // space. Two parts showing together would read "equip equipped", so comparing the whole
        // string also catches an overlap.
        std::string shown;
        if (buyButton->activeSelf()) shown += "buy ";
        if (equip->activeSelf()) shown += "equip ";
        if (equipped->activeSelf()) shown += "equipped";
        return shown;
    }
};

// An entry as the shop builds it: buy button shown, equip button and mark hidden.
Entry AddEntry(Runtime& runtime, SceneObject& cashPanel, int number, bool secondary, int price,
               std::string key) {
    SceneObject& object = runtime.CreateObject("Entry" + std::to_string(number));
    Entry e{&object.AddComponent<WeaponBuy>(),
            &runtime.CreateObject("buyButton", &object.transform()),
            &runtime.CreateObject("WeaponEquip", &object.transform()),
            &runtime.CreateObject("WeaponEquiped", &object.transform())};
    e.equip->SetActive(false);
    e.equipped->SetActive(false);
    // The fields are filled after AddComponent, so callers must run a frame before they read
    // State(); only then does the entry reflect the store.
    e.buy->WeaponNumber = number;
    e.buy->isSecondaryWeapon = secondary;
    e.buy->price = price;
    e.buy->weaponStoreKey = std::move(key);
    e.buy->buyButton = e.buyButton;
    e.buy->WeaponEquip = e.equip;
    e.buy->WeaponEquiped = e.equipped;
    e.buy->cashPanel = &cashPanel;
    return e;
}

// One runtime with its own store per shop, so a loop can build a new one for each case. The cash
// panel starts hidden, which makes its appearance the sign of a refused purchase.
struct Shop {
    TestRuntime rt;
    SceneObject* cashPanel;

    Shop() {
        cashPanel = &rt->CreateObject("cashPanel");
        cashPanel->SetActive(false);
    }
    int Get(std::string_view key) { return rt.store->GetInt(key); }
};

TEST(WeaponBuy, BuyingAtThePriceOwnsTheWeaponWithoutEquippingIt) {
    // One below the price, exactly the price and above it: 999 is refused and stays 999, 1000
    // leaves 0, and 1500 leaves 500.
    for (int cash : {999, 1000, 1500}) {
        SCOPED_TRACE("cash " + std::to_string(cash));
        Shop shop;
        shop.rt.store->SetInt("cash", cash);
        Entry e = AddEntry(*shop.rt, *shop.cashPanel, 5, false, 1000, "smg1");
        shop.rt.Frames(1);
        ASSERT_EQ(e.State(), "buy ");

        e.buy->WeaponBuyBtn();
        const bool affordable = cash >= 1000;
        EXPECT_EQ(shop.cashPanel->activeSelf(), !affordable);
        EXPECT_EQ(shop.Get("cash"), affordable ? cash - 1000 : cash);
        EXPECT_EQ(shop.Get("smg1"), affordable ? 1 : 0);
        EXPECT_EQ(e.State(), affordable ? "equip " : "buy ");
        // The entry may refresh itself from the store in a frame; this makes sure that such a
        // refresh agrees with what the press showed.
        shop.rt.Frames(1);
        EXPECT_EQ(e.State(), affordable ? "equip " : "buy ") << "and it stays so";
    }
}

TEST(WeaponBuy, EquippingASecondPrimaryGivesTheFirstItsEquipButtonBack) {
    Shop shop;
    shop.rt.store->SetInt("rifle1", 1);
    shop.rt.store->SetInt("rifle2", 1);
    // Both rifles are owned and weapon 1 is in the primary slot, so the entries start as
    // "equipped" and "equip " and no purchase is involved.
    shop.rt.store->SetInt(loadout::PrimaryWeapon, 1);
    Entry m4 = AddEntry(*shop.rt, *shop.cashPanel, 1, false, 0, "rifle1");
    Entry ak = AddEntry(*shop.rt, *shop.cashPanel, 2, false, 2000, "rifle2");
    shop.rt.Frames(1);
    ASSERT_EQ(m4.State(), "equipped");
    ASSERT_EQ(ak.State(), "equip ");

    ak.buy->WeaponEquipBtn();
    EXPECT_EQ(shop.Get(loadout::PrimaryWeapon), 2);
    EXPECT_EQ(ak.State(), "equipped");
    // The first entry was not pressed and learns of the change from the store, so its state is
    // checked only after this frame.
    shop.rt.Frames(1);
    EXPECT_EQ(m4.State(), "equip ");
    EXPECT_EQ(ak.State(), "equipped");
}

// After a swap each weapon sits in the other's slot; equipping one back into its own slot
// trades the two back instead of carrying the same gun twice. Equipping a weapon not in the
// other slot replaces only its own slot.
TEST(WeaponBuy, EquippingAWeaponFromTheOtherSlotSwapsTheSlots) {
    // The last two fields are the slot contents expected after the press.
    struct Case {
        const char* what;
        int number;
        bool secondary;
        const char* ownershipKey;
        int primary, secondaryAfter;
    };
    const Case cases[] = {
        {"the M4 back into the primary slot", 1, false, "rifle1", 1, 3},
        {"the sniper back into the secondary slot", 3, true, "sniper1", 1, 3},
        {"the AK, in neither slot, into the primary slot", 2, false, "rifle2", 2, 1},
    };
    for (const Case& c : cases) {
        Shop shop;
        shop.rt.store->SetInt(c.ownershipKey, 1);
        shop.rt.store->SetInt(loadout::PrimaryWeapon, 1);
        shop.rt.store->SetInt(loadout::SecondaryWeapon, 3);
        int scratchPrimary = 0, scratchSecondary = 0;
        // Turns the slots from 1 and 3 into 3 and 1. The two scratch variables are needed for the
        // call, but the test reads its results from the store.
        SwapLoadout(*shop.rt.store, scratchPrimary, scratchSecondary);
        Entry entry = AddEntry(*shop.rt, *shop.cashPanel, c.number, c.secondary, 0, c.ownershipKey);
        shop.rt.Frames(1);
        EXPECT_EQ(entry.State(), "equip ") << c.what;

        // With the slots at 3 and 1, weapon 1 is sent to the primary slot. It sits in the
        // secondary one, so the 3 moves there and the result is 1 and 3. Weapon 2 is in neither
        // slot, so it just replaces the 3 and gives 2 and 1.
        entry.buy->WeaponEquipBtn();
        EXPECT_EQ(shop.Get(loadout::PrimaryWeapon), c.primary) << c.what;
        EXPECT_EQ(shop.Get(loadout::SecondaryWeapon), c.secondaryAfter) << c.what;
        // The entry's own numbers still hold the slots as they were before the press, 3 and 1,
        // even though the store has changed.
        EXPECT_EQ(entry.buy->primaryNum, 3) << c.what;
        EXPECT_EQ(entry.buy->secondaryNum, 1) << c.what;
    }
}

TEST(WeaponHolder, NextAndPreviousCanOnlyBePressedWithinTheCategory) {
    TestRuntime rt;
    SceneObject& shop = rt->CreateObject("WeaponShop");
    // Kept inactive until the buttons and lists are filled, because activation selects the first
    // panel and weapon. No frame is run in this test: the state must be right as soon as SetActive
    // or a button method returns.
    shop.SetActive(false);
    WeaponHolder& holder = shop.AddComponent<WeaponHolder>();
    Button& next = rt->CreateObject("nextBtn").AddComponent<Button>();
    Button& previous = rt->CreateObject("previousBtn").AddComponent<Button>();
    holder.nextBtn = &next;
    holder.previousBtn = &previous;
    for (int panel = 0; panel < 3; ++panel) holder.Panels.push_back(&rt->CreateObject("Panels"));
    for (int i = 0; i < 3; ++i) holder.PrimaryWeapon.push_back(&rt->CreateObject("PrimaryWeapon"));
    holder.SecondaryWeapon.push_back(&rt->CreateObject("SecondaryWeapon"));
    // Writes one digit per entry, 1 for active, so "001" means that just the third is shown.
    auto shown = [](const WeaponHolder::Entries& entries) {
        std::string s;
        for (const auto& e : entries) s += e->activeSelf() ? '1' : '0';
        return s;
    };

    shop.SetActive(true);
    EXPECT_EQ(shown(holder.Panels), "100");
    EXPECT_EQ(shown(holder.PrimaryWeapon), "100");
    EXPECT_TRUE(next.interactable);
    EXPECT_FALSE(previous.interactable);

    // Moves to the middle of three, the one position here from which both directions are open.
    holder.nextPrimary();
    EXPECT_TRUE(next.interactable);
    EXPECT_TRUE(previous.interactable);
    holder.nextPrimary();
    EXPECT_EQ(shown(holder.PrimaryWeapon), "001");
    EXPECT_FALSE(next.interactable);
    EXPECT_TRUE(previous.interactable);

    // The primary index stood at 2, which would be outside a list of one. Changing the category
    // has to reset it to 0 and work out both buttons again.
    holder.SecondaryWeapon_Btn();
    EXPECT_EQ(shown(holder.Panels), "010");
    EXPECT_EQ(holder.currentWeapon, 0);
    EXPECT_EQ(shown(holder.SecondaryWeapon), "1");
    EXPECT_FALSE(next.interactable) << "a category of one";
    EXPECT_FALSE(previous.interactable);
}

TEST(WeaponSelection, OnlyRifleValuesOneTwoSixAndSevenPickAModel) {
    struct Case {
        int rifle;
        const char* shown;
    };
    // A recognised value leaves one model active. The other values leave the models as they were
    // set up, which is the pattern 1010.
    const Case cases[] = {{1, "1000"}, {2, "0100"}, {6, "0010"}, {7, "0001"},
                          {0, "1010"}, {3, "1010"}, {4, "1010"}, {5, "1010"}};
    for (const Case& c : cases) {
        TestRuntime rt;
        WeaponSelection& selection =
            rt->CreateObject("WeaponSelection").AddComponent<WeaponSelection>();
        for (int i = 0; i < 4; ++i) {
            SceneObject& model = rt->CreateObject("weapons");
            // Activating the even models gives 1010, a pattern no valid choice produces, so "left
            // alone" can be told apart from "picked one".
            model.SetActive(i % 2 == 0);
            selection.weapons[i] = &model;
        }
        rt.store->SetInt(loadout::Rifle, c.rifle);
        rt.Frames(1);
        std::string s;
        for (const auto& model : selection.weapons) s += model->activeSelf() ? '1' : '0';
        EXPECT_EQ(s, c.shown) << "Rifle " << c.rifle;
    }
}

}  // namespace
