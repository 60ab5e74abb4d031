/*
 * Registers a callback that turns an AI component's current state into one JSON object for the
 * dump, reading through const references only.
 */
#include "Scripts/AI/AIDumpFields.h"

#include <string>

#include "Scripts/AI/AI.h"
#include "platform/animation/Animator.h"
#include "platform/automation/DumpFields.h"
#include "platform/navigation/NavAgent.h"
#include "platform/runtime/ScenePaths.h"
#include "platform/runtime/Transform.h"

void AddAIDumpFields(DumpFields& fields) {
    fields.Add("AI", [](const Component& component) {
        // Unchecked cast: the name this callback is registered under must only ever match AI
        // components.
        const auto& ai = static_cast<const AI&>(component);
        const Transform* target = ai.target.get();
        const Animator* animator = ai.AnimatorComponent.get();
        const NavAgent* agent = ai.agent.get();
        // Stays null without an agent; otherwise the three numbers become a JSON array in x, y, z
        // order.
        nlohmann::json destination = nullptr;
        if (agent)
            destination = {agent->destination().x, agent->destination().y, agent->destination().z};
        // timeout is a point on the scaled clock, not time left: a target seen at 10 s during an
        // attack gives 16. AnimState 0 means either no animator or the value Shoot sets after
        // recovery.
        return nlohmann::json{
            {"behaviour", std::string(BehaviourName(ai.behaviour()))},
            {"target",
             target ? nlohmann::json(PathOf(target->gameObject())) : nlohmann::json(nullptr)},
            {"factionNum", ai.factionNum},
            {"huntPlayer", ai.huntPlayer},
            {"targetVisible", ai.targetVisible},
            {"heardPlayer", ai.heardPlayer},
            {"heardTarget", ai.heardTarget},
            {"timeout", ai.timeout},
            {"attackRangeAmt", ai.attackRangeAmt},
            {"speedAmt", ai.speedAmt},
            {"attackFinished", ai.attackFinished},
            {"followPlayer", ai.followPlayer},
            {"orderedMove", ai.orderedMove},
            {"AnimState", animator ? animator->GetInteger("AnimState") : 0},
            {"destination", destination},
        };
    });
}
