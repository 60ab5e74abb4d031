/*
 * Defines the storage and starting values of the process-wide fields that PlayerPref declares. The
 * class cannot be instantiated, so these single definitions are the state that all users share,
 * and a change made through one is seen by the others.
 */
#include "state/PlayerPref.h"

// Fields without a value here start at zero, false or null.

int PlayerPref::Fov = 1;
// Static storage is zeroed before any other initialization, so leaving out the value is well
// defined here, unlike for a local variable.
int PlayerPref::Score;
int PlayerPref::Health;
int PlayerPref::Remaining_Bullet;
int PlayerPref::Range_AutoFire = 500;
int PlayerPref::TotalEnemy = 10;
int PlayerPref::KillEnemy;
int PlayerPref::BulletLeft;
int PlayerPref::Ammo;
int PlayerPref::LevelNo;
int PlayerPref::TotalDoller;
int PlayerPref::TotalMedal;
int PlayerPref::TotalGrenade;
int PlayerPref::TotalArmor;
int PlayerPref::MissionNo = 1;
int PlayerPref::TotalEnemyKills;
int PlayerPref::HeadShoot;
int PlayerPref::TotalHeadShoot;
int PlayerPref::TotalQuest;
int PlayerPref::primarygun;
int PlayerPref::secondarygun = 2;
int PlayerPref::CurrentGunIndex;
int PlayerPref::RewardedBonus;
int PlayerPref::DefuseBombTime;
int PlayerPref::ExtraTask_achivement;
int PlayerPref::TotalExtraTask;
int PlayerPref::Total_Enemy_Instantitale;

float PlayerPref::TotalTimePlayed;
float PlayerPref::Sensitivity;

// A flag that has to start on needs its explicit true; without it, static storage leaves it false.
bool PlayerPref::is_apply_chang = true;
bool PlayerPref::Use_AutoFire = true;
bool PlayerPref::AutoFire = true;
bool PlayerPref::IsGameOver;
bool PlayerPref::IsGamePause;
bool PlayerPref::IsSoundOn = true;
bool PlayerPref::IsMusicOn = true;
bool PlayerPref::IsQualityLow = true;
bool PlayerPref::IsZoom;
bool PlayerPref::IsPickArmor;
bool PlayerPref::IsStartArmor;
bool PlayerPref::IsComeFromMenu = true;
bool PlayerPref::IsReplayGame;
bool PlayerPref::isGarnadeThrough;
bool PlayerPref::isMinesTextShow;
bool PlayerPref::isExtraItemPick;
bool PlayerPref::isSkipCamera;

Slider* PlayerPref::Menu_Loading;
SceneObject* PlayerPref::CurrentGun;

// Strings may be constructed at run time during start-up, in no fixed order relative to other
// source files, so static initializers elsewhere must not read them.
std::string PlayerPref::CurrentWeaponName = "Sniper";
std::string PlayerPref::RewardedBonusType = "Cash";
std::string PlayerPref::MissionTask = "Eleminate all Enemies in the first mission";
std::string PlayerPref::MissionName = "SuicideFactory";
