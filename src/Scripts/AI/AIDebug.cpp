#include "Scripts/AI/AIDebug.h"

#include <string>

#include "Scripts/AI/AI.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneObject.h"

void AIDebug::Record(Log& log, const AI& character, AIBehaviour behaviour,
                     std::string_view reason) const {
    if (!logging) return;
    log.Line("AI \"" + character.gameObject().name +
             "\": " + std::string(BehaviourName(behaviour)) + " (" + std::string(reason) + ")");
}
