#pragma once

#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class AudioSource;
class NpcLink;
struct AudioClip;

// A character's weapon: a gun that fires bursts, or a melee blow (claws, a knife). Its character's
// behaviour asks it to fire (Fire); it shoots from the character's eyes towards the character's
// aim point (NpcLink::lastVisibleTargetPosition, read again for every shot), scattered by its
// inaccuracy, and hurts the first thing its ray meets on the AI's layers: the player, another
// character, or a hit box of one.
//
// A request is ignored while the weapon reloads, while a burst is still running, and within
// fireInterval of its last shot. Otherwise it fires at once and a gun goes on by itself, one
// shot every fireInterval, until the burst (burstShots plus 0 to randomExtraShots more) is done
// or the character's target is no longer worth shooting (NpcLink::HasLiveTarget).
class NpcWeapon : public Component {
public:
    // A blow within meleeRange instead of a gun: one per request, no burst, no magazine.
    bool melee = false;
    // Hit points each shot or blow takes, 0 or more.
    float damage = 10;
    // Seconds of scaled time between two shots or blows.
    float fireInterval = 0.15f;
    // Shots of a burst, 1 or more, and up to this many more drawn for each burst.
    int burstShots = 3;
    int randomExtraShots = 2;
    // Degrees: each shot strays within a cone about this wide each side of the aim.
    float inaccuracy = 2;
    // Metres a shot carries, and a blow reaches.
    float range = 100;
    float meleeRange = 2.2f;
    // Newton-seconds a hit pushes into loose bodies and the limbs of those it kills.
    float force = 3;
    // Shots between reloads (0: never reloads), and seconds of scaled time a reload takes.
    int magazineSize = 30;
    float reloadTime = 2;
    // The layers a shot can meet: level geometry, characters, the player, hit boxes, props.
    uint32_t layerMask = 1059841;
    // Heard at each shot or blow, and at a reload; null: silent. Not owned.
    const AudioClip* fireSound = nullptr;
    const AudioClip* reloadSound = nullptr;
    float fireVolume = 0.9f;

    bool reloading() const { return reloading_; }
    // Shots left before the next reload.
    int ammo() const { return ammo_; }

    // A request to fire at the character's aim point (see above).
    void Fire();

    // Its own speaker.
    void Awake() override;
    // A full magazine.
    void Start() override;
    void OnDisable() override;

private:
    TimedRoutine Burst(int shots);
    TimedRoutine Reload();
    // One shot or blow; false when the magazine was empty and a reload began instead.
    bool Shoot();

    Ref<NpcLink> link;
    Ref<AudioSource> voice;
    double lastShotTime = -1e9;
    int ammo_ = 0;
    bool reloading_ = false;
    bool bursting = false;
    bool reportedNoLink = false;
};
