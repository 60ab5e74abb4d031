#pragma once

#include "platform/runtime/Service.h"

class Runtime;
class SaveStore;

// The player's experience values that every LevelUpStats shares, kept for the life of the
// runtime (the process, in the game) across scene loads. They mirror "expLevel", "CurExp" and
// "ReqExp" once loaded, and they are loaded from the store on first use — by an award or by a
// panel, whichever comes first — so an award made before any panel was shown adds to the
// player's stored experience instead of replacing it.
//
// The game's composition root adds it to the runtime; Of() adds it when missing, which is safe
// anywhere except inside another service's hook (the runtime walks its services there).
class ExperienceRecord : public Service {
public:
    // Current player level; 0 on a fresh store until the first award.
    int level = 1;
    // Total experience earned; never reduced by a level-up.
    float experience = 0;
    // Total experience at which the next level is reached.
    float expNeeded = 0;

    // The runtime's record, loaded from its store if this is its first use.
    static ExperienceRecord& Of(Runtime& runtime);

    // Replaces the values with the stored "expLevel", "CurExp" and "ReqExp".
    void Load(const SaveStore& store);

private:
    bool loaded = false;
};
