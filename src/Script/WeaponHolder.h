#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Button;
class OperationRegistry;
class SceneObject;

// Pages through the weapon shop: three categories, each with its own panel and its entries
// shown one at a time with next and previous buttons. The buttons' interactable state is what
// keeps the shown entry inside the category.
class WeaponHolder : public Component {
public:
    using Entries = std::vector<Ref<SceneObject>>;

    Ref<Button> nextBtn;
    Ref<Button> previousBtn;
    // One panel per category, 0–2.
    Entries Panels;
    // The entry shown in the current category.
    int currentWeapon = 0;
    Entries currentCatagory;
    // The entries of categories 0, 1 and 2.
    Entries PrimaryWeapon;
    Entries SecondaryWeapon;
    Entries ThirdWeapon;

    // "WeaponHolder.nextPrimary", ".PreviousPrimary", ".PrimaryWeapon_Btn",
    // ".SecondaryWeapon_Btn", ".ThirdWeapon_Btn".
    static void RegisterOperations(OperationRegistry& operations);

    // Opens on the first entry of category 0, before the shop's first frame.
    void Awake() override;

    // Shows entry `num` of `catagory` alone and sets which of next and previous can be pressed.
    void SelectWeapon(int num, const Entries& catagory);
    // Next and previous entry of the current category, whatever the category.
    void nextPrimary();
    void PreviousPrimary();
    // The category tabs: open on the category's first entry.
    void PrimaryWeapon_Btn();
    void SecondaryWeapon_Btn();
    void ThirdWeapon_Btn();

private:
    void OpenCategory(const Entries& category, int panel);
};
