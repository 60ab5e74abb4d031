#include "kit/PlayerMovement.h"

#include <algorithm>
#include <cmath>

namespace {

// Sweeps per slide: enough for a corner of two walls and the floor.
constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-5f;

struct Capsule {
    const MovementSettings& settings;
    const MovementCasts& world;
    float height;

    float halfSegment() const { return std::max(height * 0.5f - settings.radius, 0.0f); }

    // The nearest contact of the capsule centred at `centre`, swept along the unit direction.
    bool Cast(Vector3 centre, Vector3 direction, float distance, MovementHit& hit) const {
        Vector3 half = Vector3::up() * halfSegment();
        return world.CastCapsule(centre - half, centre + half, settings.radius, direction, distance,
                                 hit);
    }

    // How far the capsule can go from `centre` along the unit direction, at most `distance`,
    // keeping the skin gap; `hit` tells what stopped it.
    float Clearance(Vector3 centre, Vector3 direction, float distance,
                    MovementHit* hit = nullptr) const {
        MovementHit found;
        if (!Cast(centre, direction, distance + settings.skin, found)) return distance;
        if (hit) *hit = found;
        return std::clamp(found.distance - settings.skin, 0.0f, distance);
    }

    // Moves by `motion`, sliding along what it meets. With `flatWalls`, surfaces too steep to
    // stand on push back only sideways, so walking into a wall or a step's edge never lifts or
    // sinks the body; standable slopes are followed up and down.
    Vector3 Slide(Vector3 centre, Vector3 motion, bool flatWalls, float minGroundY) const {
        Vector3 wanted = motion;
        for (int i = 0; i < kSlideIterations; ++i) {
            float length = motion.magnitude();
            if (length < kTiny) break;
            Vector3 direction = motion / length;
            MovementHit hit;
            float travel = Clearance(centre, direction, length, &hit);
            centre += direction * travel;
            if (travel >= length) break;
            Vector3 normal = hit.normal;
            if (flatWalls && normal.y < minGroundY)
                normal = Vector3(normal.x, 0, normal.z).normalized();
            Vector3 rest = direction * (length - travel);
            motion = rest - normal * Dot(rest, normal);
            // Never turn back against the wanted motion: that is how corners make bodies jitter.
            if (Dot(motion, wanted) <= 0) break;
        }
        return centre;
    }
};

float Horizontal(Vector3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Whether what the capsule rests on can be stood on. A round bottom touching a step's edge gets
// a slanted normal from the corner, so a slanted contact is looked at again with a short ray
// just past the contact, away from the body: on a step it finds the flat top, on a steep slope
// the slope itself, and on a wall it starts inside the solid and finds nothing.
bool IsGround(const MovementHit& contact, float minGroundY, const MovementCasts& world) {
    if (contact.normal.y >= minGroundY) return true;
    if (contact.normal.y <= 0) return false;
    constexpr float kProbePast = 0.02f, kProbeAbove = 0.05f;
    Vector3 away = Vector3(-contact.normal.x, 0, -contact.normal.z).normalized();
    Vector3 origin = contact.point + away * kProbePast + Vector3::up() * kProbeAbove;
    MovementHit surface;
    return world.CastRay(origin, Vector3::down(), 2 * kProbeAbove, surface) &&
           surface.normal.y >= minGroundY;
}

Vector3 MoveTowardsHorizontal(Vector3 velocity, Vector3 wanted, float maxDelta) {
    Vector3 flat(velocity.x, 0, velocity.z);
    Vector3 moved = MoveTowards(flat, wanted, maxDelta);
    return {moved.x, velocity.y, moved.z};
}

float StanceSpeed(Stance stance, bool sprinting, const MovementSettings& s) {
    switch (stance) {
        case Stance::Crouched:
            return s.crouchSpeed;
        case Stance::Prone:
            return s.proneSpeed;
        case Stance::Standing:
            break;
    }
    return sprinting ? s.sprintSpeed : s.walkSpeed;
}

// Changes stance when there is room; the feet stay where they are, so the centre moves by half
// the change of height.
void ChangeStance(MovementState& state, Stance wanted, const MovementSettings& s,
                  const MovementCasts& world) {
    float from = CapsuleHeight(state.stance, s);
    float to = CapsuleHeight(wanted, s);
    if (to > from) {
        Capsule current{s, world, from};
        if (current.Clearance(state.position, Vector3::up(), to - from) < to - from - kTiny) return;
    }
    state.position.y += (to - from) * 0.5f;
    state.stance = wanted;
}

void ApplyStanceControls(MovementState& state, const MovementInput& input,
                         const MovementSettings& s, const MovementCasts& world) {
    if (input.pronePress) {
        ChangeStance(state, state.stance == Stance::Prone ? Stance::Standing : Stance::Prone, s,
                     world);
    } else if (input.crouchPress) {
        ChangeStance(state, state.stance == Stance::Crouched ? Stance::Standing : Stance::Crouched,
                     s, world);
    } else if (input.jumpPress && state.stance != Stance::Standing) {
        // Jumping from low down first gets the player up.
        ChangeStance(state, Stance::Standing, s, world);
    }
}

// The lean eases towards the input; the head ball must fit where it leans to, so the player
// cannot peek through a wall.
void ApplyLean(MovementState& state, const MovementInput& input, float yaw,
               const MovementSettings& s, const MovementCasts& world) {
    bool canLean = state.stance != Stance::Prone && !state.sprintActive;
    float target = canLean ? Clamp(input.lean, -1.0f, 1.0f) : 0.0f;
    state.leanAmt = MoveTowards(state.leanAmt, target, s.leanSpeed * input.deltaTime);
    float wanted = state.leanAmt * s.leanDistance;
    if (std::fabs(wanted) < kTiny) {
        state.leanPos = 0;
        return;
    }
    Vector3 right = Quaternion::Euler(0, yaw, 0) * Vector3::right();
    Vector3 side = right * (wanted > 0 ? 1.0f : -1.0f);
    Vector3 head = state.position + Vector3::up() * EyeOffset(state.stance, s);
    MovementHit hit;
    float room = std::fabs(wanted);
    if (world.CastCapsule(head, head, s.leanHeadRadius, side, room + s.skin, hit)) {
        room = std::clamp(hit.distance - s.skin, 0.0f, room);
    }
    state.leanPos = wanted > 0 ? room : -room;
}

// A blocked walk tries again a step higher and settles back down on what it stepped onto.
Vector3 StepUp(const Capsule& body, Vector3 start, Vector3 motion, float minGroundY) {
    const MovementSettings& s = body.settings;
    float raise = body.Clearance(start, Vector3::up(), s.stepHeight);
    Vector3 raised = body.Slide(start + Vector3::up() * raise, motion, true, minGroundY);
    MovementHit ground;
    float drop = body.Clearance(raised, Vector3::down(), raise + s.skin, &ground);
    bool landed = drop < raise + s.skin && IsGround(ground, minGroundY, body.world);
    if (!landed) return start;
    return raised + Vector3::down() * drop;
}

// The horizontal velocity the stick asks for, along the heading; settles moving and sprinting.
Vector3 WantedVelocity(MovementState& state, const MovementState& previous,
                       const MovementInput& input, const MovementSettings& s) {
    Vector3 stick(Clamp(input.moveX, -1.0f, 1.0f), 0, Clamp(input.moveY, -1.0f, 1.0f));
    if (stick.sqrMagnitude() > 1) stick = stick.normalized();
    state.moving = stick.sqrMagnitude() > 0;
    // A sprint begun on the ground carries on through a jump.
    state.sprintActive = input.sprintHold && input.moveY > 0 && state.stance == Stance::Standing &&
                         !input.zoomed && (state.grounded || previous.sprintActive);
    float speed = StanceSpeed(state.stance, state.sprintActive, s);
    if (input.zoomed) speed *= s.zoomSpeedFactor;
    return Quaternion::Euler(0, input.yaw, 0) * stick * speed;
}

void Accelerate(MovementState& state, Vector3 wanted, bool jumpPress, float dt,
                const MovementSettings& s) {
    float acceleration = state.grounded ? s.groundAcceleration : s.airAcceleration;
    state.velocity = MoveTowardsHorizontal(state.velocity, wanted, acceleration * dt);
    if (state.grounded && jumpPress && state.stance == Stance::Standing) {
        state.velocity.y = s.jumpSpeed;
        state.jumping = true;
        state.grounded = false;
    }
}

// A body touching or sunk into the ground (put there, or let down a hair too far by a sweep)
// would fall through it, for sweeps do not see what they start in. A ray from the centre still
// sees the ground under the feet: the body is raised back onto it, the skin gap above it.
void RiseOutOfGround(MovementState& state, const Capsule& body, float minGroundY) {
    const MovementSettings& s = body.settings;
    if (state.velocity.y > 0) return;
    float halfHeight = body.height * 0.5f;
    MovementHit ground;
    if (!body.world.CastRay(state.position, Vector3::down(), halfHeight + s.skin, ground)) return;
    float gap = ground.distance - halfHeight;
    if (ground.normal.y < minGroundY || gap >= s.skin * 0.5f) return;
    state.position.y += body.Clearance(state.position, Vector3::up(), s.skin - gap);
    state.velocity.y = 0;
    state.grounded = true;
}

// Across the ground: slide along walls, and climb what a step's height clears.
void MoveAcross(MovementState& state, const Capsule& body, float dt, float minGroundY) {
    Vector3 start = state.position;
    Vector3 motion(state.velocity.x * dt, 0, state.velocity.z * dt);
    Vector3 walked = body.Slide(start, motion, true, minGroundY);
    if (state.grounded && Horizontal(walked - start) < Horizontal(motion) - kTiny) {
        Vector3 stepped = StepUp(body, start, motion, minGroundY);
        if (Horizontal(stepped - start) > Horizontal(walked - start) + kTiny) walked = stepped;
    }
    state.position = walked;
}

// Up and down: on the ground, follow it down steps and slopes; in the air, fall or rise.
void MoveUpDown(MovementState& state, const Capsule& body, float dt, float minGroundY) {
    const MovementSettings& s = body.settings;
    if (state.grounded) {
        MovementHit ground;
        float drop = body.Clearance(state.position, Vector3::down(), s.stepHeight, &ground);
        if (drop < s.stepHeight && IsGround(ground, minGroundY, body.world)) {
            state.position.y -= drop;
            state.velocity.y = 0;
        } else {
            state.grounded = false;
            state.airTopY = state.position.y;
        }
        return;
    }
    state.velocity.y -= s.gravity * dt;
    float dy = state.velocity.y * dt;
    Vector3 direction = dy < 0 ? Vector3::down() : Vector3::up();
    MovementHit hit;
    float travel = body.Clearance(state.position, direction, std::fabs(dy), &hit);
    bool blocked = travel < std::fabs(dy);
    if (blocked && dy < 0 && IsGround(hit, minGroundY, body.world)) {
        state.position.y -= travel;
        state.grounded = true;
    } else if (blocked && dy < 0) {
        // Too steep to stand on: slide down along it.
        state.position =
            body.Slide(state.position, Vector3::down() * std::fabs(dy), false, minGroundY);
    } else {
        state.position += direction * travel;
        if (blocked) state.velocity.y = 0;  // a ceiling ends the rise
    }
}

// The fall is measured from the highest point of the time in the air, and reported once on landing.
void TrackFall(MovementState& state, const MovementState& previous) {
    if (state.grounded) {
        if (!previous.grounded) {
            state.landedFallDistance = std::max(state.airTopY - state.position.y, 0.0f);
            state.jumping = false;
        }
        state.velocity.y = 0;
        state.fallingDistance = 0;
        state.airTopY = state.position.y;
        return;
    }
    state.airTopY = std::max(state.airTopY, state.position.y);
    state.fallingDistance = state.airTopY - state.position.y;
}

}  // namespace

float CapsuleHeight(Stance stance, const MovementSettings& settings) {
    switch (stance) {
        case Stance::Crouched:
            return settings.crouchHeight;
        case Stance::Prone:
            return settings.proneHeight;
        case Stance::Standing:
            break;
    }
    return settings.standingHeight;
}

float EyeOffset(Stance stance, const MovementSettings& settings) {
    float eye = settings.standingEyeHeight;
    if (stance == Stance::Crouched) eye = settings.crouchEyeHeight;
    if (stance == Stance::Prone) eye = settings.proneEyeHeight;
    return eye - CapsuleHeight(stance, settings) * 0.5f;
}

MovementState PlayerMovement(const MovementState& previous, const MovementInput& input,
                             const MovementSettings& s, const MovementCasts& world) {
    MovementState state = previous;
    state.landedFallDistance = 0;
    float dt = std::max(input.deltaTime, 0.0f);
    float minGroundY = std::cos(s.maxSlopeDegrees * kDeg2Rad);

    ApplyStanceControls(state, input, s, world);
    Capsule body{s, world, CapsuleHeight(state.stance, s)};
    Vector3 wanted = WantedVelocity(state, previous, input, s);
    ApplyLean(state, input, input.yaw, s, world);
    if (dt <= 0) return state;

    Accelerate(state, wanted, input.jumpPress, dt, s);
    RiseOutOfGround(state, body, minGroundY);
    Vector3 start = state.position;
    MoveAcross(state, body, dt, minGroundY);
    MoveUpDown(state, body, dt, minGroundY);
    // What the step really moved becomes the velocity, so pushing into a wall builds no speed.
    state.velocity.x = (state.position.x - start.x) / dt;
    state.velocity.z = (state.position.z - start.z) / dt;
    TrackFall(state, previous);
    return state;
}
