#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MissionSceneFixture.h"
#include "content/MissionMap.h"
#include "kit/PlayerMotor.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/ScenePaths.h"

namespace {

// Top of the level under (x, z), seen from well above everything walked on here.
float GroundAt(Physics& physics, float x, float z) {
    RaycastHit hit;
    EXPECT_TRUE(
        physics.Raycast({x, 30, z}, Vector3::down(), 60, &hit, Layers::Mask(Layers::Default)));
    return hit.point.y;
}

struct Crossing {
    int mission;
    const char* what;
    float fromX, fromZ, toX, toZ;
};

// Where one box of a map's ground meets another: the street's kerbs, and the foot and head of
// the ramps up to the decks; each crossed both ways.
const Crossing kCrossings[] = {
    {14, "west kerb, road to pavement", -8, 40, -12.5f, 40},
    {14, "west kerb, pavement to road", -12.5f, 40, -8, 40},
    {14, "west kerb further south", -8, -28, -12.5f, -28},
    {14, "west kerb further south, back", -12.5f, -28, -8, -28},
    {14, "east kerb, road to pavement", 8, 45, 12.5f, 45},
    {14, "east kerb, pavement to road", 12.5f, -22, 8, -22},
    {1, "yard ramp up onto the deck", 0, 25, 0, 40},
    {1, "yard ramp down from the deck", 0, 40, 0, 25},
    {3, "works ramp up onto the deck", 0, 32, 0, 48},
    {3, "works ramp down from the deck", 0, 48, 0, 32},
};

// Put down with his feet on the ground, as a spawn or `place` puts him, the player walks across a
// seam of the level and stays on top of it all the way.
TEST(MapSeams, ThePlayerWalksAcrossEverySeamOfEveryMapOnTopOfTheGround) {
    for (const Crossing& c : kCrossings) {
        MissionSceneFixture scene;
        scene.Load(c.mission);
        std::string name = std::string(MapForMission(c.mission).name) + ": " + c.what;
        scene.rt.Frames(2);
        SceneObject* body = scene.rt->Find(ObjectNames::FpsPlayer);
        ASSERT_NE(body, nullptr) << name;
        auto* motor = body->GetComponent<PlayerMotor>();
        auto& physics = *scene.rt->GetService<Physics>();
        float halfHeight = CapsuleHeight(Stance::Standing, motor->settings) * 0.5f;
        body->transform().SetPosition(
            {c.fromX, GroundAt(physics, c.fromX, c.fromZ) + halfHeight, c.fromZ});
        auto* touch = scene.rt->GetService<TouchInput>();
        // The stick in the body's own frame, whichever way the mission turned him.
        float heading = std::atan2(c.toX - c.fromX, c.toZ - c.fromZ) -
                        body->transform().eulerAngles().y * kDeg2Rad;
        touch->SetVirtualAxis("Horizontal", std::sin(heading));
        touch->SetVirtualAxis("Vertical", std::cos(heading));
        float lowest = 1e9f;
        for (int frame = 0; frame < 300; ++frame) {
            scene.rt.Frames(1);
            Vector3 at = body->transform().position();
            lowest = std::min(lowest, at.y - halfHeight - GroundAt(physics, at.x, at.z));
            if (std::hypot(at.x - c.toX, at.z - c.toZ) < 0.3f) break;
        }
        Vector3 at = body->transform().position();
        EXPECT_LT(std::hypot(at.x - c.toX, at.z - c.toZ), 0.3f) << name;
        EXPECT_GT(lowest, -0.01f) << name << ": the feet sank into the ground";
        EXPECT_TRUE(motor->grounded()) << name;
    }
}

}  // namespace
