#pragma once

#include <string_view>

#include "platform/runtime/Service.h"

class AI;
class Log;
enum class AIBehaviour;

// The characters' two debug aids, switched by the desktop:
//   drawing   "--debug-ai" and the "Debug AI" key: each character's position, eye, line of
//             sight (red blocked, green clear), line to its target's look point, facing and
//             agent radius, drawn over the world;
//   logging   "--log-ai": one log line per behaviour change of every character, with the reason.
// Without this service in the runtime both are off.
class AIDebug : public Service {
public:
    bool drawing = false;
    bool logging = false;

    // "AI <name>: <behaviour> (<reason>)" when logging is on.
    void Record(Log& log, const AI& character, AIBehaviour behaviour,
                std::string_view reason) const;
};
