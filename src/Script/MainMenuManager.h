#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <string>

struct AudioClip;
class OperationRegistry;
class Text;

// The controller of the main menu's hub panel. The first time the menu starts it writes a new
// player's defaults (one free wheel spin, mission 1 unlocked, sound and music on, fire mode not
// chosen, the starting M4 and sniper rifle owned and equipped) and offers the welcome reward
// until it is collected. It keeps the cash, gold and energy counters current every frame, sells
// 50 energy for 15 gold, opens and closes the hub's panels, swaps the two equipped weapons, opens
// the outside links and quits.
class MainMenuManager : public Component {
public:
    // The welcome reward; set, not added, to whatever the player held.
    static constexpr int welcomeCash = 500, welcomeGold = 70, welcomeGernade = 5, welcomeHealth = 5,
                         welcomeEnergy = 100;
    // One energy purchase; the gate is gold > 14, which is the price.
    static constexpr int energyPrice = 15, energyPerPurchase = 50;

    Ref<SceneObject> MainMenu;
    Ref<SceneObject> LevelPanel;
    // Shown instead of the question when gold is short.
    Ref<SceneObject> buyGold;
    Ref<SceneObject> energyPanel;
    // Asks whether to spend 15 gold on energy.
    Ref<SceneObject> permissionPanel;
    Ref<SceneObject> particleGold;
    // The dialog in which bought energy is collected.
    Ref<SceneObject> collectEnergy;
    const AudioClip* bonusSound = nullptr;
    const AudioClip* buttonClick = nullptr;
    // Found by the tag "MainCamera" at start; its audio source plays the sounds.
    Ref<SceneObject> camera;
    Ref<Text> cashCount;
    Ref<Text> goldCount;
    Ref<Text> energyCount;
    Ref<SceneObject> startReward;
    Ref<SceneObject> particless;
    // Scratch values of the weapon swap.
    int primaryNumber = 0;
    int secondaryNumber = 0;

    // "MainMenuManager.OnCollectOneTime", ".Play", ".OpenPanel" (object), ".closePanel"
    // (object), ".mainChange", ".goldEnergy", ".OnPerYes", ".OnPerNo", ".OnCollect",
    // ".MoreGames", ".PrivacyPolicy", ".RateUs", ".QuitYes", ".unlimitedEverything".
    static void RegisterOperations(OperationRegistry& operations);

    // Offers the welcome reward until it is collected, finds the camera, shows the counters and
    // writes each first-start default once.
    void Start() override;
    // Shows the three balances, so any panel's purchase shows at once.
    void Update() override;

    // Pays the welcome reward and closes its panel 1.5 s (scaled) later.
    void OnCollectOneTime();
    // Hub to level list.
    void Play();
    void OpenPanel(SceneObject* Panel);
    void closePanel(SceneObject* Panel);
    // Exchanges the weapon numbers of the primary and secondary slot.
    void mainChange();
    // Shows the spending question when more than 14 gold is stored, otherwise buyGold.
    void goldEnergy();
    // Pays 15 gold and receives the 50 energy together, then opens the collect dialog;
    // reachable only from the question.
    void OnPerYes();
    void OnPerNo();
    // The collect dialog's celebration: the bonus sound and sparkle, and the energy dialogs
    // closed 0.3 s (scaled) later. It pays nothing: the energy came with the payment.
    void OnCollect();
    // The outside links of the hub (see StoreLinks); an empty address opens nothing.
    void MoreGames();
    void PrivacyPolicy();
    void RateUs();
    void QuitYes();
    // Sets every currency and consumable to a large value; no sound, no panel change.
    void unlimitedEverything();

private:
    TimedRoutine fristTimeWait();
    TimedRoutine waitForEnergy();
    void OpenLink(const char* which, const std::string& address);
    void ShowCounters();
};
