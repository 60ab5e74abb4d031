#pragma once

#include <array>
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class LevelManager;
class OperationRegistry;
class SceneObject;
class Text;
struct AudioClip;

// The mission panel of the main menu: the chosen mission's number and kill target, the grenade
// and medkit stock with their shop, the two equipped weapons with a swap, and the start button,
// which spends 5 energy and, a second later, shows the loading panel (whose loading screen
// loads the mission scene).
//
// Prices and gates: a grenade costs 300 cash, a medkit 30 gold, a start 5 energy; a balance
// below the price shows the matching short-of panel and pays nothing. A purchase goes through
// three steps — buy (the gate), Confirm (pay), Collect (receive) — and the pending item is kept
// in "ItemBuy" (0 none, 1 grenade, 2 medkit), so one paid for but not collected is delivered by
// the next Collect, even after the menu was left.
class MissionManager : public Component {
public:
    static constexpr int kGrenadePrice = 300;  // cash
    static constexpr int kMedkitPrice = 30;    // gold
    static constexpr int kStartCost = 5;       // energy
    // Weapon numbers of the catalogue; one picture per number in each slot.
    static constexpr int kWeaponPictures = 8;

    // The level list, shown again by OnBack.
    Ref<SceneObject> levelMenu;
    // Carries the loading screen.
    Ref<SceneObject> loadingPanel;
    Ref<SceneObject> ConfirmPanel;
    Ref<SceneObject> collectPanel;
    // The grenade and medkit pictures inside the collect dialog.
    Ref<SceneObject> GrenadeCollect;
    Ref<SceneObject> HealthCollect;
    Ref<SceneObject> particle;
    // Short of cash, gold, energy.
    Ref<SceneObject> cashBuy;
    Ref<SceneObject> goldBuy;
    Ref<SceneObject> energyBuy;
    Ref<Text> grenadeCount;
    Ref<Text> healthCount;
    Ref<Text> missionNumber;
    // The mission shown, a copy of "LevelCount".
    int levelNumber = 0;
    Ref<Text> EnemiesToKill;
    // Missions above 10: the drawn part of the kill target, 0 to random − 1.
    int totalEnemies = 0;
    int random = 0;
    const AudioClip* StartSound = nullptr;
    const AudioClip* clickSound = nullptr;
    const AudioClip* bonusSound = nullptr;
    // Found by the tag "MainCamera"; its speaker plays the sounds.
    Ref<SceneObject> Camera;
    Ref<SceneObject> MissionStartAnimation;
    // The hint shown until the mission's tutorial has been played through.
    Ref<SceneObject> Tutorial;
    Ref<LevelManager> levelControl;
    // Scratch values of the swap; see SwapLoadout.
    int primaryNumber = 0;
    int secondaryNumber = 0;
    // 1 from the start press until the loading panel shows.
    int click = 0;
    // Picture i shows weapon number i + 1 in that slot.
    std::array<Ref<SceneObject>, kWeaponPictures> primaryWeapon;
    std::array<Ref<SceneObject>, kWeaponPictures> secondaryWeapon;

    // "MissionManager.MissionPanelStart", ".mainChange", ".Play", ".OnBack", ".GernadeBuy",
    // ".HealthBuy", ".Confirm", ".Collect".
    static void RegisterOperations(OperationRegistry& operations);

    // The kill target shown for missions 1–10; "" for any other number.
    static std::string FixedKillTarget(int mission);

    // Shows the mission of "LevelCount" with its target and stock, and sets the time scale to
    // 1. Runs when the panel first shows and again each time a mission is chosen. After a won
    // mission it also stores the page of the level list that holds this mission.
    void Start() override;
    // The kill target and the tutorial hint of the mission in "LevelCount". Missions above 10
    // draw afresh and store the draw as "TotalMission", which the mission scene plays.
    void MissionPanelStart();
    // Shows the pictures of the equipped weapons and the stock, from the store.
    void Update() override;

    void mainChange();
    // Ignored while a start is under way.
    void Play();
    void OnBack();
    void GernadeBuy();
    void HealthBuy();
    // Pays for the pending item; the balance was checked by the buy step.
    void Confirm();
    void Collect();

private:
    TimedRoutine EnergyAnimation();
    TimedRoutine ParticleWait();
    void Sound(const AudioClip* clip);
    void ShowStock();
};
