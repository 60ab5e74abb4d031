/*
 * Picks one of three promotion panels and handles its closing. Start records whether the device is
 * online, ShowTorvelAd depends on that record, and OnLink or OnCross later hides the panel. One
 * index links a panel in staticAds to its app in adLink, so both arrays must keep the same order.
 */
#include "Script/Ads/AdsManager.h"

#include "Script/PanelRefs.h"
#include "platform/app/AppServices.h"
#include "platform/runtime/Runtime.h"

namespace {

bool ActiveInScene(const Ref<SceneObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

void AdsManager::RegisterOperations(OperationRegistry& operations) {
    operations.Add("ShowTorvelAd", &AdsManager::ShowTorvelAd);
    operations.Add("OnLink1", &AdsManager::OnLink1);
    operations.Add("OnLink2", &AdsManager::OnLink2);
    operations.Add("OnLink3", &AdsManager::OnLink3);
    operations.Add("OnCross", &AdsManager::OnCross);
}

void AdsManager::Start() {
    CheckInternet();
}

bool AdsManager::CheckInternet() {
    AppServices* app = runtime().GetService<AppServices>();
    if (!app || !app->IsInternetReachable()) return false;
    internetAvailable = true;
    return true;
}

bool AdsManager::CheckAppInstallation(const std::string& bundleId) const {
    AppServices* app = runtime().GetService<AppServices>();
    return app && app->FindLaunchIntent(bundleId).ok();
}

void AdsManager::ShowTorvelAd() {
    if (!internetAvailable) return;
    int a = random().Range(1, randomer);
    // Apps are tried in this order; 3 goes back down rather than round.
    static constexpr size_t orders[3][3] = {{0, 1, 2}, {1, 2, 0}, {2, 1, 0}};
    // randomer can be changed, so the draw is checked before it indexes the table. At 4 it yields
    // 1 to 3; at 6 it could yield 4 or 5, which show nothing.
    if (a < 1 || a > 3) return;
    // A draw of 2 tries apps 1, 2, 0: if app 1 is installed, app 2 is next. With all three
    // installed no panel appears.
    for (size_t app : orders[a - 1]) {
        if (!CheckAppInstallation(adLink[app])) {
            SetShown(staticAds[app], true);
            return;
        }
    }
}

void AdsManager::OnLink(size_t app) {
    // While the pause panel is up the clock is left alone, so following a link does not resume a
    // paused game.
    if (!ActiveInScene(panelPause)) runtime().time.timeScale = 1;
    if (AppServices* services = runtime().GetService<AppServices>()) {
        // A refused or failed link is logged by OpenURL; the panel has nothing more to show.
        (void)services->OpenURL(services->StorePageUrl(adLink[app]));
    }
    SetShown(staticAds[app], false);
}

void AdsManager::OnCross() {
    for (const Ref<SceneObject>& panel : staticAds) SetShown(panel, false);
    if (ActiveInScene(panelLoading)) runtime().time.timeScale = 1;
}
