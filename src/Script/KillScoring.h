#pragma once

#include "kit/GameScoringLink.h"

class Runtime;

// The game's scoring that the kit's damage handling runs at a death: the experience award and
// the lifetime kill and head-shot counts. The game's composition root adds it to the runtime.
class KillScoring : public ScoringLink {
public:
    explicit KillScoring(Runtime& runtime) : runtime(runtime) {}

    void SetExperience(float exp) override;
    void SaveTotalEnemiesKilledInAllLevels() override;
    void SaveTotalHeadShoot() override;
    // Credits the weapon in the player's hand.
    void RecordPlayerKill(float metres) override;

private:
    Runtime& runtime;
};
