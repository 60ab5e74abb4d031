/*
 * Holds named parameters in one map and steps a state machine from them once per LateUpdate. A
 * step turns parameter values into a row index, Enter makes that row current and zeroes the played
 * fraction, and the step's time is then added to it. Setters go through Write, which creates or
 * retypes an entry, while typed reads go through Read, which creates nothing. The current index is
 * -1 without a table and a valid row otherwise, so the selection methods use it unchecked once
 * Advance has seen that there are states.
 */
#include "platform/animation/Animator.h"

#include <algorithm>

#include "platform/runtime/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Time.h"

namespace {

// The names follow the order of Animator::Kind, whose value is the index, so a new kind needs its
// name at the same position.
const char* KindName(int kind) {
    static const char* const names[] = {"an integer", "a float", "a bool", "a trigger"};
    return names[kind];
}

}  // namespace

// ---- State table ------------------------------------------------------------------------------

void Animator::SetStates(AnimatorStates newTable) {
    table = std::move(newTable);
    for (AnimatorState& state : table.states) {
        // The negated test catches NaN as well as 0 and negative lengths; Advance divides by this
        // value.
        if (!(state.length > 0)) {
            log().Line("Animator on \"" + gameObject().name + "\": state \"" + state.name +
                       "\" has length " + std::to_string(state.length) + "; playing it for 1 s");
            state.length = 1;
        }
        // The whole table is already in place, so an exit state may name a row further down.
        if (!state.exitState.empty() && table.IndexOf(state.exitState) < 0) {
            log().Line("Animator on \"" + gameObject().name + "\": state \"" + state.name +
                       "\" exits to unknown state \"" + state.exitState + "\"; ignoring it");
            state.exitState.clear();
        }
    }
    if (!hasStates()) {
        current = -1;
        playedFraction = 0;
        return;
    }
    // Declare what the table reads so game code can read it back before writing it.
    if (!parameters.contains(table.stateParameter)) Write(table.stateParameter, Kind::Int);
    for (const AnimatorState& state : table.states) {
        if (!state.trigger.empty() && !parameters.contains(state.trigger)) {
            Write(state.trigger, Kind::Trigger);
        }
    }
    // Remembering the value now keeps the first Advance from seeing it as a change. If the
    // parameter already exists with a kind other than integer, it counts as 0 here.
    lastStateValue = StateParameterValue();
    int entry = table.IndexForValue(lastStateValue);
    Enter(entry >= 0 ? entry : 0);
}

const std::string& Animator::currentStateName() const {
    // The static empty string gives the returned reference something to refer to when there is no
    // current state.
    static const std::string none;
    return current >= 0 ? table.states[size_t(current)].name : none;
}

void Animator::Play(std::string_view stateName) {
    int index = table.IndexOf(stateName);
    if (index < 0) {
        // The "state " prefix keeps this key apart from a parameter of the same name, so each can
        // log its own line.
        WarnOnce("state " + std::string(stateName), "Animator on \"" + gameObject().name +
                                                        "\" has no state \"" +
                                                        std::string(stateName) + "\"");
        return;
    }
    Enter(index);
}

// ---- Playing ----------------------------------------------------------------------------------

void Animator::LateUpdate() {
    Advance(useUnscaledTime ? time().unscaledDeltaTime : time().deltaTime);
}

void Animator::Advance(float seconds) {
    if (!hasStates()) return;
    float step = seconds * speed;
    // A held frame returns before any selection, so set triggers stay set and a changed integer is
    // still noticed on the next frame that moves.
    if (!(step > 0)) return;
    // The integer goes first: a one-shot fired in the same frame as a change of state plays on
    // top of the new state instead of being cut short by it.
    SelectByStateParameter();
    SelectByTrigger();
    LeaveFinishedOneShot();
    const AnimatorState& state = table.states[size_t(current)];
    // A step of 0.2 s in a state 0.8 s long adds 0.25. A state entered during this call already
    // receives the step, and a one-shot drops whatever would pass 1 instead of carrying it into
    // the next state.
    playedFraction += step / state.length;
    if (!state.loop) playedFraction = std::min(playedFraction, 1.0f);
}

void Animator::SelectByStateParameter() {
    int value = StateParameterValue();
    // Only a change selects, so an unchanged integer does not pull the animator out of a state
    // entered by Play or a trigger. The new value is remembered even when no row has it: going
    // from 5 to -1 and back to 5 is two changes.
    if (value == lastStateValue) return;
    lastStateValue = value;
    int index = table.IndexForValue(value);
    if (index >= 0 && index != current) Enter(index);
}

void Animator::SelectByTrigger() {
    for (size_t i = 0; i < table.states.size(); ++i) {
        const std::string& trigger = table.states[i].trigger;
        if (trigger.empty()) continue;
        auto it = parameters.find(trigger);
        if (it == parameters.end() || it->second.kind != Kind::Trigger || !it->second.boolValue)
            continue;
        // Cleared before entering, so one SetTrigger gives one entry. When two rows name the same
        // trigger, the earlier row consumes it.
        it->second.boolValue = false;
        Enter(int(i));
        return;
    }
}

void Animator::LeaveFinishedOneShot() {
    const AnimatorState& state = table.states[size_t(current)];
    // Leaving on the frame after the play ends lets readers see normalised time 1 once.
    if (state.loop || playedFraction < 1) return;
    // With the character table, an attack triggered while the integer is 1 returns to row 1,
    // "Walk". If the integer is 3 the lookup finds "Attack" itself, and if it is -1 it finds
    // nothing; both hold the last pose at 1.
    int next = state.exitState.empty() ? table.IndexForValue(StateParameterValue())
                                       : table.IndexOf(state.exitState);
    if (next >= 0 && next != current) Enter(next);
}

void Animator::Enter(int stateIndex) {
    current = stateIndex;
    playedFraction = 0;
}

int Animator::StateParameterValue() const {
    auto it = parameters.find(table.stateParameter);
    return it != parameters.end() && it->second.kind == Kind::Int ? it->second.intValue : 0;
}

// ---- Parameters -------------------------------------------------------------------------------

void Animator::SetInteger(std::string_view name, int value) {
    Write(name, Kind::Int).intValue = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Read(name, Kind::Int);
    return p ? p->intValue : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    Write(name, Kind::Bool).boolValue = value;
}

bool Animator::GetBool(std::string_view name) const {
    auto it = parameters.find(name);
    // Triggers are answered here because Read would treat one as the wrong kind and log it.
    if (it != parameters.end() && it->second.kind == Kind::Trigger) return it->second.boolValue;
    const Parameter* p = Read(name, Kind::Bool);
    return p && p->boolValue;
}

void Animator::SetFloat(std::string_view name, float value) {
    Write(name, Kind::Float).floatValue = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Read(name, Kind::Float);
    return p ? p->floatValue : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    Write(name, Kind::Trigger).boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
    Write(name, Kind::Trigger).boolValue = false;
}

Animator::Parameter& Animator::Write(std::string_view name, Kind kind) {
    auto it = parameters.find(name);
    if (it == parameters.end()) it = parameters.emplace(std::string(name), Parameter{}).first;
    Parameter& p = it->second;
    // Changing kind resets every value field, so nothing of the old kind shows through. A trigger
    // overwritten by SetBool becomes a plain bool, which SelectByTrigger ignores until SetTrigger
    // or ResetTrigger makes it a trigger again.
    if (p.kind != kind) p = Parameter{kind};
    return p;
}

const Animator::Parameter* Animator::Read(std::string_view name, Kind kind) const {
    auto it = parameters.find(name);
    if (it == parameters.end()) {
        WarnOnce(name, "Animator on \"" + gameObject().name + "\" has no parameter \"" +
                           std::string(name) + "\"");
        return nullptr;
    }
    if (it->second.kind != kind) {
        WarnOnce(name, "Animator on \"" + gameObject().name + "\": parameter \"" +
                           std::string(name) + "\" is " + KindName(int(it->second.kind)) +
                           ", read as " + KindName(int(kind)));
        return nullptr;
    }
    return &it->second;
}

void Animator::WarnOnce(std::string_view key, const std::string& line) const {
    // Read passes the parameter name as key for both of its messages, so a name logged as missing
    // is not logged again for a wrong kind.
    if (warned.contains(key)) return;
    warned.emplace(key);
    log().Line(line);
}
