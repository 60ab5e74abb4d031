/*
 * Runs the hub from values in the save store: button handlers change balances, weapon numbers or
 * panels, and Update redraws the counters from the store, so no handler refreshes a label itself.
 * An energy purchase goes through goldEnergy, which checks the gold, OnPerYes, which exchanges
 * gold for energy, and OnCollect, which closes the dialogs. The welcome reward is paid in
 * OnCollectOneTime. Both rewards leave their closing to a timed routine, after the balances are
 * already stored.
 */
#include "Script/MainMenuManager.h"

#include "Script/LoadoutSwap.h"
#include "Script/MenuSound.h"
#include "Script/PanelRefs.h"
#include "Script/StoreLinks.h"
#include "platform/app/AppServices.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

// Marks a one-time step as finished. Any other stored value counts as still to do.
constexpr int kDone = -1;
// How long the first-start reward and the energy reward stay up after their collect.
constexpr float kStartRewardSeconds = 1.5f;
constexpr float kEnergyRewardSeconds = 0.3f;

}  // namespace

void MainMenuManager::RegisterOperations(OperationRegistry& operations) {
    operations.Add("OnCollectOneTime", &MainMenuManager::OnCollectOneTime);
    operations.Add("Play", &MainMenuManager::Play);
    operations.Add("OpenPanel", &MainMenuManager::OpenPanel);
    operations.Add("closePanel", &MainMenuManager::closePanel);
    operations.Add("mainChange", &MainMenuManager::mainChange);
    operations.Add("goldEnergy", &MainMenuManager::goldEnergy);
    operations.Add("OnPerYes", &MainMenuManager::OnPerYes);
    operations.Add("OnPerNo", &MainMenuManager::OnPerNo);
    operations.Add("OnCollect", &MainMenuManager::OnCollect);
    operations.Add("MoreGames", &MainMenuManager::MoreGames);
    operations.Add("PrivacyPolicy", &MainMenuManager::PrivacyPolicy);
    operations.Add("RateUs", &MainMenuManager::RateUs);
    operations.Add("QuitYes", &MainMenuManager::QuitYes);
    operations.Add("unlimitedEverything", &MainMenuManager::unlimitedEverything);
}

void MainMenuManager::Start() {
    SaveStore& saved = store();
    // The panel is shown here but the marker is written in OnCollectOneTime, so a player who
    // leaves without collecting is offered the reward again at the next start.
    if (saved.GetInt(keys::menu::startReward) != kDone) {
        saved.SetInt(keys::menu::day1, 1);
        SetShown(startReward, true);
    }
    camera = runtime().FindWithTag(Tags::MainCamera);
    ShowCounters();
    // The defaults sit behind three markers, "spinC", "pri" and "sec", so each group is written
    // once on its own. Without the markers every return to the menu would undo the player's
    // settings and weapon choice and hand out another spin.
    if (saved.GetInt(keys::menu::spinC) != kDone) {
        saved.SetInt(keys::menu::spin, 1);
        saved.SetInt(keys::mission::level, 1);
        saved.SetInt(keys::settings::Sound, 1);
        saved.SetInt(keys::settings::Music, 1);
        saved.SetInt(keys::settings::FireMode, 0);
        saved.SetInt(keys::menu::spinC, kDone);
    }
    // The weapon number and its ownership flag are written together, so the equipped weapon is
    // also an owned one. The secondary slot below follows the same pattern with weapon 3.
    if (saved.GetInt(keys::menu::pri) != kDone) {
        saved.SetInt(keys::menu::level1, 0);
        saved.SetInt(keys::loadout::PrimaryWeapon, 1);
        saved.SetInt(keys::loadout::rifle1, 1);
        saved.SetInt(keys::menu::pri, kDone);
    }
    if (saved.GetInt(keys::menu::sec) != kDone) {
        saved.SetInt(keys::loadout::SecondaryWeapon, 3);
        saved.SetInt(keys::loadout::sniper1, 1);
        saved.SetInt(keys::menu::sec, kDone);
    }
}

void MainMenuManager::Update() {
    ShowCounters();
}

void MainMenuManager::OnCollectOneTime() {
    PlayOnCamera(camera.get(), bonusSound);
    SetShown(particless, true);
    SaveStore& saved = store();
    saved.SetInt(keys::menu::startReward, kDone);
    saved.SetInt(keys::currency::cash, welcomeCash);
    saved.SetInt(keys::currency::gold, welcomeGold);
    saved.SetInt(keys::currency::gernade, welcomeGernade);
    saved.SetInt(keys::currency::health, welcomeHealth);
    saved.SetInt(keys::currency::energy, welcomeEnergy);
    // The amounts are in the store by now, so the routine has only the panel and particles left to
    // hide, and the counters change while the panel is still up.
    StartRoutine(fristTimeWait());
}

void MainMenuManager::Play() {
    PlayOnCamera(camera.get(), buttonClick);
    SetShown(MainMenu, false);
    SetShown(LevelPanel, true);
}

void MainMenuManager::OpenPanel(SceneObject* Panel) {
    PlayOnCamera(camera.get(), buttonClick);
    // A control with no panel assigned still clicks but changes nothing.
    if (Panel) Panel->SetActive(true);
}

void MainMenuManager::closePanel(SceneObject* Panel) {
    PlayOnCamera(camera.get(), buttonClick);
    if (Panel) Panel->SetActive(false);
}

void MainMenuManager::mainChange() {
    PlayOnCamera(camera.get(), buttonClick);
    // The scratch numbers are fields rather than locals because SwapLoadout may leave one
    // unchanged and then store what it held from an earlier swap.
    SwapLoadout(store(), primaryNumber, secondaryNumber);
}

void MainMenuManager::goldEnergy() {
    PlayOnCamera(camera.get(), buttonClick);
    // For whole numbers this is the same as gold >= energyPrice: 15 gold passes, 14 does not.
    // Nothing is paid here; OnPerYes takes the gold.
    bool canPay = store().GetInt(keys::currency::gold) > energyPrice - 1;
    SetShown(canPay ? permissionPanel : buyGold, true);
}

// The balance is not tested again here, so this relies on goldEnergy having checked it before
// showing the question.
void MainMenuManager::OnPerYes() {
    PlayOnCamera(camera.get(), buttonClick);
    SaveStore& saved = store();
    // The energy comes with the payment: a game closed at the collect dialog must not have
    // taken the gold for nothing.
    saved.SetInt(keys::currency::gold,
                 SaturatingAdd(saved.GetInt(keys::currency::gold), -energyPrice));
    // With 20 gold and 100 energy stored, the purchase leaves 5 and 150. An energy balance near
    // the int limit stops there instead of wrapping to a negative number.
    saved.SetInt(keys::currency::energy,
                 SaturatingAdd(saved.GetInt(keys::currency::energy), energyPerPurchase));
    SetShown(permissionPanel, false);
    SetShown(collectEnergy, true);
}

void MainMenuManager::OnPerNo() {
    PlayOnCamera(camera.get(), buttonClick);
    SetShown(permissionPanel, false);
}

void MainMenuManager::OnCollect() {
    PlayOnCamera(camera.get(), bonusSound);
    SetShown(particleGold, true);
    StartRoutine(waitForEnergy());
}

void MainMenuManager::MoreGames() {
    PlayOnCamera(camera.get(), buttonClick);
    OpenLink("MoreGames", StoreLinks::Of(runtime()).moreGames);
}

void MainMenuManager::PrivacyPolicy() {
    PlayOnCamera(camera.get(), buttonClick);
    OpenLink("PrivacyPolicy", StoreLinks::Of(runtime()).privacyPolicy);
}

void MainMenuManager::RateUs() {
    PlayOnCamera(camera.get(), buttonClick);
    OpenLink("RateUs", StoreLinks::Of(runtime()).rateUs);
}

void MainMenuManager::QuitYes() {
    PlayOnCamera(camera.get(), buttonClick);
    // The application service is optional; without it the runtime is asked to quit directly.
    if (auto* app = runtime().GetService<AppServices>()) {
        app->Quit();
    } else {
        runtime().Quit();
    }
}

// Replaces the balances instead of adding to them, so a second call changes nothing and a larger
// balance would drop to these amounts.
void MainMenuManager::unlimitedEverything() {
    SaveStore& saved = store();
    saved.SetInt(keys::currency::cash, 200000);
    saved.SetInt(keys::currency::gold, 200000);
    saved.SetInt(keys::currency::gernade, 500);
    saved.SetInt(keys::currency::health, 1000);
    saved.SetInt(keys::currency::energy, 8000);
}

// `which` is used only to name the link in the log line. An empty address is logged and ends the
// call before the service is looked up.
void MainMenuManager::OpenLink(const char* which, const std::string& address) {
    if (address.empty()) {
        log().Line(std::string("MainMenuManager: no address is set for ") + which +
                   "; nothing opened");
        return;
    }
    // A refused or failed link is logged by OpenURL; the hub has nothing more to show.
    if (auto* app = runtime().GetService<AppServices>()) (void)app->OpenURL(address);
}

void MainMenuManager::ShowCounters() {
    SaveStore& saved = store();
    SetLabel(cashCount, std::to_string(saved.GetInt(keys::currency::cash)));
    SetLabel(goldCount, std::to_string(saved.GetInt(keys::currency::gold)));
    SetLabel(energyCount, std::to_string(saved.GetInt(keys::currency::energy)));
}

// The wait runs on the scaled clock, so the panel stays up for longer if the clock is slowed or
// stopped.
TimedRoutine MainMenuManager::fristTimeWait() {
    co_await WaitForSeconds(kStartRewardSeconds);
    SetShown(particless, false);
    SetShown(startReward, false);
}

// Closes the energy shop panel along with the collect dialog, which returns the player to the hub.
TimedRoutine MainMenuManager::waitForEnergy() {
    co_await WaitForSeconds(kEnergyRewardSeconds);
    SetShown(energyPanel, false);
    SetShown(particleGold, false);
    SetShown(collectEnergy, false);
}
