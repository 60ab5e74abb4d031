#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Service.h"

// Layer crossing: the kit's damage handling (DamageableCharacter, BodyPartForwarder) runs the
// game's scoring at a death, but the scoring lives above the kit. The game's kill-streak
// announcer derives from KillStreakLink, so a character's `ks` is that very component, found on
// the object tagged "GameUI"; the game adds a ScoringLink service to the runtime for the
// experience award and the lifetime statistics. Without that service (the kit on its own) a
// death scores nothing beyond the kit's own counters.
class KillStreakLink : public Component {
public:
    // A character died, of any side.
    virtual void kill() = 0;
};

class ScoringLink : public Service {
public:
    // Experience for a kill: the dying character's ExpValue, 0 or more.
    virtual void SetExperience(float exp) = 0;
    // One more lifetime kill; made once per character that dies as a rag-doll.
    virtual void SaveTotalEnemiesKilledInAllLevels() = 0;
    // One more lifetime head shot.
    virtual void SaveTotalHeadShoot() = 0;
    // The player's shot or blow killed an enemy from `metres` away (not a blast): the weapon in
    // hand and the distance feed the quest board.
    virtual void RecordPlayerKill(float metres) = 0;
};
