/*
 * Places a body inside and then outside the shift threshold and checks that the whole scene moves
 * with it, keeping heights and relative positions.
 */
#include <gtest/gtest.h>

#include "kit/OriginShift.h"
#include "platform/runtime/Tags.h"
#include "support/TestRuntime.h"

namespace {

TEST(OriginShift, MovesEveryRootBackAcrossTheGroundOnlyBeyondTheThreshold) {
    struct Case {
        Vector3 body;
        bool shifts;
    };
    // Distance counts across both ground axes: (90, 60) is about 108 m out, beyond 100, though
    // neither axis alone is.
    const Case cases[] = {{{90, 5, 0}, false}, {{90, 5, 60}, true}};
    for (const Case& c : cases) {
        TestRuntime rt;
        SceneObject& body = rt->CreateObject(ObjectNames::FpsPlayer);
        body.transform().SetPosition(c.body);
        auto& shift = body.AddComponent<OriginShift>();
        shift.threshold = 100;
        SceneObject& crate = rt->CreateObject("Crate");
        crate.transform().SetPosition({95, 1, 62});
        rt.Frames(3);

        Vector3 expectedBody = c.shifts ? Vector3(0, 5, 0) : c.body;
        EXPECT_EQ(body.transform().position(), expectedBody);
        // Everything keeps its place relative to the body.
        EXPECT_EQ(crate.transform().position() - body.transform().position(),
                  Vector3(95, 1, 62) - c.body);
        if (c.shifts) {
            // Three frames have run, so a time two fixed steps back pins the shift to the first of
            // them.
            EXPECT_FLOAT_EQ(shift.worldRecenterTime,
                            float(rt->time.time - 2 * rt->time.fixedDeltaTime));
        } else {
            // A negative time means that no shift has happened yet.
            EXPECT_LT(shift.worldRecenterTime, 0);
        }
    }
}

}  // namespace
