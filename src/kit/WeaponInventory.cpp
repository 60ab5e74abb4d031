/*
 * Builds the carried list from two saved slot numbers, then turns input into weapon switches and
 * grenade throws. Start resolves each number to a weapon object, switches off all the weapons it
 * finds and hands over to SelectWeapon, which the later switches also go through, so the index,
 * the active object and the draw timing change together. A throw runs as a timed routine beside
 * this; while its flag is up, Update ignores the switch controls and ThrowGrenade refuses another
 * throw.
 */
#include "kit/WeaponInventory.h"

#include <string>

#include "kit/ClipAtPoint.h"
#include "kit/FirstPersonPlayer.h"
#include "kit/Grenade.h"
#include "kit/InputMap.h"
#include "kit/WeaponController.h"
#include "kit/WeaponStats.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

// The starting loadout of a new player: the M4 and the Sniper.
constexpr int kFirstPrimary = 1;
constexpr int kFirstSecondary = 3;

}  // namespace

WeaponController* WeaponInventory::currentWeapon() const {
    // The list is empty until Start fills it, so the default index 0 has to be checked against the
    // size too.
    if (currentWeaponIndex < 0 || currentWeaponIndex >= int(weapons.size())) return nullptr;
    return weapons[size_t(currentWeaponIndex)].get();
}

void WeaponInventory::Start() {
    if (auto* player = runtime().FindObjectOfType<FirstPersonPlayer>())
        input = player->gameObject().GetComponent<InputMap>();

    int primary = SlotNumber(keys::loadout::PrimaryWeapon, kFirstPrimary);
    int secondary = SlotNumber(keys::loadout::SecondaryWeapon, kFirstSecondary);
    weapons.clear();
    weapons.emplace_back(Carry(primary));
    // Two slots naming the same weapon give a list of one; NextWeapon and the secondary control
    // then do nothing, as both need a second entry.
    if (secondary != primary) weapons.emplace_back(Carry(secondary));

    for (WeaponController* weapon : gameObject().GetComponentsInChildren<WeaponController>(true)) {
        weapon->gameObject().SetActive(false);
    }
    // Comes after the loop above, which has just switched off the carried weapons as well.
    SelectWeapon(0);
}

void WeaponInventory::Update() {
    if (!input) return;
    if (!offhandThrowActive) {
        if (input->switchWeaponPress) NextWeapon();
        if (input->primaryWeaponPress) SelectWeapon(0);
        if (input->secondaryWeaponPress && weapons.size() > 1) SelectWeapon(1);
    }
    if (input->grenadePress) ThrowGrenade();
}

void WeaponInventory::OnDisable() {
    // Throw lowers this flag only after its last wait, so a throw that never gets there would
    // otherwise block switching and further throws.
    offhandThrowActive = false;
}

void WeaponInventory::SelectWeapon(int index) {
    if (weapons.empty()) return;
    int count = int(weapons.size());
    // The remainder of a negative index is negative in C++, hence the added count. With two
    // weapons, 2 wraps to 0, and -1 becomes (-1 + 2) % 2 = 1.
    index = ((index % count) + count) % count;
    // Must run before the index changes, because currentWeapon() reads it to find the weapon to
    // put away.
    if (WeaponController* old = currentWeapon()) old->gameObject().SetActive(false);
    currentWeaponIndex = index;
    switchTime = float(time().time);
    if (WeaponController* weapon = currentWeapon()) {
        // Activation precedes Draw because a weapon takes readyTimeAmt from its stats when it
        // wakes, and Draw counts the ready delay from that field.
        weapon->gameObject().SetActive(true);
        weapon->Draw();
    }
}

void WeaponInventory::NextWeapon() {
    if (weapons.size() > 1) SelectWeapon(currentWeaponIndex + 1);
}

void WeaponInventory::ThrowGrenade() {
    if (offhandThrowActive) return;
    if (!grenadeTemplate) {
        log().Line("WeaponInventory: no grenade template is set; nothing is thrown");
        return;
    }
    StartRoutine(Throw());
}

// The slot's weapon number, or the new player's choice when the slot holds no catalogue number.
// A slot never written is a fresh save (a mission opened before the hub wrote the defaults):
// it carries the new player's choice without a word.
int WeaponInventory::SlotNumber(std::string_view key, int fallback) {
    if (!store().HasKey(key)) return fallback;
    int number = store().GetInt(key);
    if (IsWeaponNumber(number)) return number;
    log().Line("WeaponInventory: \"" + std::string(key) + "\" holds " + std::to_string(number) +
               ", not a weapon number (1-8); carrying weapon " + std::to_string(fallback));
    return fallback;
}

WeaponController& WeaponInventory::Carry(int weaponNumber) {
    for (WeaponController* weapon : gameObject().GetComponentsInChildren<WeaponController>(true)) {
        // A weapon already under the holder wins over the catalogue and keeps its own stats;
        // weaponModel is not called for it.
        if (weapon->stats.weaponNumber == weaponNumber) return *weapon;
    }
    WeaponStats stats = CatalogueWeaponStats(weaponNumber);
    // The stats must be in place before the weapon wakes.
    Runtime::ActivationBatch batch(runtime());
    // The batch above stays open until the function returns, so the object, its stats and its
    // model are all set up within it.
    SceneObject& object = runtime().CreateObject(stats.name, &transform());
    auto& weapon = object.AddComponent<WeaponController>();
    weapon.stats = stats;
    if (weaponModel) weaponModel(object, stats);
    return weapon;
}

TimedRoutine WeaponInventory::Throw() {
    offhandThrowActive = true;
    co_await WaitForSeconds{throwReleaseDelay};

    // Read after the wait, so the grenade follows the view at the moment of release, not at the
    // request. It starts 0.6 m ahead of that point.
    Transform& from = ThrowTransform();
    Vector3 start = from.position() + from.forward() * 0.6f;
    SceneObject& grenade = runtime().Instantiate(grenadeTemplate, start, from.rotation());
    if (auto* fuse = grenade.GetComponent<Grenade>()) {
        auto* player = runtime().FindObjectOfType<FirstPersonPlayer>();
        fuse->thrower = player ? &player->gameObject() : nullptr;
        fuse->thrownByPlayer = true;
    }
    if (auto* body = grenade.GetComponent<Rigidbody>()) {
        // The lift is along world up, whatever the pitch: with the defaults a level throw leaves
        // at 14 m/s forward and 3 m/s up.
        body->SetVelocity(from.forward() * throwSpeed + Vector3::up() * throwLift);
    }
    PlayClipAtPoint(runtime(), throwSound, start);

    // Both delays count from the request, so only the difference is left to wait: 0.7 - 0.2 = 0.5
    // s by default.
    co_await WaitForSeconds{throwDuration - throwReleaseDelay};
    offhandThrowActive = false;
}

Transform& WeaponInventory::ThrowTransform() const {
    if (Transform* origin = throwOrigin.get()) return *origin;
    if (Camera* camera = Camera::main(runtime())) return camera->transform();
    return transform();
}
