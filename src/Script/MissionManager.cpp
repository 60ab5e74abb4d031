/*
 * Prepares the chosen mission, sells grenades and medkits, and starts play. MissionPanelStart
 * settles the kill target, and Play charges energy and leads to the loading panel through
 * EnergyAnimation. A purchase passes through the store key "ItemBuy": GernadeBuy or HealthBuy
 * checks the balance and writes 1 or 2, Confirm exchanges money for the item and resets the key to
 * 0, and Collect plays the celebration. Update redraws the weapon pictures and stock from the
 * store, so the handlers need not.
 */
#include "Script/MissionManager.h"

#include "Script/LevelManager.h"
#include "Script/LoadoutSwap.h"
#include "Script/MenuSound.h"
#include "Script/MissionRules.h"
#include "Script/PanelRefs.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace currency = keys::currency;
namespace mission = keys::mission;
namespace loadout = keys::loadout;

namespace {
// The start animation plays this long before the loading panel; the collect dialog of a bought
// item stays up this long.
constexpr float kStartAnimationSeconds = 1;
constexpr float kCollectSeconds = 1.2f;
}  // namespace

void MissionManager::RegisterOperations(OperationRegistry& operations) {
    operations.Add("MissionPanelStart", &MissionManager::MissionPanelStart);
    operations.Add("mainChange", &MissionManager::mainChange);
    operations.Add("Play", &MissionManager::Play);
    operations.Add("OnBack", &MissionManager::OnBack);
    operations.Add("GernadeBuy", &MissionManager::GernadeBuy);
    operations.Add("HealthBuy", &MissionManager::HealthBuy);
    operations.Add("Confirm", &MissionManager::Confirm);
    operations.Add("Collect", &MissionManager::Collect);
}

// A target of 0 or less gives an empty label rather than a number.
std::string MissionManager::FixedKillTarget(int mission) {
    int target = FixedMissionKillTarget(mission);
    return target > 0 ? std::to_string(target) : "";
}

void MissionManager::Start() {
    MissionPanelStart();
    Camera = runtime().FindWithTag(Tags::MainCamera);
    ShowStock();
    levelNumber = store().GetInt(mission::LevelCount);
    SetLabel(missionNumber, std::to_string(levelNumber));
    // The flag is cleared as it is read, so one win moves the list's page once.
    if (store().GetInt(mission::InGame1) == 1) {
        store().SetInt(mission::InGame1, 0);
        // Back from a win: the level list opens on the page that holds this mission.
        const int page = LevelManager::kButtonsPerPage;
        // Subtracting 1 makes the mission a zero-based index, and the integer division rounds it
        // down to the first index of its page. With 10 buttons to a page, mission 10 would give 0
        // and mission 11 would give 10; without the subtraction, mission 10 would land on the
        // second page.
        store().SetInt(mission::Templevel, (SaturatingAdd(levelNumber, -1) / page) * page);
    }
    // EnergyAnimation and ParticleWait count scaled time, so a clock left at 0 would keep them
    // from finishing.
    runtime().time.timeScale = 1;
}

void MissionManager::MissionPanelStart() {
    levelNumber = store().GetInt(mission::LevelCount);
    const int n = levelNumber;
    if (TutorialHintHidden(n, store().GetInt(keys::tutorial::levelT(n)))) SetShown(Tutorial, false);
    if (n >= 1 && n <= 10) SetLabel(EnemiesToKill, FixedKillTarget(n));
    // Missions from 11 on draw a new group each time this runs, so reopening the panel can change
    // the target. A number below 1 matches neither case and leaves the label as it was.
    if (n >= 11) {
        random = NextTotalMissionBound(n);
        // The field `random` hides the inherited function of the same name, hence the qualified
        // call.
        totalEnemies = Component::random().Range(0, random);
        // The mission scene plays the group this draw names, so the target shown is the one played.
        store().SetInt(mission::TotalMission, totalEnemies);
        // The label is the group number plus 4: group 0 shows 4, group 3 shows 7. The stored
        // number stays without the 4.
        SetLabel(EnemiesToKill, std::to_string(totalEnemies + 4));
    }
}

void MissionManager::Update() {
    const int primary = store().GetInt(loadout::PrimaryWeapon);
    const int secondary = store().GetInt(loadout::SecondaryWeapon);
    // Picture i stands for weapon i + 1, so weapon 1 shows picture 0. A stored number with no
    // picture hides the whole row.
    for (int i = 0; i < kWeaponPictures; ++i) {
        SetShown(primaryWeapon[i], primary == i + 1);
        SetShown(secondaryWeapon[i], secondary == i + 1);
    }
    ShowStock();
}

void MissionManager::mainChange() {
    Sound(clickSound);
    SwapLoadout(store(), primaryNumber, secondaryNumber);
}

void MissionManager::Play() {
    // `click` is 1 while the start animation runs, so a second press cannot charge the energy
    // twice.
    if (click != 0) return;
    Sound(StartSound);
    if (store().GetInt(currency::energy) < kStartCost) {
        SetShown(energyBuy, true);
        return;
    }
    // Set after the energy test, so a refused start leaves the button usable once the player has
    // bought energy.
    click = 1;
    store().SetInt(mission::InGame1, 0);
    StartRoutine(EnergyAnimation());
}

void MissionManager::OnBack() {
    Sound(clickSound);
    SetShown(levelMenu, true);
    if (LevelManager* list = levelControl.get()) list->Start();
}

void MissionManager::GernadeBuy() {
    Sound(clickSound);
    if (store().GetInt(currency::cash) < kGrenadePrice) {
        SetShown(cashBuy, true);
        return;
    }
    // Records the choice for Confirm; no cash has been taken yet. HealthBuy does the same with 2
    // and gold.
    store().SetInt(currency::ItemBuy, 1);
    SetShown(ConfirmPanel, true);
}

void MissionManager::HealthBuy() {
    Sound(clickSound);
    if (store().GetInt(currency::gold) < kMedkitPrice) {
        SetShown(goldBuy, true);
        return;
    }
    store().SetInt(currency::ItemBuy, 2);
    SetShown(ConfirmPanel, true);
}

// The item is received in the same step as it is paid for: left to the collect dialog, a
// purchase was lost when the game closed with the dialog open, and the next purchase's "ItemBuy"
// overwrote it. Collect still hands over anything a save from before holds pending.
void MissionManager::Confirm() {
    Sound(clickSound);
    // With neither 1 nor 2 pending, nothing is charged and the question just closes.
    const int item = store().GetInt(currency::ItemBuy);
    if (item == 1) {
        store().SetInt(currency::cash,
                       SaturatingAdd(store().GetInt(currency::cash), -kGrenadePrice));
        store().SetInt(currency::gernade, SaturatingAdd(store().GetInt(currency::gernade), 1));
        // Clearing the key keeps Collect from handing over a second grenade and a repeated Confirm
        // from charging again.
        store().SetInt(currency::ItemBuy, 0);
        SetShown(collectPanel, true);
        SetShown(GrenadeCollect, true);
        SetShown(HealthCollect, false);
    } else if (item == 2) {
        store().SetInt(currency::gold,
                       SaturatingAdd(store().GetInt(currency::gold), -kMedkitPrice));
        store().SetInt(currency::health, SaturatingAdd(store().GetInt(currency::health), 1));
        store().SetInt(currency::ItemBuy, 0);
        SetShown(collectPanel, true);
        SetShown(HealthCollect, true);
        SetShown(GrenadeCollect, false);
    }
    SetShown(ConfirmPanel, false);
}

void MissionManager::Collect() {
    Sound(bonusSound);
    SetShown(particle, true);
    // After a normal Confirm this reads 0, so neither branch runs and the stock stays as it is.
    const int item = store().GetInt(currency::ItemBuy);
    if (item == 1) {
        store().SetInt(currency::gernade, SaturatingAdd(store().GetInt(currency::gernade), 1));
        store().SetInt(currency::ItemBuy, 0);
    } else if (item == 2) {
        store().SetInt(currency::ItemBuy, 0);
        store().SetInt(currency::health, SaturatingAdd(store().GetInt(currency::health), 1));
    }
    SetShown(ConfirmPanel, false);
    StartRoutine(ParticleWait());
}

TimedRoutine MissionManager::EnergyAnimation() {
    SetShown(MissionStartAnimation, true);
    // Taken before the wait, so the counter drops as the animation begins.
    store().SetInt(currency::energy, SaturatingAdd(store().GetInt(currency::energy), -kStartCost));
    co_await WaitForSeconds{kStartAnimationSeconds};
    SetShown(MissionStartAnimation, false);
    SetShown(loadingPanel, true);
    // Released once the loading panel is up, which ends the lock set in Play.
    click = 0;
}

// Hides the particles and the dialog together; the item is already in the stock.
TimedRoutine MissionManager::ParticleWait() {
    co_await WaitForSeconds{kCollectSeconds};
    SetShown(particle, false);
    SetShown(collectPanel, false);
}

// Until Start has found the camera, sounds are skipped without an error.
void MissionManager::Sound(const AudioClip* clip) {
    PlayOnCamera(Camera.get(), clip);
}

void MissionManager::ShowStock() {
    SetLabel(grenadeCount, std::to_string(store().GetInt(currency::gernade)));
    SetLabel(healthCount, std::to_string(store().GetInt(currency::health)));
}
