/*
 * Builds state tables row by row and looks rows up by linear search, returning the first match, so
 * row order decides between duplicates.
 */
#include "platform/animation/AnimatorStates.h"

AnimatorStates& AnimatorStates::Add(AnimatorState state) {
    states.push_back(std::move(state));
    return *this;
}

int AnimatorStates::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return int(i);
    }
    return -1;
}

int AnimatorStates::IndexForValue(int stateValue) const {
    for (size_t i = 0; i < states.size(); ++i) {
        // A row without a stateValue holds an empty optional, which equals no integer, so this
        // lookup cannot return it.
        if (states[i].stateValue == stateValue) return int(i);
    }
    return -1;
}

// Row index and state value differ after "Attack": value 5 is found at index 4, and value 4 gives
// -1.
AnimatorStates AnimatorStates::Character(const CharacterClipLengths& lengths) {
    AnimatorStates table;
    table.Add({.name = "Idle", .length = lengths.idle, .loop = true, .stateValue = 0})
        .Add({.name = "Walk", .length = lengths.walk, .loop = true, .stateValue = 1})
        .Add({.name = "Run", .length = lengths.run, .loop = true, .stateValue = 2})
        .Add({.name = "Attack",
              .length = lengths.attack,
              .loop = false,
              .stateValue = 3,
              .trigger = "Attack"})
        .Add({.name = "Death", .length = lengths.death, .loop = false, .stateValue = 5});
    return table;
}
