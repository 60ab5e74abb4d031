/*
 * Checks that a character joint pins an arm to a torso and releases it when the torso leaves the
 * physics world. Both tests build the same small scene, whose constructor can leave the joint out
 * to give a control. One compares how far the shoulder end drifts with and without the joint; the
 * other disables, re-enables and destroys the torso and reads the joint's connection state between
 * frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestRuntime.h"

namespace {

// A torso held in the air (kinematic) and an arm below it: a 0.6 m box whose top end is the
// shoulder, 1.5 m above the ground that is not there.
struct Shoulder {
    TestRuntime rt;
    // Initialised through rt, so rt has to stay declared above it.
    Physics& physics = rt->AddService<Physics>();
    Rigidbody* torso = nullptr;
    Rigidbody* arm = nullptr;
    // Stays null when the scene is built unjoined, so read it only in the joined case.
    CharacterJoint* joint = nullptr;

    explicit Shoulder(bool joined) {
        SceneObject& chest = rt->CreateObject("Torso");
        chest.transform().SetPosition({0, 1.8f, 0});
        chest.AddComponent<BoxCollider>().SetSize({0.5f, 0.6f, 0.3f});
        torso = &chest.AddComponent<Rigidbody>();
        torso->SetIsKinematic(true);

        SceneObject& limb = rt->CreateObject("Arm");
        limb.transform().SetPosition({0.4f, 1.2f, 0});
        limb.transform().SetLocalScale({0.14f, 0.6f, 0.14f});
        limb.AddComponent<BoxCollider>();
        arm = &limb.AddComponent<Rigidbody>();
        arm->SetMass(3);
        if (joined) {
            joint = &limb.AddComponent<CharacterJoint>();
            joint->connectedBody = torso;
            // In the arm's local space, which the scale stretches: 0.5 * 0.6 = 0.3 m above the
            // centre at 1.2.
            joint->anchor = {0, 0.5f, 0};
        }
    }

    // Where the arm's shoulder end is now.
    Vector3 ShoulderEnd() const { return arm->transform().TransformPoint({0, 0.5f, 0}); }
};

TEST(CharacterJoint, HoldsALimbAtItsAnchorWhileAnUnjoinedOneFallsAway) {
    for (bool joined : {true, false}) {
        Shoulder scene(joined);
        Vector3 start = scene.ShoulderEnd();
        scene.arm->AddForce({0, 0, 20}, ForceMode::Impulse);  // a kick, to swing it
        scene.rt->RunFor(0.2);
        // Looked at early, while the kick still shows.
        if (joined) {
            EXPECT_GT(Distance(scene.arm->transform().up(), Vector3::up()), 0.1f)
                << "the arm swings about its shoulder";
        }
        // Two seconds in all: free fall covers about 0.5 * 9.81 * 4 = 19.6 m, far past the 5 m
        // limit below.
        scene.rt->RunFor(1.8);
        float drift = Distance(scene.ShoulderEnd(), start);
        if (joined) {
            EXPECT_TRUE(scene.joint->IsConnected());
            EXPECT_LT(drift, 0.05f) << "the shoulder stays put";
        } else {
            EXPECT_GT(drift, 5.0f) << "nothing holds it";
        }
    }
}

TEST(CharacterJoint, LetsGoWhileEitherBodyIsOutOfTheWorldAndHoldsAgainWhenItReturns) {
    Shoulder scene(true);
    scene.rt.Frames(1);
    EXPECT_TRUE(scene.joint->IsConnected());

    scene.torso->SetEnabled(false);
    // No frame has run yet, so the joint must report the loss at once.
    EXPECT_FALSE(scene.joint->IsConnected());
    scene.rt.Frames(3);
    EXPECT_FALSE(scene.joint->IsConnected());

    scene.torso->SetEnabled(true);
    scene.rt.Frames(1);
    EXPECT_TRUE(scene.joint->IsConnected());

    // A torso destroyed under a joint leaves nothing dangling.
    scene.rt->Destroy(scene.torso->gameObject());
    scene.rt.Frames(2);
    EXPECT_FALSE(scene.joint->IsConnected());
    // Turning the joint off after its torso has gone must also work; getting through the next
    // frame is the check.
    scene.joint->SetEnabled(false);
    scene.rt.Frames(1);
}

}  // namespace
