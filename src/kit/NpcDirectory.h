#pragma once

#include <cstdint>
#include <vector>

#include "kit/NpcGrid.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

class NpcLink;
class Runtime;

// Where the player stands, as the closest-target search weighs them.
struct NpcSearchPlayer {
    Vector3 position;
    bool crouched = false;
    bool prone = false;
};

// What the closest-target search chose. The caller applies it to its own target fields.
struct NpcSearchResult {
    enum class Kind { Nothing, Player, Npc };
    Kind kind = Kind::Nothing;
    // For Npc: the character chosen; valid for this frame.
    NpcLink* npc = nullptr;
};

// Every character of the scene, on the object named "NPC Manager". Each character's behaviour
// (`AI`) registers itself here when it starts and its DamageableCharacter takes it out at death.
class NpcDirectory : public Component {
public:
    // The registered characters, in the order they registered. A destroyed one reads null until
    // it is removed.
    std::vector<Ref<SceneObject>> Npcs;

    // The directory on the active object named "NPC Manager", or null when the scene has none.
    static NpcDirectory* Find(const Runtime& runtime);

    // The first active object with the tag, as Runtime::FindWithTag finds it, remembered for the
    // next character that asks while it stays alive, active and so tagged: a crowd coming to
    // life finds the main camera and the HUD once, not once per character.
    SceneObject* FindWithTag(const char* tag);

    // Appends the character unless it is registered already.
    void Add(SceneObject& npc);
    // Does nothing for a character that is not registered.
    void Remove(const SceneObject& npc);

    // The nearest thing `caller` should go for, within `range` metres of `position`, for a
    // caller of side `factionNum`:
    //   - the player when the caller hunts, or, for a caller not on the player's side, when the
    //     player is nearer than the player range and nearer than any hostile character. The
    //     player range is `range`, cut to range × sneakRangeMod for a crouching player and
    //     × sneakRangeMod × 0.75 for a prone one, unless the caller heard them;
    //   - otherwise the nearest registered character of a hostile side closer than `range`
    //     (the earlier in the list on a tie), skipping the caller and characters without a
    //     behaviour;
    //   - otherwise nothing.
    // player: null when there is no player body in the scene.
    // Characters are weighed where they stood, and on the side they were on, at the frame's
    // first search (or the first since the list changed); a character moved or turned to another
    // side later in the same frame is weighed anew from the next frame on.
    NpcSearchResult FindClosestTarget(const NpcLink& caller, Vector3 position, float range,
                                      int factionNum, const NpcSearchPlayer* player) const;

    // The player's move order: every registered character, in list order, of the player's side
    // that follows the player or was ordered somewhere, and does not lead, runs to `point` and
    // stops following. The first of them with a move reply says it (moveToFx1 or moveToFx2,
    // evenly) on its voice, not positional. Returns how many were sent.
    int MoveFollowers(Vector3 point);

private:
    // The behaviour of Npcs[i], found once when it registers: a search weighs every character
    // and looking each one's up again would cost more than the weighing.
    NpcLink* LinkAt(size_t i) const;

    // The grid the search looks in, filled again when the frame or the list has changed since.
    const NpcGrid& Grid() const;

    std::vector<Ref<NpcLink>> links;
    // Bumped by every Add and Remove.
    uint64_t listVersion = 0;
    mutable NpcGrid grid;
    mutable int64_t gridFrame = -1;
    mutable uint64_t gridVersion = 0;
    mutable size_t gridSize = 0;
    std::vector<std::pair<const char*, Ref<SceneObject>>> tagged;
};
