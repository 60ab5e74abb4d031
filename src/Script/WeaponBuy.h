#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class OperationRegistry;
class SceneObject;
struct AudioClip;

// One entry of the weapon shop. Its state is read from the store every time: not owned (buy
// button), owned and not in its slot (equip button), owned and in its slot (equipped mark).
// The slot is "SecondaryWeapon" for a secondary weapon, "PrimaryWeapon" otherwise.
class WeaponBuy : public Component {
public:
    bool isSecondaryWeapon = false;
    // Stored into the slot when equipped.
    int WeaponNumber = 0;
    // In "cash".
    int price = 0;
    // The store key of this weapon's ownership flag (1 = owned).
    std::string weaponStoreKey;
    Ref<SceneObject> buyButton;
    Ref<SceneObject> WeaponEquip;
    Ref<SceneObject> WeaponEquiped;
    Ref<SceneObject> cashPanel;
    // Kept with the entry; the shop plays no sound of its own.
    const AudioClip* clickSound = nullptr;
    const AudioClip* bonusSound = nullptr;
    // The two slots as they were when this entry was last equipped.
    int primaryNum = 0;
    int secondaryNum = 0;

    // "WeaponBuy.WeaponBuyBtn", ".WeaponEquipBtn".
    static void RegisterOperations(OperationRegistry& operations);

    // The entry as the store has it; an entry not owned keeps the look the scene gave it.
    void Start() override;
    // An owned entry whose slot another weapon took shows its equip button again. The equipped
    // mark is only ever shown by Start and by equipping.
    void Update() override;

    // Pays the price and owns the weapon (not yet equipped); short of cash shows cashPanel.
    void WeaponBuyBtn();
    // Puts this weapon into its slot; when the other slot holds it (after a swap), that slot
    // takes what this slot held, so the two never carry the same weapon.
    void WeaponEquipBtn();

    std::string_view slotKey() const;

private:
    bool owned() const;
};
