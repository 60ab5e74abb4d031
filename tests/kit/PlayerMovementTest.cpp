/*
 * Checks the player's movement rules as a plain function from one state and input to the next
 * state, without a scene or physics engine. PlaneWorld answers the function's sweeps with exact
 * arithmetic on flat surfaces. A test builds a state with StandingAt, lets Step feed each result
 * back in for a number of frames, and measures the outcome, often through Feet. StandingAt assumes
 * the standing height, so tests that begin in another stance set the height themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/PlayerMovement.h"

namespace {

// A world of flat, infinite surfaces — floors, ceilings and walls facing along an axis — against
// which an upright capsule's sweep is exact: enough for the rules that need no corners.
class PlaneWorld : public MovementCasts {
public:
    // Blocks only movement against its facing; a sweep along it or away from it passes.
    struct Plane {
        int axis;      // 0 X, 1 Y, 2 Z
        float at;      // where the surface is along the axis
        float facing;  // +1: solid below `at`, the surface faces up the axis; −1: solid above
    };
    std::vector<Plane> planes;

    // Finds the nearest surface in the sweep's way and leaves the hit untouched when there is
    // none. The travel is counted in lengths of the direction, so it is in metres only for a unit
    // vector.
    bool CastCapsule(Vector3 bottom, Vector3 top, float radius, Vector3 direction, float distance,
                     MovementHit& hit) const override {
        bool met = false;
        for (const Plane& p : planes) {
            // Moving down onto a floor gives -1 * -1 = 1; moving up gives -1 and is skipped. The
            // check below also keeps the division by the speed away from zero.
            float speed = Component(direction, p.axis) * -p.facing;  // towards the surface
            if (speed <= 1e-6f) continue;
            // The capsule's point nearest the surface: a cap's extreme along the axis.
            Vector3 cap = p.axis == 1 ? (p.facing > 0 ? bottom : top) : bottom;
            // The ends of the capsule are the centres of its caps, hence the radius. With a radius
            // of 0.4, a bottom centre at 0.5 over a floor at 0 leaves 0.1, and so does a top
            // centre at 1.0 under a ceiling at 1.5. A gap of exactly zero still counts as a hit.
            float gap = (Component(cap, p.axis) - p.at) * p.facing - radius;
            if (gap < 0) continue;  // starting inside: not reported
            // A slanting approach travels further than the gap: 0.1 m at a speed share of 0.5
            // takes 0.2 m.
            float travel = gap / speed;
            // The hit's distance is compared only once a surface has been met, since before that
            // it holds whatever the caller left there. On equal distances the earlier plane in the
            // list stays.
            if (travel > distance || (met && travel >= hit.distance)) continue;
            met = true;
            hit.distance = travel;
            hit.normal = Vector3::zero();
            SetComponent(hit.normal, p.axis, p.facing);
            hit.point = cap + direction * travel - hit.normal * radius;
        }
        return met;
    }

    bool CastRay(Vector3 origin, Vector3 direction, float distance,
                 MovementHit& hit) const override {
        // A ray is a capsule whose two ends coincide and whose radius is zero.
        return CastCapsule(origin, origin, 0, direction, distance, hit);
    }

    static PlaneWorld Floor() {
        PlaneWorld world;
        world.planes.push_back({1, 0, 1});
        return world;
    }

private:
    static float Component(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
    static void SetComponent(Vector3& v, int axis, float value) {
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
    }
};

const MovementSettings kSettings;
constexpr float kStep = 1.0f / 60;

// Places the capsule's centre so that the feet hover one skin width above the given point, which
// is why tests expect Feet to equal the skin on a floor at zero. The top of the flight starts at
// the same height, so a fall is measured from here.
MovementState StandingAt(Vector3 feet) {
    MovementState state;
    state.position = feet + Vector3(0, kSettings.standingHeight * 0.5f + kSettings.skin, 0);
    state.grounded = true;
    state.airTopY = state.position.y;
    return state;
}

// Repeats the same input in each frame, button presses included. A test of a single press must
// therefore ask for one frame only. The input's own time step is overwritten.
MovementState Step(MovementState state, MovementInput input, const MovementCasts& world,
                   int frames) {
    input.deltaTime = kStep;
    for (int i = 0; i < frames; ++i) state = PlayerMovement(state, input, kSettings, world);
    return state;
}

// Uses the height of the current stance, so it stays right across a change of stance.
float Feet(const MovementState& s) {
    return s.position.y - CapsuleHeight(s.stance, kSettings) * 0.5f;
}

TEST(PlayerMovement, SpeedFollowsStanceSprintAndAiming) {
    struct Case {
        const char* name;
        Stance stance;
        float moveY;
        bool sprint, zoomed;
        float speed;
        bool sprinting;
    };
    const Case cases[] = {
        {"walk", Stance::Standing, 1, false, false, kSettings.walkSpeed, false},
        {"sprint", Stance::Standing, 1, true, false, kSettings.sprintSpeed, true},
        {"no sprinting backwards", Stance::Standing, -1, true, false, kSettings.walkSpeed, false},
        {"no sprinting while aiming", Stance::Standing, 1, true, true,
         kSettings.walkSpeed * kSettings.zoomSpeedFactor, false},
        {"crouched", Stance::Crouched, 1, true, false, kSettings.crouchSpeed, false},
        {"prone", Stance::Prone, 1, false, false, kSettings.proneSpeed, false},
    };
    PlaneWorld world = PlaneWorld::Floor();
    for (const Case& c : cases) {
        MovementState state = StandingAt({0, 0, 0});
        state.stance = c.stance;
        // A lower stance has a lower centre; left at the standing height, the body would start in
        // the air.
        state.position.y = CapsuleHeight(c.stance, kSettings) * 0.5f + kSettings.skin;
        MovementInput input;
        input.moveY = c.moveY;
        input.sprintHold = c.sprint;
        input.zoomed = c.zoomed;
        // A full second lets the speed settle before it is measured.
        state = Step(state, input, world, 60);
        float speed = std::hypot(state.velocity.x, state.velocity.z);
        EXPECT_NEAR(speed, c.speed, 1e-3f) << c.name;
        EXPECT_EQ(state.sprintActive, c.sprinting) << c.name;
        EXPECT_NEAR(Feet(state), kSettings.skin, 1e-4f) << c.name;  // stayed on the floor
    }
}

TEST(PlayerMovement, WalksAlongTheHeading) {
    MovementInput input;
    input.moveY = 1;
    input.yaw = 90;  // facing +X
    MovementState state = Step(StandingAt({0, 0, 0}), input, PlaneWorld::Floor(), 60);
    EXPECT_GT(state.position.x, 3.5f);
    EXPECT_NEAR(state.position.z, 0, 1e-3f);
    EXPECT_TRUE(state.moving);
}

TEST(PlayerMovement, SlidesAlongAWallWithoutPassingIt) {
    PlaneWorld world = PlaneWorld::Floor();
    world.planes.push_back({2, 3, -1});  // a wall across the way at z = 3
    MovementInput input;
    input.moveY = 1;
    input.yaw = 45;  // into the wall at an angle
    MovementState state = Step(StandingAt({0, 0, 0}), input, world, 120);
    EXPECT_LE(state.position.z, 3 - kSettings.radius);
    // The body must end within two skin widths of touching the wall, which shows that it reached
    // the wall and did not stop early.
    EXPECT_GT(state.position.z, 3 - kSettings.radius - 2 * kSettings.skin);
    EXPECT_GT(state.position.x, 4.0f);  // it kept going along the wall
    // The part of the velocity that points into the wall has to be gone, not merely held back by
    // the wall.
    EXPECT_LT(std::fabs(state.velocity.z), 1e-3f);
}

TEST(PlayerMovement, AJumpRisesLandsAndReportsTheFall) {
    MovementInput jump;
    jump.jumpPress = true;
    // The press lasts for this one frame; the loop below uses empty input, so the body does not
    // jump again.
    MovementState state = Step(StandingAt({0, 0, 0}), jump, PlaneWorld::Floor(), 1);
    EXPECT_TRUE(state.jumping);
    EXPECT_FALSE(state.grounded);

    float top = 0, fallen = 0, landed = 0;
    int frames = 0;
    // At most five seconds, so a body that never lands fails the checks instead of hanging the
    // test.
    while (!state.grounded && frames < 300) {
        state = Step(state, MovementInput{}, PlaneWorld::Floor(), 1);
        top = std::max(top, Feet(state));
        // Landing resets this value to zero, so its peak has to be collected on the way.
        fallen = std::max(fallen, state.fallingDistance);
        landed = std::max(landed, state.landedFallDistance);
        ++frames;
    }
    // The height at which gravity has used up the launch speed, v² / 2g: a speed of 4 against a
    // gravity of 10 would reach 0.8 m. Moving in whole frames misses it slightly, hence the
    // tolerances.
    float expectedTop = kSettings.jumpSpeed * kSettings.jumpSpeed / (2 * kSettings.gravity);
    EXPECT_NEAR(top, expectedTop, 0.1f);
    EXPECT_NEAR(fallen, expectedTop, 0.15f);
    EXPECT_NEAR(landed, expectedTop, 0.15f);
    EXPECT_FALSE(state.jumping);
    EXPECT_EQ(state.fallingDistance, 0);
}

TEST(PlayerMovement, FallingDistanceGrowsFromTheHighestPointAndEndsOnLanding) {
    MovementState state = StandingAt({0, 5, 0});
    state.grounded = false;
    std::vector<float> distances;
    while (!state.grounded && distances.size() < 300) {
        state = Step(state, MovementInput{}, PlaneWorld::Floor(), 1);
        distances.push_back(state.fallingDistance);
    }
    ASSERT_TRUE(state.grounded);
    // The last entry is the zero from the landing frame, so it is left out of the order check.
    EXPECT_TRUE(std::is_sorted(distances.begin(), distances.end() - 1));
    // This value still lacks the travel of the landing frame, so its tolerance is wider than that
    // of the landed distance below.
    EXPECT_NEAR(distances[distances.size() - 2], 5, 0.3f);  // just before touching down
    EXPECT_EQ(distances.back(), 0);
    EXPECT_NEAR(state.landedFallDistance, 5, 0.05f);
    EXPECT_NEAR(Feet(state), kSettings.skin, 1e-4f);
}

// Sweeps do not see a floor they start in, so a body put down touching the floor, or let down
// into it, must be raised back onto it rather than fall through.
TEST(PlayerMovement, ABodyTouchingOrSunkIntoTheFloorIsRaisedOntoIt) {
    struct Case {
        float sunk;  // metres of the feet below the floor
        bool grounded;
    };
    for (Case c : {Case{0, false}, Case{0, true}, Case{0.05f, false}, Case{0.3f, true}}) {
        // StandingAt adds the skin, so it is taken off here: 0 then means feet exactly on the
        // surface with no gap at all, and 0.3 means 30 cm inside the floor.
        MovementState state = StandingAt({0, -c.sunk - kSettings.skin, 0});
        state.grounded = c.grounded;
        MovementInput walk;
        walk.moveX = 1;
        state = Step(state, walk, PlaneWorld::Floor(), 30);
        EXPECT_TRUE(state.grounded) << "sunk " << c.sunk;
        EXPECT_NEAR(Feet(state), kSettings.skin, 1e-4f) << "sunk " << c.sunk;
        // Sideways progress shows that the body is not held fast while it is being raised.
        EXPECT_GT(state.position.x, 1.0f) << "sunk " << c.sunk;
    }
}

TEST(PlayerMovement, StandingUpNeedsHeadroom) {
    struct Case {
        const char* name;
        float ceiling;  // metres above the floor
        Stance from;
        bool press;  // crouch (true) or prone (false) pressed once
        Stance to;
    };
    const Case cases[] = {
        {"crouch in the open", 10, Stance::Standing, true, Stance::Crouched},
        {"stand up in the open", 10, Stance::Crouched, true, Stance::Standing},
        {"stay crouched under a low ceiling", 1.5f, Stance::Crouched, true, Stance::Crouched},
        {"prone to standing needs the full height", 1.5f, Stance::Prone, false, Stance::Prone},
        {"prone to crouching fits", 1.5f, Stance::Prone, true, Stance::Crouched},
    };
    for (const Case& c : cases) {
        PlaneWorld world = PlaneWorld::Floor();
        // Faces down, so it only stops movement from below.
        world.planes.push_back({1, c.ceiling, -1});
        MovementState state = StandingAt({0, 0, 0});
        state.stance = c.from;
        state.position.y = CapsuleHeight(c.from, kSettings) * 0.5f + kSettings.skin;
        MovementInput input;
        input.crouchPress = c.press;
        input.pronePress = !c.press;
        // One frame only: the crouch press works as a toggle, and a second one would undo the
        // first.
        state = Step(state, input, world, 1);
        EXPECT_EQ(state.stance, c.to) << c.name;
        EXPECT_NEAR(Feet(state), kSettings.skin, 1e-4f) << c.name;  // the feet stay put
    }
}

TEST(PlayerMovement, LeaningStopsShortOfAWall) {
    struct Case {
        float wallRight;  // metres from the body's centre to a wall on the right; 0: none
        float leanPos;
    };
    // Near a wall the lean keeps the head's radius plus the skin clear, so its length follows from
    // the distance to the wall.
    const Case cases[] = {{0, kSettings.leanDistance},
                          {0.5f, 0.5f - kSettings.leanHeadRadius - kSettings.skin}};
    for (const Case& c : cases) {
        PlaneWorld world = PlaneWorld::Floor();
        if (c.wallRight > 0) world.planes.push_back({0, c.wallRight, -1});
        MovementInput input;
        input.lean = 1;
        MovementState state = Step(StandingAt({0, 0, 0}), input, world, 30);
        // The amount reaches its full 1 even beside the wall; only the sideways distance is cut
        // short.
        EXPECT_FLOAT_EQ(state.leanAmt, 1);
        EXPECT_NEAR(state.leanPos, c.leanPos, 1e-4f) << c.wallRight;
    }
}

}  // namespace
