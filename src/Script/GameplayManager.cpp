/*
 * Runs one mission from its start to its result. Start resets the mission counters and launches
 * routines that activate the start point and enemy group and then look up the camera and the
 * player. Once GameStartWait sets isUpdateAllowed, Update compares the stored EnemyKilled with
 * EnemiesToKill and, at the target, starts the routines that show the banner, pay the rewards and
 * open the win screen. A death arrives through the static playerDead flag and opens the lose
 * screen. Kills and currencies live in the store, and the members holding them are copies that
 * must be refreshed after a write.
 */
#include "Script/GameplayManager.h"

#include <string>

#include "Script/Ads/AdService.h"
#include "Script/PanelRefs.h"
#include "Script/Stats_Manager.h"
#include "kit/FirstPersonPlayer.h"
#include "platform/packages/analytics/Analytics.h"
#include "platform/packages/colorgrading/ColorGradingEffect.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quests/QuestInputs.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"
#include "state/TutorialFlags.h"

namespace {

constexpr int kMainMenuScene = 1;

// Far clipping distances: a screen over the game needs almost nothing drawn behind it.
constexpr float kCoveredFarClip = 10;
constexpr float kPlayingFarClip = 500;

// Both delays count from the same moment, so the banner appears at 2 s and WinWait takes it down
// again at 4 s.
constexpr float kVictoryBannerDelay = 2;
constexpr float kWinScreenDelay = 4;
constexpr float kCameraLookupDelay = 2;
constexpr float kGrenadeCooldown = 3;
constexpr float kMedkitCooldown = 4;
constexpr float kRespawnHitPoints = 100;

}  // namespace

// A limit belongs to the band under it: exactly 60 gives below60 and exactly 30 gives below30.
Color HealthBandColor(float hitPoints, Color above60, Color below60, Color below30) {
    if (hitPoints > 60) return above60;
    if (hitPoints > 30) return below60;
    return below30;
}

void GameplayManager::RegisterOperations(OperationRegistry& operations) {
    operations.Add("Next", &GameplayManager::Next);
    operations.Add("Restart", &GameplayManager::Restart);
    operations.Add("MainMenu", &GameplayManager::MainMenu);
    operations.Add("DoubleReward", &GameplayManager::DoubleReward);
    operations.Add("Respawn", &GameplayManager::Respawn);
    operations.Add("Grenade", &GameplayManager::Grenade);
    operations.Add("Medkit", &GameplayManager::Medkit);
    operations.Add("UpdateItems", &GameplayManager::UpdateItems);
    operations.Add("AutofireOn", &GameplayManager::AutofireOn);
    operations.Add("AutofireOff", &GameplayManager::AutofireOff);
    operations.Add("Pause", &GameplayManager::Pause);
    operations.Add("Resume", &GameplayManager::Resume);
    operations.Add("Setting", &GameplayManager::Setting);
    operations.Add("SwitchControls", &GameplayManager::SwitchControls);
}

// ---- Mission start ----------------------------------------------------------------------------

void GameplayManager::Start() {
    // A band colour left with zero alpha would make the health bar invisible.
    HealthAbove60.a = 1;
    HealthBelow60.a = 1;
    HealthBelow30.a = 1;
    StartRoutine(CameraWait());
    SendLevelEvent("Level_Start_v42");
    // The routines started here wait on game time and would never finish if it were still stopped.
    runtime().time.timeScale = 1;
    // The win test reads this stored count, so a total left from an earlier mission could win this
    // one at once.
    store().SetInt(keys::mission::EnemyKilled, 0);
    store().SetInt(keys::mission::HeadShots, 0);

    levelNumber = store().GetInt(keys::mission::LevelCount);
    fireType = MissionStartFireType(levelNumber, store().GetInt(keys::settings::FireMode));
    // This also writes the mode to FireMode, so the mode chosen for the mission start replaces the
    // stored setting.
    SwitchControls(fireType);
    ShowFireModeMarkers(fireType == 1);

    // levelNumber has to be set before this, because the routine picks the start point and enemy
    // group from it.
    StartRoutine(GameStartWait());
    StartRoutine(LoadPlayerFPSscript());

    totalHealths = store().GetInt(keys::currency::health);
    totalGrenades = store().GetInt(keys::currency::gernade);
    UpdateItems();
}

// 1 means automatic fire and any other number is stored as 2. Of the four mode markers it sets
// just fireMode, so callers in this class follow it with ShowFireModeMarkers for the rest.
void GameplayManager::SwitchControls(int number) {
    bool automatic = number == 1;
    SetShown(fireButton, !automatic);
    fireType = automatic ? 1 : 2;
    store().SetInt(keys::settings::FireMode, fireType);
    SetShown(fireMode, automatic);
}

void GameplayManager::ShowFireModeMarkers(bool automatic) {
    SetShown(fireMode, automatic);
    SetShown(fireMode1, !automatic);
    SetShown(autoFireOff1, !automatic);
    SetShown(autoFireOn1, automatic);
}

void GameplayManager::ActivateMissionSpawn() {
    int totalMission = store().GetInt(keys::mission::TotalMission);
    MissionSpawnChoice choice = ChooseMissionSpawn(levelNumber, totalMission, random());
    // Set 0 means that nothing can be activated; the two messages tell a bad mission number from a
    // bad "TotalMission". Set 1 uses the first family of lists and any other set the second.
    if (choice.set == 0) {
        if (levelNumber <= 0) {
            log().Line("GameplayManager: mission " + std::to_string(levelNumber) +
                       " (\"LevelCount\") is not a mission number; no start point or enemy group "
                       "is activated");
        } else {
            log().Line("GameplayManager: \"TotalMission\" is " + std::to_string(totalMission) +
                       ", not 0 to 6; no start point or enemy group is activated for mission " +
                       std::to_string(levelNumber));
        }
        // The target is copied on this path too, because Update and the enemy label read it
        // whatever was activated.
        EnemiesToKill = choice.enemiesToKill;
        return;
    }
    bool first = choice.set == 1;
    Activate(first ? playerSpawn1 : playerSpawn2, choice.playerPoint,
             first ? "playerSpawn1" : "playerSpawn2");
    // The group index is the same either way; staticGroup decides which list it points into.
    if (choice.staticGroup) {
        Activate(first ? staticEnemies1 : staticEnemies2, choice.group,
                 first ? "staticEnemies1" : "staticEnemies2");
    } else {
        Activate(first ? enemiesSpawn1 : enemiesSpawn2, choice.group,
                 first ? "enemiesSpawn1" : "enemiesSpawn2");
    }
    EnemiesToKill = choice.enemiesToKill;
}

// An index out of range and an empty reference are treated alike: the slot is logged under its
// field name and index and skipped, so one missing object does not stop the rest of the mission's
// setup.
void GameplayManager::Activate(const std::vector<Ref<SceneObject>>& slots, int index,
                               const char* field) {
    SceneObject* object =
        index >= 0 && size_t(index) < slots.size() ? slots[size_t(index)].get() : nullptr;
    if (!object) {
        log().Line("GameplayManager: " + std::string(field) + "_" + std::to_string(index) +
                   " is missing from the scene; it is not activated");
        return;
    }
    object->SetActive(true);
}

// ---- Every frame ------------------------------------------------------------------------------

void GameplayManager::Update() {
    // The flag is static and cleared in this branch, so one death opens the lose screen once. The
    // test stands before the isUpdateAllowed return, so a death is also seen while the mission is
    // still being set up.
    if (FirstPersonPlayer::playerDead) {
        SetFarClip(kCoveredFarClip);
        HideTutorialHintIfDone(lose_Tutorial);
        FirstPersonPlayer::playerDead = false;
        SetShown(loseMenu, true);
        Stats_Manager::saveTotalTime(runtime());
        AdService::ShowNonRewardedAdOnWinLose(runtime());
        SetShown(miniMap, false);
        runtime().time.timeScale = 0;
        SetShown(gamePlay_Tutorial, false);
    }
    // False until GameStartWait has found the player and set the kill target, and false again
    // after the win.
    if (!isUpdateAllowed) return;

    ShowHealth();
    int killed = store().GetInt(keys::mission::EnemyKilled);
    SetLabel(enemiesCount, std::to_string(killed) + " / " + std::to_string(EnemiesToKill));
    // At or past the target: two kills in one frame (a grenade through a group) may step over it.
    if (killed >= EnemiesToKill) {
        ConditionsForWin();
        SetShown(gamePlay_Tutorial, false);
        // Without this, every later frame would start the victory routines again and the rewards
        // would be paid repeatedly.
        isUpdateAllowed = false;
    }
}

void GameplayManager::ShowHealth() {
    FirstPersonPlayer* player = Mainplayer.get();
    if (!player) {
        // Logged once only, but the reference is tried again every frame, because
        // LoadPlayerFPSscript may still fill it two seconds into the mission.
        if (!missingPlayerLogged) {
            log().Line(
                "GameplayManager: no player body (an object tagged \"Player\" with a "
                "FirstPersonPlayer); "
                "the health read-out stays as it is");
            missingPlayerLogged = true;
        }
        return;
    }
    float h = player->hitPoints;
    // The label drops the fraction while the bar keeps it: 45.7 hit points read "45", fill 0.457
    // of the bar and give it the below-60 colour.
    SetLabel(playerHealth, std::to_string(int(h)));
    if (Image* bar = healthBar.get()) {
        bar->color = HealthBandColor(h, HealthAbove60, HealthBelow60, HealthBelow30);
        bar->SetFillAmount(h / 100);
    }
}

// This can only hide. A hint that should stay is left as it was, not switched on.
void GameplayManager::HideTutorialHintIfDone(const Ref<SceneObject>& hint) {
    if (TutorialHintHidden(levelNumber, store().GetInt(keys::tutorial::levelT(levelNumber)))) {
        SetShown(hint, false);
    }
}

// CameraPauser is empty until CameraWait has run; a call before then changes nothing and is not
// remembered.
void GameplayManager::SetFarClip(float distance) {
    if (Camera* camera = CameraPauser.get()) camera->farClipPlane = distance;
}

// The level comes from the store, not from levelNumber, because Start sends its event before that
// member is set.
void GameplayManager::SendLevelEvent(const char* eventName) {
    if (auto* analytics = runtime().GetService<Analytics>()) {
        // A lost event is logged by the analytics and must not hold up the mission.
        (void)analytics->CustomEvent(eventName,
                                     {{"level", store().GetInt(keys::mission::LevelCount)}});
    }
}

// ---- Victory ----------------------------------------------------------------------------------

void GameplayManager::ConditionsForWin() {
    // The routines run side by side. onLevelCleared is raised right away, whereas the rewards come
    // only after WinWait's delay.
    StartRoutine(VictoryWait());
    SendLevelEvent("Level_Win_v42");
    Stats_Manager::saveTotalTime(runtime());
    StartRoutine(WinWait());
    onLevelCleared.Invoke(*this);
}

void GameplayManager::DoubleReward() {
    // The offer is open from the moment the win reward is paid until one video has been completed.
    if (!winRewardPaid || doubleRewardPaid) return;
    AdService::ShowStaticRewardedAd(runtime(), this);
}

// These reports change nothing, so a show that fails leaves the doubling offer open for another
// try.
void GameplayManager::OnShowFailure(const std::string&, AdShowError, const std::string&) {}
void GameplayManager::OnShowStart(const std::string&) {}
void GameplayManager::OnShowClick(const std::string&) {}

void GameplayManager::OnShowComplete(const std::string&, AdShowCompletion completion) {
    // Tested again because the report comes after the request: if two shows were started, only the
    // first completed one pays.
    if (completion != AdShowCompletion::Completed || !winRewardPaid || doubleRewardPaid) return;
    doubleRewardPaid = true;
    // The win has already paid the reward once, so one more share is added while the label shows
    // the sum. With a reward of 100, the store gains 100 here and the label reads 200.
    int cash = WinCashReward(levelNumber);
    store().SetInt(keys::currency::cash, SaturatingAdd(store().GetInt(keys::currency::cash), cash));
    SetLabel(cashText, std::to_string(2 * cash));
}

void GameplayManager::Next() {
    // Leaving mission 5 stores automatic fire, so a manual mode chosen there is not carried on.
    if (levelNumber == 5) store().SetInt(keys::settings::FireMode, 1);
    store().SetInt(keys::mission::InGame, 1);
    store().SetInt(keys::mission::InGame1, 1);
    // Counted from the mission just played and not from the stored value, so a repeated call
    // cannot skip a mission: after 7 it is 8 each time.
    store().SetInt(keys::mission::LevelCount, levelNumber + 1);
    // The win screen stopped time, and the time scale belongs to the runtime rather than to this
    // scene.
    runtime().time.timeScale = 1;
    SetShown(loadingScreen, true);
    // The bound comes from the mission just played; the mission list draws afresh anyway.
    if (int bound = NextTotalMissionBound(levelNumber); bound > 0) {
        store().SetInt(keys::mission::TotalMission, random().Range(0, bound));
    }
    LoadMainMenu();
}

void GameplayManager::Restart() {
    // LevelCount and TotalMission are left alone, so the same mission stays selected when the main
    // menu scene loads.
    store().SetInt(keys::mission::InGame, 1);
    runtime().time.timeScale = 1;
    SetShown(loadingScreen, true);
    LoadMainMenu();
}

void GameplayManager::MainMenu() {
    // Unlike Restart, this leaves InGame as it is stored.
    SetShown(loadingScreen, true);
    runtime().time.timeScale = 1;
    LoadMainMenu();
}

void GameplayManager::LoadMainMenu() {
    runtime().LoadScene(kMainMenuScene);
}

// ---- Consumables, fire mode, pause and respawn ------------------------------------------------

void GameplayManager::Grenade() {
    // Needs both stock and a finished cooldown. allowGrenade is cleared before anything is spent,
    // so further presses are ignored until GrenadeWait sets it again.
    if (totalGrenades <= 0 || !allowGrenade) return;
    allowGrenade = false;
    store().SetInt(keys::currency::gernade,
                   SaturatingAdd(store().GetInt(keys::currency::gernade), -1));
    // The guard above tests this copy and not the store, so it has to follow each change of the
    // stock.
    totalGrenades = store().GetInt(keys::currency::gernade);
    UpdateItems();
    grenade = true;
    StartRoutine(GrenadeWait());
}

void GameplayManager::Medkit() {
    if (totalHealths <= 0 || !allowInjection) return;
    allowInjection = false;
    store().SetInt(keys::currency::health,
                   SaturatingAdd(store().GetInt(keys::currency::health), -1));
    totalHealths = store().GetInt(keys::currency::health);
    UpdateItems();
    // The heal is a request left on the player; hitPoints is not changed here.
    if (FirstPersonPlayer* player = Mainplayer.get()) player->hitPointUpdate = true;
    StartRoutine(MedkitWait());
    onMedkitUsed.Invoke(*this);
}

void GameplayManager::UpdateItems() {
    SetLabel(grenadeText, std::to_string(store().GetInt(keys::currency::gernade)));
    SetLabel(MedkitText, std::to_string(store().GetInt(keys::currency::health)));
}

void GameplayManager::AutofireOff() {
    // AutofireOff selects mode 1, automatic fire, and AutofireOn mode 2, manual fire. The scene
    // binds both by these names, so exchanging them here would invert its buttons. Only this one
    // raises the tutorial's autoDetected flag.
    TutorialFlags::autoDetected = true;
    SwitchControls(1);
    ShowFireModeMarkers(true);
}

void GameplayManager::AutofireOn() {
    SwitchControls(2);
    ShowFireModeMarkers(false);
}

void GameplayManager::Pause() {
    HideTutorialHintIfDone(pause_Tutorial);
    SetShown(miniMap, false);
    // Waits that count game time, such as the grenade and medkit cooldowns, freeze with it and go
    // on after Resume.
    runtime().time.timeScale = 0;
    SetShown(pauseMenu, true);
    SetShown(gamePlay_Tutorial, false);
    SetFarClip(kCoveredFarClip);
}

void GameplayManager::Resume() {
    // Reverses Pause apart from its tutorial hint. RespawnWait also uses it to leave the lose
    // screen, so whatever is added here runs after a respawn as well.
    SetShown(miniMap, true);
    runtime().time.timeScale = 1;
    SetShown(pauseMenu, false);
    SetShown(gamePlay_Tutorial, true);
    SetFarClip(kPlayingFarClip);
}

void GameplayManager::Setting() {
    // Neither time nor the far clip is touched, so a game that was paused stays paused behind the
    // settings.
    SetShown(settingMenu, true);
}

void GameplayManager::Respawn() {
    // The respawn does not wait for the video or look at how it went.
    AdService::ShowStaticRewardedAd(runtime());
    StartRoutine(RespawnWait());
}

// ---- Routines ---------------------------------------------------------------------------------

TimedRoutine GameplayManager::GameStartWait() {
    // Activation comes before the wait because the player is made during this frame; the tag
    // lookups below can find it only once the frame has ended.
    ActivateMissionSpawn();
    co_await EndOfFrame{};

    if (SceneObject* camera = runtime().FindWithTag(Tags::MainCamera)) {
        slowMotionColor = camera->GetComponent<ColorGradingEffect>();
        if (ColorGradingEffect* effect = slowMotionColor.get()) effect->SetEnabled(false);
    }
    if (SceneObject* body = runtime().FindWithTag(Tags::Player))
        Mainplayer = body->GetComponent<FirstPersonPlayer>();
    // Set last, since Update must not compare kills before the target is known: with a target
    // still at 0, no kills would already count as a win.
    isUpdateAllowed = true;
}

TimedRoutine GameplayManager::CameraWait() {
    co_await WaitForSeconds{kCameraLookupDelay};
    if (SceneObject* camera = runtime().FindWithTag(Tags::MainCamera))
        CameraPauser = camera->GetComponent<Camera>();
}

TimedRoutine GameplayManager::LoadPlayerFPSscript() {
    co_await WaitForSeconds{kCameraLookupDelay};
    // A body found by name replaces the one GameStartWait found by tag; when there is none, the
    // earlier reference is kept.
    if (SceneObject* body = runtime().Find(ObjectNames::FpsPlayer))
        Mainplayer = body->GetComponent<FirstPersonPlayer>();
}

TimedRoutine GameplayManager::VictoryWait() {
    co_await WaitForSeconds{kVictoryBannerDelay};
    SetShown(victoryPanel, true);
}

TimedRoutine GameplayManager::WinWait() {
    SetShown(miniMap, false);
    co_await WaitForSeconds{kWinScreenDelay};
    AdService::ShowNonRewardedAdOnWinLose(runtime());
    log().Line("It should show win panal here");
    SetShown(victoryPanel, false);

    // Replaying an older mission unlocks nothing.
    int unlocked = store().GetInt(keys::mission::level);
    // With mission 7 as the highest unlocked, winning 7 raises it to 8, while winning 3 leaves it
    // at 7.
    if (unlocked == store().GetInt(keys::mission::LevelCount))
        store().SetInt(keys::mission::level, unlocked + 1);
    store().SetInt(keys::mission::GameWin, 1);
    RecordMissionWon(store(), levelNumber, EnemiesToKill,
                     store().GetInt(keys::mission::EnemyKilled));

    int cash = WinCashReward(levelNumber);
    int gold = WinGoldReward(levelNumber);
    // The sum stops at the integer limit instead of wrapping to a negative balance.
    store().SetInt(keys::currency::cash, SaturatingAdd(store().GetInt(keys::currency::cash), cash));
    SetLabel(cashText, std::to_string(cash));
    store().SetInt(keys::currency::gold, SaturatingAdd(store().GetInt(keys::currency::gold), gold));
    SetLabel(goldText, std::to_string(gold));
    // Set only after the payment, as it opens the doubling offer. Listeners of onRewardPaid then
    // find the store and both labels up to date.
    winRewardPaid = true;
    onRewardPaid.Invoke(*this);

    // The hint stays on the first win of a tutorial mission; from then on its tutorial is done.
    HideTutorialHintIfDone(win_Tutorial);
    if (IsTutorialMission(levelNumber)) {
        // Written after the hint check, which reads this same key.
        store().SetInt(keys::tutorial::levelT(levelNumber), kTutorialDone);
    }

    SetShown(winMenu, true);
    // Time can stop only now, because this routine's own delay needed it running.
    runtime().time.timeScale = 0;
    SetFarClip(kCoveredFarClip);
}

TimedRoutine GameplayManager::GrenadeWait() {
    co_await WaitForSeconds{kGrenadeCooldown};
    allowGrenade = true;
}

TimedRoutine GameplayManager::MedkitWait() {
    co_await WaitForSeconds{kMedkitCooldown};
    allowInjection = true;
}

TimedRoutine GameplayManager::RespawnWait() {
    // EnemyKilled is not reset, so the mission goes on with the kills already made.
    store().SetInt(keys::mission::GameLose, 0);
    if (FirstPersonPlayer* player = Mainplayer.get()) player->hitPoints = kRespawnHitPoints;
    SetShown(loseMenu, false);
    SetShown(miniMap, true);
    // The lose screen has stopped time, so this waits for the frame and not for seconds: a wait in
    // game time would never end.
    co_await EndOfFrame{};
    // Brings back what the death branch of Update took away: running time, the map, the tutorial
    // panel and the long view distance.
    Resume();
    runtime().time.timeScale = 1;
    SetShown(miniMap, true);
}
