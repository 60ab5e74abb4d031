/*
 * Keeps the list of characters and answers target searches from a grid built out of it. Add and
 * Remove change Npcs and links together and bump listVersion, by which Grid() knows its copy is
 * stale. FindClosestTarget weighs the player against the grid's best match, while MoveFollowers
 * walks the list itself.
 */
#include "kit/NpcDirectory.h"

#include <algorithm>

#include "kit/NpcLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"

NpcDirectory* NpcDirectory::Find(const Runtime& runtime) {
    SceneObject* manager = runtime.Find(ObjectNames::NpcManager);
    return manager ? manager->GetComponent<NpcDirectory>() : nullptr;
}

// Tags are compared by their text, but the table stores the pointer it was given, so the tag's
// characters must outlive this directory. A remembered object that has gone, is inactive or has
// lost the tag is looked up again in its existing entry, as is an earlier miss.
SceneObject* NpcDirectory::FindWithTag(const char* tag) {
    for (auto& [name, object] : tagged) {
        if (std::string_view(name) != tag) continue;
        if (object && object->activeInHierarchy() && object->CompareTag(tag)) return object.get();
        object = runtime().FindWithTag(tag);
        return object.get();
    }
    SceneObject* found = runtime().FindWithTag(tag);
    tagged.emplace_back(tag, found);
    return found;
}

void NpcDirectory::Add(SceneObject& npc) {
    bool known = std::any_of(Npcs.begin(), Npcs.end(),
                             [&](const Ref<SceneObject>& r) { return r.RefersTo(npc); });
    if (known) return;
    Npcs.emplace_back(npc);
    links.emplace_back(npc.GetComponent<NpcLink>());
    ++listVersion;
}

void NpcDirectory::Remove(const SceneObject& npc) {
    // Links can be compacted alongside Npcs only while both have the same length. After an entry
    // is added by hand they are left alone, and LinkAt goes by the objects instead.
    bool aligned = links.size() == Npcs.size();
    size_t kept = 0;
    for (size_t i = 0; i < Npcs.size(); ++i) {
        // Destroyed entries are dropped in the same pass; the survivors keep their order, which
        // decides ties in the search.
        if (Npcs[i].get() == &npc || !Npcs[i]) continue;
        Npcs[kept] = Npcs[i];
        if (aligned) links[kept] = links[i];
        ++kept;
    }
    Npcs.resize(kept);
    if (aligned) links.resize(kept);
    ++listVersion;
}

NpcLink* NpcDirectory::LinkAt(size_t i) const {
    // The list is public: an entry added to it by hand is looked up as it is met.
    if (links.size() == Npcs.size()) return links[i].get();
    return Npcs[i] ? Npcs[i]->GetComponent<NpcLink>() : nullptr;
}

int NpcDirectory::MoveFollowers(Vector3 point) {
    int sent = 0;
    bool replied = false;
    for (size_t i = 0; i < Npcs.size(); ++i) {
        NpcLink* npc = Npcs[i] ? LinkAt(i) : nullptr;
        // Only side 1 characters that follow or already have a move order are sent, and never a
        // leader.
        if (!npc || npc->leadPlayer || npc->factionNum != 1 ||
            !(npc->followPlayer || npc->orderedMove))
            continue;
        npc->GoToPosition(point, true);
        // A character sent once can be sent again although it no longer follows, provided
        // orderedMove is set.
        npc->followPlayer = false;
        ++sent;
        AudioSource* voice = npc->vocalFx.get();
        // One voice answers for the group; a character without a voice or a clip leaves the reply
        // to the next one sent.
        if (replied || !voice || !(npc->moveToFx1 || npc->moveToFx2)) continue;
        voice->clip = random().value() > 0.5f ? npc->moveToFx1 : npc->moveToFx2;
        voice->pitch = random().Range(0.94f, 1.0f);
        voice->spatialBlend = 0;
        voice->PlayOneShot(voice->clip);
        replied = true;
    }
    return sent;
}

const NpcGrid& NpcDirectory::Grid() const {
    int64_t frame = time().frameCount;
    // The size is compared as well because Npcs is public: an entry pushed by hand does not bump
    // listVersion.
    if (frame == gridFrame && gridVersion == listVersion && gridSize == Npcs.size()) return grid;
    grid.Clear();
    for (size_t i = 0; i < Npcs.size(); ++i) {
        SceneObject* entry = Npcs[i].get();
        NpcLink* link = entry ? LinkAt(i) : nullptr;
        // The list position goes in with the character, so that ties can be settled by it and the
        // entry found again in Npcs.
        if (link) grid.Add(i, *link, link->factionNum, entry->transform().position());
    }
    grid.Build();
    gridFrame = frame;
    gridVersion = listVersion;
    gridSize = Npcs.size();
    return grid;
}

NpcSearchResult NpcDirectory::FindClosestTarget(const NpcLink& caller, Vector3 position,
                                                float range, int factionNum,
                                                const NpcSearchPlayer* player) const {
    // A hunter goes for the player whoever else is about.
    if (player && caller.huntPlayer) return {NpcSearchResult::Kind::Player, nullptr};

    float playerRange = range;
    // With a range of 40 and a sneakRangeMod of 0.5, a crouching player is noticed within 20 and a
    // prone one within 15; a player already heard keeps the full 40.
    if (player && !caller.heardPlayer) {
        if (player->crouched) {
            playerRange = range * caller.sneakRangeMod;
        } else if (player->prone) {
            playerRange = range * caller.sneakRangeMod * 0.75f;
        }
    }
    float playerDistance = player ? Distance(position, player->position) : 0.0f;
    // Side 1 callers never pick the player here; only huntPlayer above sends them after one.
    bool playerInReach = player && factionNum != 1 && playerDistance < playerRange;
    // No one beyond a player in reach could be chosen over them.
    float lookWithin = playerInReach ? std::min(range, playerDistance) : range;

    NpcGrid::Nearest best = Grid().Find(position, range, lookWithin, factionNum, &caller);
    if (best.link && !Npcs[best.index]) {
        // Destroyed since the grid was filled: never hand it out.
        gridFrame = -1;
        best = Grid().Find(position, range, lookWithin, factionNum, &caller);
    }
    float bestDistance = best.link ? best.distance : range;
    // The comparison is strict, so a hostile character exactly as far away as the player is chosen
    // over them.
    if (playerInReach && playerDistance < bestDistance)
        return {NpcSearchResult::Kind::Player, nullptr};
    if (best.link) return {NpcSearchResult::Kind::Npc, best.link};
    return {};
}
