#pragma once

#include "platform/runtime/Service.h"

class Runtime;

// The running mission's play time that Stats_Manager measures, shared by the whole game and
// kept for the life of the runtime, so the saves can be made without reaching the recorder.
//
// The game's composition root adds it to the runtime; Of() adds it when missing, which is safe
// anywhere except inside another service's hook (the runtime walks its services there).
class PlayTimeRecord : public Service {
public:
    // Seconds of scaled time since the mission's recorder started.
    float timer = 0;
    // The value of `timer` at the mission's last save of the play time, so each save adds only
    // the time since the one before: a death and then a win count every second once.
    float savedUpTo = 0;

    static PlayTimeRecord& Of(Runtime& runtime);
};
