#pragma once

#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

class Commandable;
struct RaycastHit;
class InputMap;
class SceneObject;
class Transform;

// The heal rule of a medkit, one frame of it: while the request is pending and the hit points
// are below 100, add 5; reaching 100 or more sets exactly 100 and ends the request. At 100 or
// more the request simply waits, so a medkit used at 300 heals the first time the player drops
// below 100.
struct HealStep {
    float hitPoints;
    bool pending;
};
HealStep HealOneFrame(float hitPoints, bool pending);

// The body's hit points when a mission starts: mission ("LevelCount") 1 gives 300, mission 2
// and below 100, later missions keep the value the scene gave the body.
float MissionStartHitPoints(int levelCount, float sceneHitPoints);

// The player body: hit points and death, the medkit heal, slow motion, using what the player
// looks at, and the links the camera and the weapons follow (`weaponObj`, `zoomed`). It sits on
// the object named "FPS Player" (tag "Player", layer 11) beside its PlayerMotor and InputMap.
class FirstPersonPlayer : public Component {
public:
    // ---- Hit points ---------------------------------------------------------------------------
    // Current hit points; 0 or more (damage never takes them below 0).
    float hitPoints = 100;
    float maximumHitPoints = 100;
    // A medkit's heal request: healed by HealOneFrame every frame until it ends (the mission
    // controller sets it).
    bool hitPointUpdate = false;
    // The player's death, process-wide: set when damage leaves 2 hit points or less, cleared at
    // mission start and by the mission controller once it has shown the lose screen.
    static inline bool playerDead = false;

    // ---- Links --------------------------------------------------------------------------------
    // Aiming down the sights; written by the weapon side, read by the motor and the camera.
    bool zoomed = false;
    // Take the body out of its template root when it starts, so moving the root (it holds the
    // camera rig) never drags the body along.
    bool removeTemplateRoot = true;
    // The weapon holder: the weapons and their inventory live on it or below it.
    Ref<SceneObject> weaponObj;
    // Where the use ray starts and points: the main camera (null: the body's own forward at
    // eye height).
    Ref<Transform> useOrigin;

    // ---- Use ----------------------------------------------------------------------------------
    // Metres the player can reach to use a prop or command a character.
    float useRange = 2.5f;
    // What the use ray can meet; the player's own layer never counts.
    uint32_t useMask = Layers::Mask(Layers::Default) | Layers::Mask(Layers::NPC) |
                       Layers::Mask(Layers::HitBox) | Layers::Mask(Layers::WorldProps);

    // Metres the view may point to send followers, and what the spot may lie on.
    float moveOrderRange = 100;
    uint32_t moveOrderMask = Layers::Mask(Layers::Default) | Layers::Mask(Layers::WorldProps);

    // ---- Slow motion --------------------------------------------------------------------------
    // The time scale slow motion eases down to, 0–1.
    float sloMoScale = 0.35f;
    // Seconds of real time to ease down, and again to ease back to 1.
    float sloMoEaseTime = 0.3f;
    // Real seconds of slow motion that the "Slow Motion" control gives.
    float sloMoButtonTime = 3;
    bool slowMotionActive() const { return sloMoRunning; }

    // The kit's game-mode selector, read from "Game Type" at start; the game never writes it,
    // so it reads 0, the plain mission mode.
    int gameType = 0;

    // ---- Operations ---------------------------------------------------------------------------
    // Hit by an NPC's weapon or an explosion. damage: hit points to take, must be 0 or more (a
    // negative or NaN amount is ignored with a log line). direction: where the attack travels,
    // world space, any length. attackerPosition: world metres. attacker: the attacking object,
    // optional, not kept. After the hit, 2 hit points or less set `playerDead`; the wound goes to
    // the scene's CombatFeedback.
    void ApplyDamage(float damage, Vector3 direction, Vector3 attackerPosition,
                     SceneObject* attacker, bool isExplosion = false);
    // Eases the time scale down to sloMoScale, holds it for `seconds` of real time (0 or more),
    // eases it back to 1. A new call restarts it. While something else has stopped time (the
    // time scale is 0: pause, win, loss) it leaves the scale alone and waits.
    void StartSlowMotion(float seconds);
    // What the use ray meets within useRange, when that is a prop or character that can be used
    // or commanded; null otherwise.
    Commandable* FindUsable() const;
    // Casts the use ray and calls CommandNPC on what it finds; false when nothing usable is there.
    bool UseObject();
    // The move order ("Move Followers"): the spot the view points at, within moveOrderRange on
    // the ground or a prop, is where the NPC directory sends the player's followers. Returns
    // how many were sent; 0 when the view meets nothing or the scene has no directory.
    int OrderFollowers();

    // Hit points of the mission start, "Game Type", playerDead cleared, the template root left,
    // the body made known to the scene's CombatFeedback.
    void Start() override;
    // The heal, then the use and slow-motion controls.
    void Update() override;
    // A slow motion cut short (the body removed, the scene unloading) gives the time scale back.
    void OnDisable() override;

private:
    TimedRoutine SlowMotion(float seconds);
    // The ray from the view (the use origin, or the body's eyes) along its facing.
    bool CastView(float range, uint32_t mask, RaycastHit* hit) const;

    Ref<InputMap> input;
    RoutineHandle sloMoRoutine;
    bool sloMoRunning = false;
};
