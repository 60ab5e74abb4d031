/*
 * Checks how component fields are dumped as JSON and compared with values written in scripts. A
 * getter registered under a component's type name turns that component into a JSON object; Of
 * collects these for a scene object, and Field picks one value by "Component.field". DumpedValueIs
 * then compares such a value with text.
 */
#include <gtest/gtest.h>

#include "platform/automation/DumpFields.h"
#include "platform/runtime/Component.h"
#include "support/TestRuntime.h"

namespace {

TEST(DumpFields, ADumpedValueMatchesWhatAScriptWrites) {
    struct Case {
        nlohmann::json value;
        const char* written;
        bool matches;
    };
    // Numbers match within a small tolerance: 6.30004 is 0.00004 away from 6.3 and passes, 6.3002
    // is 0.0002 away and fails. Arrays need the same length and matching elements, and text is
    // case-sensitive.
    const Case cases[] = {
        {6.30004, "6.3", true},
        {6.3002, "6.3", false},
        {true, "true", true},
        {false, "true", false},
        {nlohmann::json::array({1.0, 2.5, -3.0}), "1,2.5,-3", true},
        {nlohmann::json::array({1.0, 2.5, -3.0}), "1,2.5", false},
        {nlohmann::json::array({1.0, 2.5, -3.0}), "1,2.6,-3", false},
        {"Patrolling", "Patrolling", true},
        {"Patrolling", "patrolling", false},
        {nullptr, "null", true},
        {4, "four", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DumpedValueIs(c.value, c.written), c.matches) << c.value << " vs " << c.written;
}

class Gauge : public Component {
public:
    // 0.5 is exact in binary, so the value survives the step from float to JSON number and can be
    // compared for equality.
    float level = 0.5f;
};

TEST(DumpFields, AFieldIsFoundByComponentAndName) {
    TestRuntime rt;
    DumpFields fields;
    fields.Add("Gauge", [](const Component& c) {
        // The cast relies on the getter being registered under the name of the type it casts to.
        return nlohmann::json{{"level", static_cast<const Gauge&>(c).level}};
    });
    SceneObject& object = rt->CreateObject("Tank");
    object.AddComponent<Gauge>();
    EXPECT_EQ(fields.Of(object)["Gauge"]["level"], 0.5f);
    ASSERT_TRUE(fields.Field(object, "Gauge.level"));
    EXPECT_TRUE(DumpedValueIs(*fields.Field(object, "Gauge.level"), "0.5"));
    // An unknown field, an unknown component and a name without a component part all give an empty
    // result instead of an error.
    EXPECT_FALSE(fields.Field(object, "Gauge.pressure"));
    EXPECT_FALSE(fields.Field(object, "Valve.level"));
    EXPECT_FALSE(fields.Field(object, "level"));
    EXPECT_TRUE(fields.Of(rt->CreateObject("Empty")).empty());
}

}  // namespace
