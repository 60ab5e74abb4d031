#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Template.h"

class Transform;

// Brings characters into the scene over time: it keeps up to maxActiveNpcs of them alive, each
// made from one of its templates drawn at random, until it has made totalNpcs. A character it
// makes is marked `spawned` before it wakes, then sent to the rally point (if any) and started
// on its way onto the navmesh.
class NpcSpawnPoint : public Component {
public:
    // What it makes; one is drawn for each character. An empty list makes nothing (and says so
    // once in the log).
    std::vector<Template> npcTemplates;
    // Living characters of this point at once, 1 or more.
    int maxActiveNpcs = 3;
    // Characters it makes in all; 0 for no end.
    int totalNpcs = 0;
    // Seconds of scaled time between two characters; the first comes at once.
    float spawnDelay = 5;
    // Metres around the point, on the ground plane, where a character may appear.
    float spawnRadius = 0;
    // Optional: where new characters run to first (their home from then on).
    Ref<Transform> rallyPoint;

    // Characters made so far.
    int madeCount() const { return made; }
    // A character of this point died: it no longer counts towards maxActiveNpcs.
    void Forget(const SceneObject& npc);

    void Start() override;

private:
    TimedRoutine KeepSpawning();
    void SpawnOne();

    std::vector<Ref<SceneObject>> living;
    int made = 0;
};
