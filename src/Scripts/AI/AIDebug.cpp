#include "Scripts/AI/AIDebug.h"

#include <string>

#include "Scripts/AI/AI.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/ScenePaths.h"

void AIDebug::Record(Log& log, const AI& character, AIBehaviour behaviour,
                     std::string_view reason) const {
    if (!logging) return;
    // Named as a script names it: a mission's clones share one name, and the line should say
    // which of them changed and be usable as the target of an `expect field`.
    log.Line("AI \"" + PathOf(character.gameObject()) +
             "\": " + std::string(BehaviourName(behaviour)) + " (" + std::string(reason) + ")");
}
