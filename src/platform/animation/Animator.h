#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorStates.h"
#include "platform/runtime/Component.h"

// Drives the animation of one object: named integer, bool, float and trigger parameters that
// game code writes, and, when it has a state table, the current state and how far it has
// played. The renderer poses characters from currentStateName() and normalizedTime(); menus
// often use an animator only as a bag of parameters (no table).
//
// The animator moves on in LateUpdate, after the frame's Updates and routines have written
// their parameters, by the frame's scaled time: a paused game (time scale 0), a speed of 0 or
// a disabled animator holds the pose, and no state changes while it is held.
class Animator : public Component {
public:
    // Multiplies the rate at which states play; 0 or less holds the pose.
    float speed = 1;
    // Plays on unscaled time, for menus that animate while the game is paused.
    bool useUnscaledTime = false;

    // Replaces the state table (a copy is kept) and enters the state the table's integer
    // parameter selects, or the first row. The table's parameters become known (integer 0,
    // triggers clear) unless already set. A row with a length of 0 or less is logged and plays
    // for 1 s; an exit state naming no row is logged and dropped.
    void SetStates(AnimatorStates table);
    bool hasStates() const { return !table.states.empty(); }
    const AnimatorStates& states() const { return table; }

    // Parameters by name. A Set creates the parameter, or replaces its value and kind. Reading a
    // parameter that was never set or declared, or one of another kind, gives 0 / false and
    // logs once per name.
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    // On a trigger: whether it is set and not yet consumed.
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // A trigger stays set until a state transition consumes it or ResetTrigger clears it; with
    // no state table nothing consumes it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Enters the named state now, from its start (restarting it if it is current). An unknown
    // name is logged and changes nothing.
    void Play(std::string_view stateName);

    // Empty without a state table.
    const std::string& currentStateName() const;
    // Plays of the current state since it was entered: 0 at entry, 1 at the end of one play.
    // A loop keeps counting (2.5 = halfway through the third play); a one-shot stops at 1.
    float normalizedTime() const { return playedFraction; }

    void LateUpdate() override;

private:
    enum class Kind { Int, Float, Bool, Trigger };
    struct Parameter {
        Kind kind = Kind::Int;
        int intValue = 0;
        float floatValue = 0;
        bool boolValue = false;
    };

    // Moves on by `seconds` of the animator's clock: selection rules, then playing time.
    void Advance(float seconds);
    void SelectByStateParameter();
    void SelectByTrigger();
    void LeaveFinishedOneShot();
    void Enter(int stateIndex);
    int StateParameterValue() const;

    Parameter& Write(std::string_view name, Kind kind);
    // The parameter if it exists with that kind; otherwise logs once and gives null.
    const Parameter* Read(std::string_view name, Kind kind) const;
    void WarnOnce(std::string_view key, const std::string& line) const;

    AnimatorStates table;
    int current = -1;
    float playedFraction = 0;
    int lastStateValue = 0;
    std::map<std::string, Parameter, std::less<>> parameters;
    mutable std::set<std::string, std::less<>> warned;
};
