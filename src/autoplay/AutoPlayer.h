#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "autoplay/BotControls.h"
#include "autoplay/MenuPilot.h"
#include "autoplay/MissionPilot.h"
#include "platform/runtime/Service.h"

// The "--autoplay" player: a bot that plays the game from the splash screen on, mission after
// mission, through the real screens and controls only (see MenuPilot and MissionPilot). Add it
// to a runtime whose game is registered, after the touch controls: it looks at the screen in the
// input step of every frame, and what it presses counts from the next frame, like a player's
// input. A full-screen advertisement is waited out and skipped as soon as it may be.
//
// A bot that stays in a scene far longer than a mission or a menu visit takes gives up: it
// says so in the log and quits, and stuck() tells. It writes one line a mission to `out` (see
// MissionLine) and, with a mission count, quits the game once that many missions have been played.
class AutoPlayer : public Service {
public:
    // missions: stop after this many (won or lost); none plays on until the game is closed.
    // seed: the bot's own draws (see MissionPilot).
    AutoPlayer(Runtime& runtime, std::ostream& out, std::optional<int> missions = std::nullopt,
               uint32_t seed = 1);

    int missionsPlayed() const { return missionsPlayed_; }
    // The bot found itself on one screen for far too long and quit the game (the log says where).
    bool stuck() const { return stuck_; }

    void OnInput(Runtime& runtime) override;
    void OnSceneBuilt(Runtime& runtime) override;
    void OnSceneUnloaded(Runtime& runtime) override;

private:
    void Report(Runtime& runtime, const MissionOutcome& outcome);
    void Watch(Runtime& runtime);

    BotControls hands;
    MenuMemory memory;
    std::ostream& out;
    std::optional<int> missions;
    std::optional<MenuPilot> menu;
    std::optional<MissionPilot> mission;
    // A count, not a list: a soak plays for hours.
    int missionsPlayed_ = 0;
    bool stuck_ = false;
    uint32_t seed;
    double sceneStartedAt = 0;
};

// "mission 3: won in 41.2 s, 3 kills, 1 head shots, 87 health left, 0 deaths, cash 812,
// gold 231" (or "lost in ...").
std::string MissionLine(const MissionOutcome& outcome);
