#pragma once

#include "platform/runtime/Math.h"

// The player's movement rule: body state and this frame's controls in, new state out, with the
// world seen only through capsule sweeps. The capsule stands upright; `position` is its centre,
// which is also the body object's origin. It walks, sprints, crouches, lies prone, leans, jumps
// and falls, slides along walls and climbs steps up to `stepHeight`; a body put down touching or
// sunk into the ground is raised back onto it.

enum class Stance { Standing, Crouched, Prone };

// What a sweep met.
struct MovementHit {
    // Metres the shape travelled before touching, 0–the cast's length.
    float distance = 0;
    // Unit surface normal facing the mover.
    Vector3 normal;
    // Where the shape touched, world metres.
    Vector3 point;
};

// The world as the rule sees it. The caster's own body is never reported.
class MovementCasts {
public:
    virtual ~MovementCasts() = default;
    // Sweeps an upright capsule whose cap centres are `bottom` and `top` (equal for a ball) along
    // the unit `direction` for `distance` metres; the nearest contact goes to `hit`. Shapes the
    // capsule already overlaps at the start are not reported.
    virtual bool CastCapsule(Vector3 bottom, Vector3 top, float radius, Vector3 direction,
                             float distance, MovementHit& hit) const = 0;
    // The same for a ray; a ray that starts inside a solid does not see it.
    virtual bool CastRay(Vector3 origin, Vector3 direction, float distance,
                         MovementHit& hit) const = 0;
};

struct MovementSettings {
    float radius = 0.4f;          // metres
    float standingHeight = 2.0f;  // capsule end to end, metres
    float crouchHeight = 1.2f;
    float proneHeight = 0.8f;  // a ball: prone is about height, not length
    // Eye height above the feet per stance, metres.
    float standingEyeHeight = 1.75f;
    float crouchEyeHeight = 1.0f;
    float proneEyeHeight = 0.45f;

    // Metres per second at full stick.
    float walkSpeed = 4.0f;
    float sprintSpeed = 7.0f;
    float crouchSpeed = 2.0f;
    float proneSpeed = 1.0f;
    // Speed factor while aiming down the sights, 0–1.
    float zoomSpeedFactor = 0.6f;
    // How fast the horizontal velocity reaches the wanted one, m/s²: quick on foot, slow in the
    // air so a jump keeps its run-up.
    float groundAcceleration = 40.0f;
    float airAcceleration = 4.0f;

    float jumpSpeed = 5.0f;  // m/s upwards; about 1.3 m high
    float gravity = 9.81f;   // m/s² downwards
    // Tallest step climbed without jumping, metres; also how far down the body follows the
    // ground (stairs down, ramps) before it counts as falling.
    float stepHeight = 0.4f;
    // Steepest ground that can be stood on; steeper surfaces are walls.
    float maxSlopeDegrees = 45.0f;
    // The gap kept between the capsule and the world, metres: sweeps that start touching a
    // surface would not report it.
    float skin = 0.02f;

    // Sideways offset of the eyes at full lean, metres, and lean amount per second (0–1 per s).
    float leanDistance = 0.6f;
    float leanSpeed = 4.0f;
    // Radius of the head ball that must fit where the player leans to, metres.
    float leanHeadRadius = 0.2f;
};

struct MovementInput {
    float moveX = 0;  // strafe, −1–1, right positive
    float moveY = 0;  // walk, −1–1, forward positive
    bool sprintHold = false;
    bool jumpPress = false;
    bool crouchPress = false;  // toggles crouching (from prone: to crouching)
    bool pronePress = false;   // toggles prone (from prone: to standing, if there is room)
    float lean = 0;            // −1 full left, 1 full right
    bool zoomed = false;
    // The body's heading, degrees about Y; moveY walks along it.
    float yaw = 0;
    // Seconds of scaled time this step covers, 0 or more.
    float deltaTime = 0;
};

struct MovementState {
    Vector3 position;  // capsule centre, world metres
    Vector3 velocity;  // m/s
    Stance stance = Stance::Standing;
    bool grounded = false;
    // Rising from a jump, until the body lands again.
    bool jumping = false;
    bool sprintActive = false;
    // Movement input is given.
    bool moving = false;
    // Metres fallen since the highest point of the current time in the air; 0 on the ground.
    float fallingDistance = 0;
    // The fall that ended on this step's landing, metres; 0 on every other step.
    float landedFallDistance = 0;
    // Signed lean, −1 left – 1 right, and the sideways eye offset it gives, metres (shortened
    // when a wall is closer than that).
    float leanAmt = 0;
    float leanPos = 0;
    // Highest point reached since leaving the ground.
    float airTopY = 0;
};

float CapsuleHeight(Stance stance, const MovementSettings& settings);
// Eye height above the capsule centre for a stance, metres.
float EyeOffset(Stance stance, const MovementSettings& settings);

// One step of the rule. With a deltaTime of 0 nothing moves; stance toggles still apply.
MovementState PlayerMovement(const MovementState& state, const MovementInput& input,
                             const MovementSettings& settings, const MovementCasts& world);
