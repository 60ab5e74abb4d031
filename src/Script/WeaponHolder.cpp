/*
 * Shows one shop entry at a time out of the current category. The tab operations go through
 * OpenCategory, which replaces the current list, returns to entry 0 and switches panels, while
 * next and previous only move the index. Both paths end in SelectWeapon, which updates the entries
 * and the two buttons together.
 */
#include "Script/WeaponHolder.h"

#include "Script/PanelRefs.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/ui/Button.h"

void WeaponHolder::RegisterOperations(OperationRegistry& operations) {
    operations.Add("nextPrimary", &WeaponHolder::nextPrimary);
    operations.Add("PreviousPrimary", &WeaponHolder::PreviousPrimary);
    operations.Add("PrimaryWeapon_Btn", &WeaponHolder::PrimaryWeapon_Btn);
    operations.Add("SecondaryWeapon_Btn", &WeaponHolder::SecondaryWeapon_Btn);
    operations.Add("ThirdWeapon_Btn", &WeaponHolder::ThirdWeapon_Btn);
}

void WeaponHolder::Awake() {
    SelectWeapon(0, PrimaryWeapon);
    currentCatagory = PrimaryWeapon;
    for (const Ref<SceneObject>& panel : Panels) SetShown(panel, false);
    if (!Panels.empty()) SetShown(Panels[0], true);
}

void WeaponHolder::SelectWeapon(int num, const Entries& catagory) {
    // In a category of three, entry 2 gives 2 + 1 == 3, so next is disabled. The index itself is
    // not clamped when it moves, so these two flags must be refreshed on every change.
    if (Button* next = nextBtn.get()) next->interactable = num + 1 != int(catagory.size());
    if (Button* previous = previousBtn.get()) previous->interactable = num != 0;
    for (int i = 0; i < int(catagory.size()); ++i) SetShown(catagory[i], i == num);
}

void WeaponHolder::nextPrimary() {
    currentWeapon += 1;
    SelectWeapon(currentWeapon, currentCatagory);
}

void WeaponHolder::PreviousPrimary() {
    currentWeapon -= 1;
    SelectWeapon(currentWeapon, currentCatagory);
}

void WeaponHolder::PrimaryWeapon_Btn() {
    OpenCategory(PrimaryWeapon, 0);
}

void WeaponHolder::SecondaryWeapon_Btn() {
    OpenCategory(SecondaryWeapon, 1);
}

void WeaponHolder::ThirdWeapon_Btn() {
    OpenCategory(ThirdWeapon, 2);
}

void WeaponHolder::OpenCategory(const Entries& category, int panel) {
    // The list is copied, so entries added to the category later are paged through only after its
    // tab is opened again.
    currentCatagory = category;
    currentWeapon = 0;
    SelectWeapon(0, currentCatagory);
    for (const Ref<SceneObject>& p : Panels) SetShown(p, false);
    if (panel < int(Panels.size())) SetShown(Panels[panel], true);
}
