#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One state of an animator: a named pose the renderer plays, how long one play lasts and what
// puts the animator into it.
struct AnimatorState {
    std::string name{};
    // Seconds of one play at speed 1; must be above 0.
    float length = 1;
    // Looping states play on until something else is selected; the others are one-shots.
    bool loop = true;
    // The value of the table's integer parameter that selects this state, if any.
    std::optional<int> stateValue{};
    // The trigger that enters (or restarts) this state; empty for none.
    std::string trigger{};
    // One-shots only: the state entered after one play. Empty: the state the integer parameter
    // selects, and when that is this state or none, the last pose is held.
    std::string exitState{};
};

// Sizes of the standard character states, in seconds of one play.
struct CharacterClipLengths {
    float idle = 2.0f;
    float walk = 1.0f;
    float run = 0.7f;
    float attack = 0.8f;
    float death = 1.5f;
};

// The state table of one kind of animated object. A character kind's table is shared by every
// animator of that kind (each animator keeps its own copy; tables are a handful of rows).
//
// Selection rules, applied by the animator once per frame while its time runs:
//   1. when the integer parameter has changed since the last frame and its new value selects a
//      state other than the current one, that state is entered;
//   2. then the first state in table order whose trigger is set is entered and the trigger is
//      cleared (one trigger per frame; others stay set for later frames);
//   3. a one-shot that finished its play last frame moves to its exit state.
struct AnimatorStates {
    // The integer parameter whose value selects states.
    std::string stateParameter = "AnimState";
    // Table order matters for triggers; the first row is the entry state when the integer
    // parameter selects none.
    std::vector<AnimatorState> states;

    AnimatorStates& Add(AnimatorState state);

    // Row indices, or -1 when there is none.
    int IndexOf(std::string_view name) const;
    int IndexForValue(int stateValue) const;

    // The characters' table: "AnimState" 0 "Idle", 1 "Walk", 2 "Run" (loops), 3 "Attack" (a
    // one-shot that the "Attack" trigger restarts and that holds its last pose while
    // "AnimState" stays 3), 5 "Death" (a one-shot that holds its last pose). Any other value,
    // such as the -1 written after a second death, selects nothing and leaves the state alone.
    static AnimatorStates Character(const CharacterClipLengths& lengths = {});
};
