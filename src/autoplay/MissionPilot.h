#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Ref.h"

class BotControls;
class DamageableCharacter;
class Runtime;
class SceneObject;

// How one mission went, for the bot's line and the difficulty table.
struct MissionOutcome {
    int mission = 0;
    int headShotsBefore = 0;
    std::optional<float> startHeight;
    bool won = false;
    // Seconds of game time from the mission's start to the kill that won it, or to giving up.
    double seconds = 0;
    int kills = 0;
    int headShots = 0;
    // The hit points the HUD showed at the end.
    int health = 0;
    int deaths = 0;
    // Balances after the mission's rewards.
    int cash = 0;
    int gold = 0;
};

// The bot in a mission, a step a frame. It sees what a player sees — the HUD's numbers, the
// screens that are up, the characters in its line of sight and the red marks of the minimap —
// and plays through the HUD's buttons and the touch-control inputs only:
//
//   1. a screen that stops time: the win screen ends the mission (won), the lose screen is a
//      death (respawn while it has lives left, otherwise the mission is lost and restarted),
//      the pause screen is resumed, and a screen the bot does not know is tapped through;
//   2. hurt: a medkit when the health shown drops low, and cover out of the sight of every
//      armed enemy that sees it, until it has healed (fresh cover when one finds it again);
//   3. a hostile in sight: turn to the nearest (head close by, chest further off), fire once
//      the crosshair is on it, aim down the sights at range, a grenade at a group; keep a zombie
//      at arm's length. Like a player it reacts a moment after a new enemy comes into sight, its
//      first aim is off by a little that it corrects, and it turns no faster than a hand does;
//   4. nobody in sight: walk the navigation mesh towards the nearest mark, looking ahead, and
//      reload on the way; a bot that does not get anywhere jumps and side-steps.
//
// A mission it has played for too long, or in which it fell out of the level, is given up
// (lost) through the pause screen.
// A fresh pilot for every mission scene.
class MissionPilot {
public:
    // The longest a mission is played before the bot gives it up, seconds of game time.
    static constexpr double kGiveUpSeconds = 300;
    // Deaths the bot respawns from; the next one loses the mission.
    static constexpr int kRespawns = 2;

    // One step. Returns the outcome once, in the step the mission is decided; the steps after it
    // leave the mission (next mission after a win, restart after a loss) unless the caller
    // stops the game first.
    std::optional<MissionOutcome> Step(Runtime& runtime, BotControls& hands);

    // seed: the bot's own draws (its aim), so the same seed plays the same game.
    explicit MissionPilot(uint32_t seed) : draws(seed) {}

private:
    struct Sight {
        DamageableCharacter* target = nullptr;  // nearest hostile in sight, or null
        Vector3 aimPoint;
        float distance = 0;
        int nearTarget = 0;  // hostiles within a grenade's blast of it
    };

    bool FindPlayer(Runtime& runtime);
    std::optional<MissionOutcome> Screens(Runtime& runtime, BotControls& hands);
    void Play(Runtime& runtime, BotControls& hands);
    void RefreshRoster(Runtime& runtime);
    Sight LookAround(Runtime& runtime);
    bool InSight(Runtime& runtime, Vector3 eye, Vector3 point) const;
    // Look input that turns the view towards `point`; true once it is on it (within `within`
    // degrees).
    bool TurnTowards(BotControls& hands, Vector3 point, float within);
    void Fight(Runtime& runtime, BotControls& hands, const Sight& sight);
    void Seek(Runtime& runtime, BotControls& hands);
    bool TakeCover(Runtime& runtime, BotControls& hands, const Sight& sight);
    void UseItems(Runtime& runtime, BotControls& hands, const Sight& sight);
    // Walks towards `goal` along the navigation mesh, whichever way the view faces.
    void WalkTowards(Runtime& runtime, BotControls& hands, Vector3 goal, bool lookAhead);
    void WalkInDirection(BotControls& hands, Vector3 direction);
    void Unstick(Runtime& runtime, BotControls& hands);
    MissionOutcome Outcome(Runtime& runtime, bool won) const;
    // Where the bot and the hostiles it could not finish stand, for the log.
    void LogGivingUp(Runtime& runtime, bool fallen) const;
    // Taps, and says in the log once what the bot could not tap.
    void Tap(Runtime& runtime, BotControls& hands, std::string_view path);

    Ref<SceneObject> body;
    Ref<SceneObject> camera;
    std::vector<Ref<DamageableCharacter>> roster;
    double rosterAt = -1;
    int mission = 0;
    int headShotsBefore = 0;
    std::optional<float> startHeight;
    int deaths = 0;
    int lastHealth = 0;
    bool decided = false;
    bool won = false;
    bool givingUp = false;
    std::optional<double> wonAt;
    // Degrees of turn per unit of look input, learnt from how far the view turned.
    float lookGain = 2.7f;
    float lastYawSent = 0;
    float lastYaw = 0;
    // The path being walked and when it was planned.
    std::vector<Vector3> path;
    Vector3 pathGoal;
    double pathAt = -1;
    // Stuck detection: where the bot stood when it last checked.
    Vector3 checkedAt;
    double checkedTime = 0;
    double unstickUntil = -1;
    float unstickSide = 1;
    double lastGrenadeAt = -100;
    double lastMedkitAt = -100;
    double lastShotAt = -100;
    bool reloadedInLull = false;
    std::optional<Vector3> cover;
    double coverChosenAt = -100;
    std::string lastFailure;
    // The enemy being fought, since when, and how far off the first aim at it was.
    const DamageableCharacter* fighting = nullptr;
    double fightingSince = 0;
    Vector3 firstAimError;
    Random draws;
};
