/*
 * Runs one timed loop from Start: at each turn it drops dead or vanished characters from the
 * living list and makes one more if there is room. A new character is marked while its template
 * builds, put on the list, then given its home and started. Forget can take a character off the
 * list before the next sweep.
 */
#include "kit/NpcSpawnPoint.h"

#include <algorithm>

#include "kit/DamageableCharacter.h"
#include "kit/NpcLink.h"
#include "platform/runtime/Runtime.h"

namespace {

// A character without a DamageableCharacter counts as alive for as long as its reference holds.
bool Alive(const Ref<SceneObject>& npc) {
    if (!npc) return false;
    auto* body = npc->GetComponent<DamageableCharacter>();
    return !body || !body->dead();
}

}  // namespace

void NpcSpawnPoint::Forget(const SceneObject& npc) {
    std::erase_if(living, [&](const Ref<SceneObject>& r) { return r.get() == &npc; });
}

void NpcSpawnPoint::Start() {
    if (npcTemplates.empty()) {
        log().Line("NpcSpawnPoint on \"" + gameObject().name +
                   "\": npcTemplates is empty, nothing will spawn");
        return;
    }
    StartRoutine(KeepSpawning());
}

TimedRoutine NpcSpawnPoint::KeepSpawning() {
    while (totalNpcs == 0 || made < totalNpcs) {
        std::erase_if(living, [](const Ref<SceneObject>& npc) { return !Alive(npc); });
        // One attempt per turn: with maxActiveNpcs 3 and three alive it makes none and looks again
        // after spawnDelay.
        if (int(living.size()) < std::max(maxActiveNpcs, 1)) SpawnOne();
        co_await WaitForSeconds{spawnDelay};
    }
}

void NpcSpawnPoint::SpawnOne() {
    const Template& recipe = npcTemplates[size_t(random().Range(0, int(npcTemplates.size())))];
    // Marked before it wakes, so its own enable step leaves the start to us.
    Template marked{recipe.name, [&recipe, this](SceneObject& root) {
                        // The recipe has to build first, or the link it adds would not be there to
                        // mark.
                        if (recipe.build) recipe.build(root);
                        if (auto* link = root.GetComponent<NpcLink>()) {
                            link->spawned = true;
                            link->NPCSpawnerComponent = this;
                        }
                    }};
    Vector3 position = transform().position();
    // Each axis is drawn separately, so the area is a square: a radius of 5 reaches about 7.1 m at
    // the corners.
    if (spawnRadius > 0) {
        position += Vector3(random().Range(-spawnRadius, spawnRadius), 0,
                            random().Range(-spawnRadius, spawnRadius));
    }
    SceneObject& npc = runtime().Instantiate(marked, position, transform().rotation());
    living.emplace_back(npc);
    ++made;

    auto* link = npc.GetComponent<NpcLink>();
    if (!link) return;
    if (rallyPoint) link->GoToPosition(rallyPoint->position(), true);
    link->StartRoutine(link->SpawnNPC());
}
