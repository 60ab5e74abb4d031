#pragma once

#include <span>

#include "platform/runtime/Ref.h"
#include "platform/runtime/Template.h"

class WaypointRoute;

// The kinds of character the mission scene makes: four enemies and the friendly soldier.
enum class CharacterKind { Zombie, AnimatedZombie, BossZombie, Soldier, Friend };

// The layer of the minimap markers: drawn by the minimap's top-down view, left out of the
// player's own camera.
inline constexpr int kMinimapMarkLayer = 21;

// What sets one kind apart.
struct CharacterLook {
    CharacterKind kind;
    // The template's name: instances are named name + "(Clone)". A friend must be "Friends", so
    // its death does not count towards the kill target.
    const char* name;
    float hitPoints;
    // Metres from the feet to the top of the head.
    float height;
    // Damage factor of a hit through the head.
    float headMultiplier;
    // Experience for the kill.
    int expValue;
    bool animatedDeath;
    bool boss;
    // A gun (bursts at range) instead of claws.
    bool armed;
};

// How a kind fights: the behaviour's numbers (AI) and its weapon's (NpcWeapon).
struct CharacterFighting {
    CharacterKind kind;
    int factionNum;
    // Metres per second running and walking (patrols walk).
    float runSpeed, walkSpeed;
    // Metres: it attacks within shootRange, sees within attackRange, hears shots within
    // listenRange.
    float shootRange, attackRange, listenRange;
    // Degrees off its facing it still attacks at; seconds of extra recovery after an attack.
    float shootAngle, shotDuration;
    // Hit points each blow or shot takes, seconds between them, degrees of scatter.
    float damage, fireInterval, inaccuracy;
};
const CharacterFighting& FightingOf(CharacterKind kind);

// What one character of a group is told to do.
struct CharacterRole {
    enum class Order { StandWatch, Hunt, Patrol };
    Order order = Order::StandWatch;
    // For Patrol: the route, and the 1-based number of its first waypoint.
    Ref<WaypointRoute> route;
    int firstWaypoint = 1;
};

std::span<const CharacterLook> CharacterLooks();
const CharacterLook& LookOf(CharacterKind kind);

// The recipe of one kind, standing on its origin and facing +Z:
//
//   <name>         layer 10, tag "Flesh" ("Usable" for a friend): a CapsuleCollider over the
//                  legs and body (the head stays clear of it, so a shot at the head meets the
//                  head's hit box first), DamageableCharacter, NpcWeapon, an Animator with the
//                  character states ("AnimState" 0, idle), a NavAgent and the behaviour (AI)
//                  with the kind's fighting numbers, voice and steps, told to do `role`
//     "Body", "LegL", "LegR", "ArmL", "ArmR"   the drawn parts, posed by the renderer
//     "Chest"      a hit box (layer 13) forwarding hits as they are
//     "Head"       the drawn head and its hit box, forwarding hits × headMultiplier
//     "Gun"        armed kinds: the gun in the hands, dropped at death
//     "healthBar"  a Slider from 0 to the hit points, turned towards the main camera
//     "enemyMapMark"  the minimap marker, on kMinimapMarkLayer
Template CharacterTemplate(CharacterKind kind, CharacterRole role = {});
