#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

class AudioSource;
class NpcSpawnPoint;
struct AudioClip;

// Layer crossing: the kit's NPC parts (the directory's target search, the NPC weapon, the spawn
// point) work on the character's behaviour component, `AI`, which lives above the kit. `AI`
// derives from this link, so the fields below are its own fields under its own names, and the
// kit finds it with GetComponent<NpcLink>() on the character's object.
class NpcLink : public Component {
public:
    // Side: 1 the player's, 2 hostile to the player and to sides 1 and 3, 3 hostile to every
    // side but 3 (IsHostileSide).
    int factionNum = 1;
    // Metres above the character's origin of its eyes; its weapon fires from there.
    float eyeHeight = 0.4f;
    // World point the character aims at; its NpcWeapon fires towards it, reading it again for
    // every shot of a burst.
    Vector3 lastVisibleTargetPosition;
    // A hunter always goes for the player.
    bool huntPlayer = false;
    // It heard the player's gunfire: the player's crouch or prone no longer hides them.
    bool heardPlayer = false;
    // Factor on the detection range for a crouching player (× 0.75 more when prone).
    float sneakRangeMod = 0.4f;
    // Set by an NpcSpawnPoint that created the character, before it wakes.
    bool spawned = false;
    // The spawn point that made it; it forgets the character at its death.
    Ref<NpcSpawnPoint> NPCSpawnerComponent;
    // The character's voice; the damage handling silences it at death. Optional.
    Ref<AudioSource> vocalFx;

    // ---- What the damage handling writes and reads ---------------------------------------------
    // Being hit by the player does not turn the character against the player.
    bool ignoreFriendlyFire = false;
    // Scaled time of the last hit; −16 means long ago.
    float attackedTime = -16;
    // A hit made the character turn on its attacker; cleared when it drops that target.
    bool damaged = false;
    // The player hurt it: a character of the player's side then takes notice of the player.
    bool playerAttacked = false;
    // The last sight test found the player behind the character: a melee hit then back-stabs.
    bool playerIsBehind = false;

    // ---- What the directory's move order reads and writes --------------------------------------
    // Kept out of the move order.
    bool leadPlayer = false;
    // A commanded friend follows the player; an ordered one runs to its home position.
    bool followPlayer = false;
    bool orderedMove = false;
    // Replies to a move order, played by the first character that has one. Not owned.
    const AudioClip* moveToFx1 = nullptr;
    const AudioClip* moveToFx2 = nullptr;

    // Its target is still worth shooting at: the player body, the player's lean point, or a
    // character whose behaviour is enabled. An NpcWeapon's burst ends once this is false.
    virtual bool HasLiveTarget() const = 0;
    // Puts the character on the navmesh and starts its behaviour; an NpcSpawnPoint runs it on
    // every character it creates.
    virtual TimedRoutine SpawnNPC() = 0;
    // Sets the home position and, with runToPos, an ordered run to it.
    virtual void GoToPosition(Vector3 position, bool runToPos) = 0;
    // A hit turned the character on the player, or on the attacking character `attacker`.
    virtual void TargetPlayer() = 0;
    virtual void TargetCharacter(NpcLink& attacker) = 0;
};

// Whether a character of side `mine` attacks one of side `theirs`.
bool IsHostileSide(int mine, int theirs);
