/*
 * Draws one page of mission buttons from the saved progress and turns a press into the chosen
 * mission. Initial and the paging operations set the page start, then redraw labels and locks from
 * it. ShowLocks also notes the last unlocked button, which ShowGlow relies on, so Initial calls
 * them in that order. Paging changes only members; SelectLevel is the one place here that writes
 * to the store.
 */
#include "Script/LevelManager.h"

#include <string>

#include "Script/MenuSound.h"
#include "Script/MissionManager.h"
#include "Script/PanelRefs.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace mission = keys::mission;

void LevelManager::RegisterOperations(OperationRegistry& operations) {
    operations.Add("Initial", &LevelManager::Initial);
    operations.Add("back_btn", &LevelManager::back_btn);
    operations.Add("Left", &LevelManager::Left);
    operations.Add("Right", &LevelManager::Right);
    operations.Add("SelectLevel", &LevelManager::SelectLevel);
}

void LevelManager::Start() {
    unlock = store().GetInt(mission::level);
    Templevel = store().GetInt(mission::Templevel);
    FindCamera();
    Initial();
}

void LevelManager::Initial() {
    Templevel = store().GetInt(mission::Templevel);
    if (Templevel == 0) SetShown(LeftButton, false);
    ShowLabels();
    ShowLocks();
    ShowGlow();
    FindCamera();
}

void LevelManager::back_btn() {
    Click();
    Initial();
    SetShown(levelMain, false);
    SetShown(MainMenu, true);
}

void LevelManager::Left() {
    Click();
    const int before = Templevel;
    Templevel = SaturatingAdd(Templevel, -kButtonsPerPage);
    // Leaving the page that starts at 15 lands on the first page, so the button goes; from 30 the
    // list moves to 15 and the button stays.
    SetShown(LeftButton, before != kButtonsPerPage);
    ShowLabels();
    ShowLocks();
}

void LevelManager::Right() {
    Click();
    Templevel = SaturatingAdd(Templevel, kButtonsPerPage);
    SetShown(LeftButton, true);
    unlock = store().GetInt(mission::level);
    ShowLabels();
    ShowLocks();
}

void LevelManager::SelectLevel(int LevelNumber) {
    Click();
    // The third button on the page that starts at 15 is mission 18.
    const int chosen = SaturatingAdd(LevelNumber, Templevel);
    // Checked against the store and not the copy in `unlock`, which may be older.
    if (store().GetInt(mission::level) < chosen) return;
    // Stored before the panel's Start runs, so a read of LevelCount there gets the new choice.
    store().SetInt(mission::LevelCount, chosen);
    if (MissionManager* panel = Mission.get()) panel->Start();
    SetShown(MissionMenu, true);
}

void LevelManager::FindCamera() {
    Camera = runtime().FindWithTag(Tags::MainCamera);
}

void LevelManager::ShowLabels() {
    for (int i = 0; i < kButtonsPerPage; ++i)
        SetLabel(text[i], std::to_string(SaturatingAdd(Templevel, i + 1)));
}

void LevelManager::ShowLocks() {
    for (int i = 0; i < kButtonsPerPage; ++i) {
        const bool locked = unlock < SaturatingAdd(Templevel, i + 1);
        SetShown(locks[i], locked);
        // With Templevel 15 and unlock 17, buttons 0 and 1 are open and this ends at 1. A fully
        // locked page leaves the earlier value.
        if (!locked) lvlGlower = i;
    }
}

// Glows are only ever switched on: the last unlocked button of the page lights up, and a glow
// lit on an earlier visit stays lit.
void LevelManager::ShowGlow() {
    const int last = kButtonsPerPage - 1;
    if (unlock >= SaturatingAdd(Templevel, last + 1)) {
        lvlGlower = last;
        SetShown(LevelGlow[last], true);
    } else if (lvlGlower != -1) {
        // The test against -1 keeps the index inside the array when no unlocked button has been
        // found yet.
        SetShown(LevelGlow[lvlGlower], true);
    }
}

void LevelManager::Click() {
    PlayOnCamera(Camera.get(), clickSound);
}
