#pragma once

#include <array>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class OperationRegistry;

// The game's own cross-promotion: a panel for one of up to three other apps, shown only while
// the device had internet at start and only for an app that is not installed; each panel links
// to its app's store page.
class AdsManager : public Component {
public:
    // The three promotion panels and the store package identifiers of their apps, in order.
    std::array<Ref<SceneObject>, 3> staticAds;
    std::array<std::string, 3> adLink;
    // Set when the device reported internet at start; never cleared.
    bool internetAvailable = false;
    // The scene's loading, pause, win and lose panels, consulted when a promotion closes.
    Ref<SceneObject> panelLoading;
    Ref<SceneObject> panelPause;
    Ref<SceneObject> panelWin;
    Ref<SceneObject> panelLose;
    // Exclusive upper bound of the draw that picks which app is tried first.
    static inline int randomer = 4;
    // Kept for the scene data; nothing reads them.
    static inline bool once = true;
    std::string appID;
    std::string interstitialID;
    std::string bannerID;
    std::string rewardedID;

    // "AdsManager.ShowTorvelAd", ".OnLink1", ".OnLink2", ".OnLink3", ".OnCross".
    static void RegisterOperations(OperationRegistry& operations);

    void Start() override;

    // True when the platform reports any route to the internet; then sets internetAvailable.
    bool CheckInternet();
    // True when the phone's package manager knows a launch intent for the package; any
    // failure on the way counts as not installed.
    bool CheckAppInstallation(const std::string& bundleId) const;
    // Shows the panel of the first app not installed, in an order drawn at random.
    void ShowTorvelAd();
    // Open the store page of app 1, 2 or 3 and hide its panel.
    void OnLink1() { OnLink(0); }
    void OnLink2() { OnLink(1); }
    void OnLink3() { OnLink(2); }
    // Hides every promotion; restarts the clock when the loading panel is up.
    void OnCross();

private:
    void OnLink(size_t app);
};
