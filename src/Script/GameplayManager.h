#pragma once

#include <vector>

#include "Script/MissionRules.h"
#include "kit/MissionControlLink.h"
#include "platform/packages/ads/AdListeners.h"
#include "platform/runtime/Color.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/UiEvent.h"

class Camera;
class ColorGradingEffect;
class FirstPersonPlayer;
class Image;
class OperationRegistry;
class Random;
class SceneObject;
class Text;

// The health bar's colour for `hitPoints`: above 60, above 30 up to 60, 30 or less.
Color HealthBandColor(float hitPoints, Color above60, Color below60, Color below30);

// The mission controller, on the HUD root tagged "GameUI". At start it sends the start event,
// settles the fire mode and its buttons, activates the mission's player start point and enemy
// group and sets the kill target; from the end of the first frame it keeps the health read-out
// and kill counter current, shows the lose screen when the player dies and runs the victory
// sequence when the kill target is reached. Its operations are the HUD's buttons: the exits
// (Next, Restart, MainMenu), the rewarded extras (DoubleReward, Respawn), the consumables
// (Grenade, Medkit), the fire mode (AutofireOn, AutofireOff) and the pause screen (Pause,
// Resume, Setting).
//
// `grenade` and `fireType` are the kit's MissionControlLink fields, read by its input and
// weapon controllers.
class GameplayManager : public MissionControlLink, public AdShowListener {
public:
    // ---- Player and HUD -----------------------------------------------------------------------
    // The player body, found at the end of the first frame (tag "Player") and again 2 s in
    // (object "FPS Player").
    Ref<FirstPersonPlayer> Mainplayer;
    Ref<Text> playerHealth;
    Ref<Image> healthBar;
    // Health bar colours by band; their alpha is forced to 1 at start.
    Color HealthAbove60 = Color::FromRgba(0x36C24AFF);
    Color HealthBelow60 = Color::FromRgba(0xF2B83AFF);
    Color HealthBelow30 = Color::FromRgba(0xE03C31FF);
    // The on-screen fire button, shown in manual fire.
    Ref<SceneObject> fireButton;
    // Markers: automatic fire on / off.
    Ref<SceneObject> fireMode;
    Ref<SceneObject> fireMode1;
    // The fire-mode buttons: shown while automatic fire is on / off.
    Ref<SceneObject> autoFireOn1;
    Ref<SceneObject> autoFireOff1;
    // The main camera, found 2 s in; its far clipping distance drops to 10 while a screen covers
    // the game. Until it is found those changes are skipped.
    Ref<Camera> CameraPauser;
    // This run's mission number, from "LevelCount".
    int levelNumber = 0;
    // Grenades and medkits owned, mirrored from "gernade" and "health".
    int totalGrenades = 0;
    int totalHealths = 0;
    // The grenade and medkit buttons are ready (false while they cool down).
    bool allowGrenade = true;
    bool allowInjection = true;
    Ref<Text> grenadeText;
    Ref<Text> MedkitText;
    Ref<Text> enemiesCount;
    // The win screen's reward amounts.
    Ref<Text> cashText;
    Ref<Text> goldText;
    // The main camera's slow-motion colour grade; switched off at start.
    Ref<ColorGradingEffect> slowMotionColor;
    // The per-frame HUD and win check may run: from the end of the first frame until the win.
    bool isUpdateAllowed = false;
    // The mission's kill target.
    int EnemiesToKill = 10;

    // ---- Panels -------------------------------------------------------------------------------
    Ref<SceneObject> miniMap;
    Ref<SceneObject> pauseMenu;
    Ref<SceneObject> settingMenu;
    Ref<SceneObject> victoryPanel;
    Ref<SceneObject> winMenu;
    Ref<SceneObject> loseMenu;
    Ref<SceneObject> loadingScreen;
    // Tutorial hints: on the HUD, and on the pause, win and lose screens.
    Ref<SceneObject> gamePlay_Tutorial;
    Ref<SceneObject> pause_Tutorial;
    Ref<SceneObject> win_Tutorial;
    Ref<SceneObject> lose_Tutorial;

    // ---- Start points and enemy groups (all inactive in the scene; one of each is activated) -
    std::vector<Ref<SceneObject>> playerSpawn1 = std::vector<Ref<SceneObject>>(10);
    std::vector<Ref<SceneObject>> playerSpawn2 = std::vector<Ref<SceneObject>>(10);
    // Groups of missions 11 and above, by "TotalMission".
    std::vector<Ref<SceneObject>> enemiesSpawn1 = std::vector<Ref<SceneObject>>(7);
    std::vector<Ref<SceneObject>> enemiesSpawn2 = std::vector<Ref<SceneObject>>(7);
    // Groups of missions 1 to 10.
    std::vector<Ref<SceneObject>> staticEnemies1 = std::vector<Ref<SceneObject>>(5);
    std::vector<Ref<SceneObject>> staticEnemies2 = std::vector<Ref<SceneObject>>(5);

    // ---- Scene events (bindings set by the scene) ----------------------------------------------
    // The kill target is reached: the victory sequence begins.
    UiEvent<> onLevelCleared;
    // The win's cash and gold have been paid, as the win screen comes up.
    UiEvent<> onRewardPaid;
    // A medkit was used (one was owned and the button was ready).
    UiEvent<> onMedkitUsed;

    // "GameplayManager.Next", ".Restart", ... for the HUD's buttons.
    static void RegisterOperations(OperationRegistry& operations);

    // 1: automatic fire (fire button hidden); anything else: manual fire. Writes "FireMode".
    void SwitchControls(int number);

    // ---- Win and lose screens -----------------------------------------------------------------
    // The exits all load the main menu with markers that tell it what to show: the next
    // mission, the same one again, or the hub.
    void Next();
    void Restart();
    void MainMenu();
    // On the win screen, a rewarded video; watched to its end, it pays the mission's cash reward
    // once more, once per win (a skipped or failed video pays nothing, and the button may be
    // pressed again).
    void DoubleReward();
    // After a death: a rewarded video, then 100 hit points and play goes on.
    void Respawn();

    // ---- HUD buttons --------------------------------------------------------------------------
    // One throw request, then 3 s of scaled time before the next.
    void Grenade();
    // One heal request (the body heals 5 a frame up to 100), then 4 s before the next.
    void Medkit();
    // Shows the stored grenade and medkit counts.
    void UpdateItems();
    // Turns automatic fire off / on (named after the button that shows in each mode).
    void AutofireOn();
    void AutofireOff();
    void Pause();
    void Resume();
    // The in-mission settings panel over the pause screen.
    void Setting();

    void Start() override;
    void Update() override;

private:
    void ActivateMissionSpawn();
    void Activate(const std::vector<Ref<SceneObject>>& slots, int index, const char* field);
    void ShowFireModeMarkers(bool automatic);
    void HideTutorialHintIfDone(const Ref<SceneObject>& hint);
    void SetFarClip(float distance);
    void ShowHealth();
    void ConditionsForWin();
    void SendLevelEvent(const char* eventName);
    void LoadMainMenu();

    TimedRoutine GameStartWait();
    TimedRoutine CameraWait();
    TimedRoutine LoadPlayerFPSscript();
    TimedRoutine VictoryWait();
    TimedRoutine WinWait();
    TimedRoutine GrenadeWait();
    TimedRoutine MedkitWait();
    TimedRoutine RespawnWait();

    // The rewarded video of DoubleReward.
    void OnShowFailure(const std::string& placementId, AdShowError error,
                       const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string& placementId) override;
    void OnShowComplete(const std::string& placementId, AdShowCompletion completion) override;

    bool missingPlayerLogged = false;
    // The win screen's rewards are paid, and paid twice.
    bool winRewardPaid = false;
    bool doubleRewardPaid = false;
};
