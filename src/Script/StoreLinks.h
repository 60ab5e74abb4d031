#pragma once

#include <string>

#include "platform/runtime/Service.h"

class Runtime;

// The outside addresses the hub's link buttons open, as the player's settings give them. An
// empty address opens nothing; the press is only logged.
class StoreLinks : public Service {
public:
    std::string moreGames;
    std::string privacyPolicy;
    std::string rateUs;

    StoreLinks() = default;
    StoreLinks(std::string moreGames, std::string privacyPolicy, std::string rateUs)
        : moreGames(std::move(moreGames)),
          privacyPolicy(std::move(privacyPolicy)),
          rateUs(std::move(rateUs)) {}

    // The runtime's links, or none (all empty) when the game added no StoreLinks.
    static const StoreLinks& Of(const Runtime& runtime);
};
