#pragma once

#include <string>

class SceneObject;
class Slider;

// Run-time values shared by every scene of one process. They start from the values given in
// PlayerPref.cpp when the process starts, survive every scene load and are never saved; what
// must outlive the process belongs in the SaveStore. Only the game thread touches them.
//
// The quest board is the only user: it rebuilds TotalQuest (quests ready to claim) each time it
// lists the quests. The other fields are kept, with their starting values, because the game
// declares them.
class PlayerPref {
public:
    PlayerPref() = delete;

    static int Fov;
    static int Score;
    static int Health;
    static int Remaining_Bullet;
    static int Range_AutoFire;
    static int TotalEnemy;
    static int KillEnemy;
    static int BulletLeft;
    static int Ammo;
    static int LevelNo;
    static int TotalDoller;
    static int TotalMedal;
    static int TotalGrenade;
    static int TotalArmor;
    static int MissionNo;
    static int TotalEnemyKills;
    static int HeadShoot;
    static int TotalHeadShoot;
    // Quests whose progress reached 100 % and whose reward is not claimed yet; shown as two digits.
    static int TotalQuest;
    static int primarygun;
    static int secondarygun;
    static int CurrentGunIndex;
    static int RewardedBonus;
    static int DefuseBombTime;
    static int ExtraTask_achivement;
    static int TotalExtraTask;
    static int Total_Enemy_Instantitale;

    static float TotalTimePlayed;
    static float Sensitivity;

    static bool is_apply_chang;
    static bool Use_AutoFire;
    static bool AutoFire;
    static bool IsGameOver;
    static bool IsGamePause;
    static bool IsSoundOn;
    static bool IsMusicOn;
    static bool IsQualityLow;
    static bool IsZoom;
    static bool IsPickArmor;
    static bool IsStartArmor;
    static bool IsComeFromMenu;
    static bool IsReplayGame;
    static bool isGarnadeThrough;
    static bool isMinesTextShow;
    static bool isExtraItemPick;
    static bool isSkipCamera;

    // Not owned; null unless a scene sets them, and a scene load does not clear them.
    static Slider* Menu_Loading;
    static SceneObject* CurrentGun;

    static std::string CurrentWeaponName;
    static std::string RewardedBonusType;
    static std::string MissionTask;
    static std::string MissionName;
};
