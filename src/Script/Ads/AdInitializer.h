#pragma once

#include <string>

#include "platform/runtime/Component.h"

// Starts the ad SDK with its own game identifier, unless something has already started it.
class AdInitializer : public Component {
public:
    // The SDK game identifier.
    std::string Initialization_ID;

    void Start() override;
};
