#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Template.h"

class InputMap;
class SceneObject;
class Transform;
class WeaponController;
struct AudioClip;
struct WeaponStats;

// The weapons the player carries, on the weapon holder (`FirstPersonPlayer.weaponObj`), and the
// off-hand grenade throw.
//
// When it starts it takes the two weapons whose catalogue numbers "PrimaryWeapon" and
// "SecondaryWeapon" hold, primary first: a WeaponController already below the holder with that
// number, or else a new one made from the kit's catalogue. Every other weapon below the holder
// is put away, and only the current weapon's object is active. "Switch Weapon" draws the next
// carried weapon, "Primary Weapon" and "Secondary Weapon" the one of that slot; a throw request
// from the input (one per press or HUD request) throws one grenade along the view.
class WeaponInventory : public Component {
public:
    // The carried weapons in switching order.
    std::vector<Ref<WeaponController>> weapons;
    // Gives a weapon made from the catalogue its look (below its object); left empty, it has none.
    std::function<void(SceneObject& weapon, const WeaponStats& stats)> weaponModel;
    // Index into `weapons` of the weapon in hand.
    int currentWeaponIndex = 0;
    // Scaled time of the last weapon switch (or of the first draw).
    float switchTime = -16;
    // A grenade throw is under way: the off hand is busy and no other throw or switch starts.
    bool offhandThrowActive = false;

    // ---- Grenades ------------------------------------------------------------------------------
    // The grenade thrown (the scene gives it its fuse, body and look); left empty, no grenade is
    // thrown and the log says so.
    Template grenadeTemplate;
    // Metres per second along the view, and upwards on top of it.
    float throwSpeed = 14;
    float throwLift = 3;
    // Seconds of scaled time from the request until the grenade leaves the hand, and until the
    // hand is free again.
    float throwReleaseDelay = 0.2f;
    float throwDuration = 0.7f;
    // Heard as it is thrown; null: silent. Not owned.
    const AudioClip* throwSound = nullptr;
    // Where throws start and point; null: the main camera, or the holder itself without one.
    Ref<Transform> throwOrigin;

    // The weapon in hand; null before the start or with nothing carried.
    WeaponController* currentWeapon() const;
    // Puts the current weapon away and draws the one at `index` (wrapped into range).
    void SelectWeapon(int index);
    void NextWeapon();
    // Starts a throw, unless one is under way.
    void ThrowGrenade();

    void Start() override;
    // The switch and slot controls, and the throw request.
    void Update() override;
    // A throw cut short by the holder going away leaves the hand free.
    void OnDisable() override;

private:
    WeaponController& Carry(int weaponNumber);
    int SlotNumber(std::string_view key, int fallback);
    TimedRoutine Throw();
    Transform& ThrowTransform() const;

    Ref<InputMap> input;
};
