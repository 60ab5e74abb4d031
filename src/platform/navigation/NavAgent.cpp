/*
 * OnEnable hands the agent to the Navigation service, and the other methods pass their calls on
 * through the navigation pointer. While that pointer is null, requests return false and readings
 * are zero.
 */
#include "platform/navigation/NavAgent.h"

#include "platform/navigation/Navigation.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

void NavAgent::OnEnable() {
    if (Navigation* service = runtime().GetService<Navigation>()) {
        service->Add(*this);
    } else {
        log().Line("NavAgent on \"" + gameObject().name + "\" has no Navigation service to join");
    }
}

void NavAgent::OnDisable() {
    // Still null when the agent could not join, so leaving must be harmless then.
    if (navigation) navigation->Remove(*this);
}

bool NavAgent::SetDestination(Vector3 target) {
    return navigation && navigation->SetDestination(*this, target);
}

float NavAgent::remainingDistance() const {
    return navigation ? navigation->RemainingDistance(*this) : 0.0f;
}

Vector3 NavAgent::velocity() const {
    return navigation ? navigation->Velocity(*this) : Vector3::zero();
}

bool NavAgent::Warp(Vector3 position) {
    return navigation && navigation->Place(*this, position);
}

void NavAgent::ResetPath() {
    if (navigation) navigation->ResetPath(*this);
}
