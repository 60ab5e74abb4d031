/*
 * Plays missions with chosen or missing weapon slots and checks what the player then carries, sees
 * on the HUD and can do. The slots go into the store before the scene loads, because the loadout
 * comes from there; after that, input goes in as virtual buttons, frames are stepped, and the
 * result is read from HUD labels and the weapon inventory. The last test loads no mission: it
 * builds gun models straight from the catalogue and compares their shapes and muzzle points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "MissionSceneFixture.h"
#include "content/WeaponModels.h"
#include "kit/WeaponController.h"
#include "kit/WeaponInventory.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// A mission played with the AK-47 and the M9 equipped.
struct ArmedMission : MissionSceneFixture {
    // Bound before the constructor body runs, so the touch service has to exist in the runtime
    // before the mission is loaded.
    TouchInput& touch = *rt->GetService<TouchInput>();

    // The slots must be written before Load, which builds the mission from them. The three frames
    // afterwards let the HUD texts catch up before a test reads them.
    ArmedMission() {
        rt.store->SetInt("PrimaryWeapon", 2);
        rt.store->SetInt("SecondaryWeapon", 6);
        Load(3);
        rt.Frames(3);
    }
    std::string Label(const char* name) { return rt->Find(name)->GetComponent<Text>()->text; }
    // Held for one frame and released for one, so pressing the same input twice counts as two
    // presses and not one long hold. Each call therefore costs two frames.
    void Press(const char* input) {
        touch.SetVirtualButton(input, true);
        rt.Frames(1);
        touch.SetVirtualButton(input, false);
        rt.Frames(1);
    }
    // A HUD object, found whether shown or not.
    SceneObject& Hud(std::string_view path) {
        return rt->FindWithTag(Tags::GameUI)->transform().Find(path)->gameObject();
    }
    // Looks the weapon up anew on each call; a reference kept from before a switch would still
    // point at the weapon put away.
    WeaponController& inHand() { return *rt->FindObjectOfType<WeaponInventory>()->currentWeapon(); }
};

TEST(PlayerWeapons, TheNumberKeysDrawTheirSlotsWeaponAndTheHudNamesTheWeaponInHand) {
    ArmedMission mission;
    EXPECT_EQ(mission.Label("weaponName"), "AK-47");
    // Only the full magazine of 30 is fixed here; the reserve is taken from the weapon, so the
    // catalogue may change it.
    EXPECT_EQ(mission.Label("ammoText"), "30 / " + std::to_string(mission.inHand().reserveAmmo()));

    mission.Press("Secondary Weapon");
    EXPECT_EQ(mission.Label("weaponName"), "M9");
    EXPECT_EQ(mission.inHand().stats.weaponNumber, 6);
    mission.Press("Secondary Weapon");
    EXPECT_EQ(mission.Label("weaponName"), "M9") << "a second press keeps the sidearm";
    mission.Press("Primary Weapon");
    EXPECT_EQ(mission.Label("weaponName"), "AK-47");
    // With two weapons carried, switching away from the AK-47 can only land on the M9.
    mission.Press("Switch Weapon");
    EXPECT_EQ(mission.Label("weaponName"), "M9");
}

TEST(PlayerWeapons, AReloadShowsABarThatFillsUntilTheMagazineIsFull) {
    ArmedMission mission;
    mission.rt.Frames(30);  // ready to fire
    mission.touch.SetVirtualButton("Fire", true);
    mission.rt.Frames(20);
    mission.touch.SetVirtualButton("Fire", false);
    SceneObject& indicator = mission.Hud("reloadIndicator");
    EXPECT_FALSE(indicator.activeSelf());
    int left = mission.inHand().ammoInMagazine();
    // The burst has to spend at least one round, or the reload below would have nothing to refill.
    ASSERT_LT(left, 30);

    mission.Press("Reload");
    EXPECT_TRUE(indicator.activeSelf());
    Image& bar = *mission.Hud("reloadIndicator/reloadBar").GetComponent<Image>();
    // Taken after the two frames Press uses. Forty frames later the bar must have grown by more
    // than 0.2 without being full.
    float early = bar.fillAmount();
    mission.rt.Frames(40);
    EXPECT_GT(bar.fillAmount(), early + 0.2f);
    EXPECT_LT(bar.fillAmount(), 1);

    // Runs the whole reload time, at 60 frames a second, on top of the frames already spent, so
    // the reload is certainly over.
    mission.rt.Frames(int(mission.inHand().stats.reloadTime * 60));
    EXPECT_FALSE(indicator.activeSelf());
    EXPECT_EQ(mission.Label("ammoText").substr(0, 4), "30 /");
}

// A mission opened on a fresh save, before the hub wrote the defaults, carries the new player's
// M4 and Sniper without a word; a slot holding something that is no weapon is named in the log.
TEST(PlayerWeapons, AFreshSaveCarriesTheStartingLoadoutQuietlyAndAFaultySlotIsNamed) {
    MissionSceneFixture fresh;
    fresh.Load(3);
    fresh.rt.Frames(3);
    auto& carried = fresh.rt->FindObjectOfType<WeaponInventory>()->weapons;
    ASSERT_EQ(carried.size(), 2u);
    EXPECT_EQ(carried[0]->stats.weaponNumber, 1);
    EXPECT_EQ(carried[1]->stats.weaponNumber, 3);
    EXPECT_FALSE(fresh.rt.Logged("WeaponInventory"));

    MissionSceneFixture faulty;
    // Zero is no weapon number, so the slot falls back to weapon 1, just as an unwritten slot
    // does, but this time with a log line.
    faulty.rt.store->SetInt("PrimaryWeapon", 0);
    faulty.Load(3);
    faulty.rt.Frames(3);
    EXPECT_EQ(faulty.rt->FindObjectOfType<WeaponInventory>()->weapons[0]->stats.weaponNumber, 1);
    EXPECT_TRUE(faulty.rt.Logged("\"PrimaryWeapon\" holds 0"));
}

// What a weapon's model is made of, as one comparable line: its parts' names and sizes.
std::string Silhouette(const SceneObject& model) {
    // Sizes become whole thousandths, so 0.25 reads as 250 and smaller differences vanish.
    // Positions and colours are left out: guns that differ only in those count as alike.
    std::string shape;
    for (const Transform* part : model.transform().children()) {
        Vector3 s = part->localScale();
        shape += part->gameObject().name + ":" + std::to_string(int(s.x * 1000)) + "x" +
                 std::to_string(int(s.y * 1000)) + "x" + std::to_string(int(s.z * 1000)) + " ";
    }
    return shape;
}

TEST(PlayerWeapons, EveryGunLooksItsOwnAndFlashesAtTheTipOfItsBarrel) {
    MissionSceneFixture world;
    std::set<std::string> silhouettes;
    for (int number = 1; number <= 8; ++number) {
        WeaponStats stats = CatalogueWeaponStats(number);
        SceneObject& weapon = world.rt->CreateObject(stats.name);
        // The controller and its stats are in place before the model is built, since the muzzle
        // read below is set during that build.
        auto& controller = weapon.AddComponent<WeaponController>();
        controller.stats = stats;
        BuildWeaponModel(weapon, stats);
        Transform* found = weapon.transform().Find("Model");
        ASSERT_NE(found, nullptr) << stats.name;
        const SceneObject& model = found->gameObject();
        EXPECT_TRUE(silhouettes.insert(Silhouette(model)).second)
            << stats.name << " looks like another gun";

        if (stats.melee) {
            EXPECT_FALSE(controller.muzzle) << "a blade does not flash";
            continue;
        }
        ASSERT_TRUE(controller.muzzle) << stats.name;
        // The front end of the part reaching farthest forward: a turned part (a barrel) lies
        // along its height.
        float front = -1;
        for (const Transform* part : model.transform().children()) {
            if (!part->gameObject().GetComponent<MeshRenderer>()) continue;
            bool turned = part->localRotation() != Quaternion::identity();
            // For example, a turned barrel centred at z 0.5 with a height of 0.4 ends at 0.7.
            float half = (turned ? part->localScale().y : part->localScale().z) / 2;
            front = std::max(front, part->localPosition().z + half);
        }
        EXPECT_NEAR(controller.muzzle->localPosition().z, front, 0.015f) << stats.name;
    }
}

}  // namespace
