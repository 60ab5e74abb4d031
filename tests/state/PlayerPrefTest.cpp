/*
 * Pins the starting values of PlayerPref's static fields. The first test copies the fields of the
 * running process into tables and compares them, so it holds only while nothing run earlier in the
 * same process has changed them. The second test avoids that condition by looking at two fields
 * from a newly started process.
 */
#include "state/PlayerPref.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstddef>
#include <cstdio>
#include <type_traits>

// Checked at compile time: giving PlayerPref a usable default constructor stops this file from
// building.
static_assert(!std::is_default_constructible_v<PlayerPref>, "PlayerPref is never an object");

namespace {

// One row of a table: the field's name for messages, its value copied when the table is built, and
// the value it should have.
template <typename T>
struct Field {
    const char* name;
    T value;
    T initial;
};

// Taking the array by reference lets the compiler deduce both the type and the length, so a new
// row needs no count changed anywhere.
template <typename T, std::size_t N>
void ExpectInitial(const Field<T> (&fields)[N]) {
    // All rows are compared on this one line, so without the name a failure would not show which
    // field is wrong.
    for (const Field<T>& field : fields) EXPECT_EQ(field.value, field.initial) << field.name;
}

}  // namespace

TEST(PlayerPref, EveryFieldStartsFromItsInitialValue) {
    // One table per type, because a Field holds its value and its expected value as the same T.
    const Field<int> ints[] = {
        {"Fov", PlayerPref::Fov, 1},
        {"Score", PlayerPref::Score, 0},
        {"Health", PlayerPref::Health, 0},
        {"Remaining_Bullet", PlayerPref::Remaining_Bullet, 0},
        {"Range_AutoFire", PlayerPref::Range_AutoFire, 500},
        {"TotalEnemy", PlayerPref::TotalEnemy, 10},
        {"KillEnemy", PlayerPref::KillEnemy, 0},
        {"BulletLeft", PlayerPref::BulletLeft, 0},
        {"Ammo", PlayerPref::Ammo, 0},
        {"LevelNo", PlayerPref::LevelNo, 0},
        {"TotalDoller", PlayerPref::TotalDoller, 0},
        {"TotalMedal", PlayerPref::TotalMedal, 0},
        {"TotalGrenade", PlayerPref::TotalGrenade, 0},
        {"TotalArmor", PlayerPref::TotalArmor, 0},
        {"MissionNo", PlayerPref::MissionNo, 1},
        {"TotalEnemyKills", PlayerPref::TotalEnemyKills, 0},
        {"HeadShoot", PlayerPref::HeadShoot, 0},
        {"TotalHeadShoot", PlayerPref::TotalHeadShoot, 0},
        {"TotalQuest", PlayerPref::TotalQuest, 0},
        {"primarygun", PlayerPref::primarygun, 0},
        {"secondarygun", PlayerPref::secondarygun, 2},
        {"CurrentGunIndex", PlayerPref::CurrentGunIndex, 0},
        {"RewardedBonus", PlayerPref::RewardedBonus, 0},
        {"DefuseBombTime", PlayerPref::DefuseBombTime, 0},
        {"ExtraTask_achivement", PlayerPref::ExtraTask_achivement, 0},
        {"TotalExtraTask", PlayerPref::TotalExtraTask, 0},
        {"Total_Enemy_Instantitale", PlayerPref::Total_Enemy_Instantitale, 0},
    };
    // Exact comparison is fine for these floats, as zero has an exact representation.
    const Field<float> floats[] = {
        {"TotalTimePlayed", PlayerPref::TotalTimePlayed, 0},
        {"Sensitivity", PlayerPref::Sensitivity, 0},
    };
    const Field<bool> bools[] = {
        {"is_apply_chang", PlayerPref::is_apply_chang, true},
        {"Use_AutoFire", PlayerPref::Use_AutoFire, true},
        {"AutoFire", PlayerPref::AutoFire, true},
        {"IsGameOver", PlayerPref::IsGameOver, false},
        {"IsGamePause", PlayerPref::IsGamePause, false},
        {"IsSoundOn", PlayerPref::IsSoundOn, true},
        {"IsMusicOn", PlayerPref::IsMusicOn, true},
        {"IsQualityLow", PlayerPref::IsQualityLow, true},
        {"IsZoom", PlayerPref::IsZoom, false},
        {"IsPickArmor", PlayerPref::IsPickArmor, false},
        {"IsStartArmor", PlayerPref::IsStartArmor, false},
        {"IsComeFromMenu", PlayerPref::IsComeFromMenu, true},
        {"IsReplayGame", PlayerPref::IsReplayGame, false},
        {"isGarnadeThrough", PlayerPref::isGarnadeThrough, false},
        {"isMinesTextShow", PlayerPref::isMinesTextShow, false},
        {"isExtraItemPick", PlayerPref::isExtraItemPick, false},
        {"isSkipCamera", PlayerPref::isSkipCamera, false},
    };
    ExpectInitial(ints);
    ExpectInitial(floats);
    ExpectInitial(bools);

    // Pointers and strings are few enough to be checked directly; here the expression in the
    // failure message already names the field.
    EXPECT_EQ(PlayerPref::Menu_Loading, nullptr);
    EXPECT_EQ(PlayerPref::CurrentGun, nullptr);
    // Texts are compared letter for letter, including the spelling in MissionTask below, so
    // correcting a string in PlayerPref means changing it here too.
    EXPECT_EQ(PlayerPref::CurrentWeaponName, "Sniper");
    EXPECT_EQ(PlayerPref::RewardedBonusType, "Cash");
    EXPECT_EQ(PlayerPref::MissionTask, "Eleminate all Enemies in the first mission");
    EXPECT_EQ(PlayerPref::MissionName, "SuicideFactory");
}

// The "threadsafe" style runs the statement in a newly started copy of this program, so it sees
// the values a fresh process starts with whatever this process has done to them.
TEST(PlayerPrefDeathTest, AFreshProcessShowsTheSniperAndNoQuests) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child prints to stderr because that is the stream a death test matches against its
    // pattern. It leaves through _exit, which skips exit handlers and static destructors, so code
    // 0 depends on nothing but reaching that line.
    EXPECT_EXIT(
        {
            std::fprintf(stderr, "TotalQuest=%d CurrentWeaponName=%s\n", PlayerPref::TotalQuest,
                         PlayerPref::CurrentWeaponName.c_str());
            _exit(0);
        },
        testing::ExitedWithCode(0), "TotalQuest=0 CurrentWeaponName=Sniper");
}
