#pragma once

#include <vector>

#include "platform/runtime/Color.h"
#include "platform/runtime/Component.h"

// Gives its object one of several looks, drawn at random when it starts, so a crowd of copies
// does not look alike. A look is the colour its mesh (or, on a UI object, its picture) takes.
class RandomTextureChange : public Component {
public:
    // The looks to choose from; an empty list changes nothing.
    std::vector<Color> Matr;

    void Start() override;
};
