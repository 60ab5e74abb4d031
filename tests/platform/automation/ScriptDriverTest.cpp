/*
 * Checks the text scripts that drive the game: loading, running and the messages they fail with.
 * Load parses a whole script and reports its faults by file and line; Run then carries out the
 * commands against the runtime and stops with a status when one fails. The fixture's Play does
 * both in turn, and the game state stays between calls, so a later script sees what an earlier one
 * set. Operations such as Counter.Press must be registered before Load, which checks their names
 * and argument types.
 */
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/automation/ScriptDriver.h"
#include "support/TestRuntime.h"

namespace {

// Each operation takes a different kind of argument (none, whole number, text, scene object) and
// leaves a trace in a field, so a test can see that the script's word was converted and delivered.
class Counter : public Component {
public:
    int presses = 0;
    int lastInt = 0;
    std::string lastText;
    SceneObject* lastObject = nullptr;
    void Press() { presses += 1; }
    void Add(int n) { lastInt += n; }
    void Say(std::string text) { lastText = std::move(text); }
    void Point(SceneObject* o) { lastObject = o; }
    static void RegisterOperations(OperationRegistry& ops) {
        ops.Add("Press", &Counter::Press);
        ops.Add("Add", &Counter::Add);
        ops.Add("Say", &Counter::Say);
        ops.Add("Point", &Counter::Point);
    }
};

struct Fixture {
    TestRuntime rt;
    std::ostringstream out;
    // Built from rt's operations and the stream, so it has to be declared after both.
    ScriptDriver driver{rt->operations(), out};
    Fixture() {
        Counter::RegisterOperations(rt->operations());
        rt->RegisterScene(2, "Mission", [](Runtime& r) {
            SceneObject& group = r.CreateObject("Group");
            group.transform().SetPosition({1, 2, 3});
            group.transform().SetRotation(Quaternion::Euler(0, 90, 0));
            // Two siblings share a name, so a script needs an index to tell them apart; the tag on
            // the second shows which one was picked.
            r.CreateObject("Zombie(Clone)", &group.transform());
            r.CreateObject("Zombie(Clone)", &group.transform()).tag = "Enemy";
            r.CreateObject("winMenu").AddComponent<Counter>();
        });
    }
    Status Play(const std::string& script) {
        Status loaded = driver.Load(script, "test.script");
        // A script that fails to load is never run; its load status is returned instead.
        return loaded.ok() ? driver.Run(*rt) : loaded;
    }
};

TEST(ScriptDriver, RefusesAFaultyScriptBeforeRunningAnything) {
    Fixture f;
    Status s = f.driver.Load(
        "set int cash 5\n"
        "jump 3\n"
        "frames\n"
        "frames 1.5\n"
        "expect int cash five\n"
        "expect colour x y\n"
        "call Counter.Nope\n"
        "call Counter.Add x\n"
        "call Counter.Press 3\n"
        "seconds 100000000\n"
        "set int cash 2147483648\n",
        "bad.script");
    ASSERT_FALSE(s.ok());
    for (const char* fault :
         {"bad.script:2: unknown command \"jump\"", "bad.script:3: missing argument: frames N",
          "bad.script:4: frames: N must be",
          "bad.script:5: expect int: VALUE must be a whole number",
          "bad.script:6: unknown kind \"colour\" for expect",
          "bad.script:7: call: no operation is named Counter.Nope",
          "bad.script:8: call: Counter.Add takes a whole number",
          "bad.script:9: call: Counter.Press takes no argument",
          "bad.script:10: seconds: S is out of range (0 to 31536000 seconds), not 100000000",
          // One message, split over two lines by the format.
          // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
          "bad.script:11: set int: VALUE is out of range (-2147483648 to 2147483647), not "
          "2147483648"}) {
        EXPECT_NE(s.message().find(fault), std::string::npos) << fault << "\n" << s.message();
    }
    // The valid first line had no effect either: a script with faults changes nothing.
    EXPECT_EQ(f.rt->store().GetInt("cash"), 0);

    Status unclosed = f.driver.Load("frames 1\ntap \"unclosed\n", "quote.script");
    EXPECT_EQ(unclosed.message(), "quote.script:2: a quote is not closed");
}

TEST(ScriptDriver, SetsExpectsAndReportsTheActualValue) {
    Fixture f;
    // The quotes keep a value with a space together as one argument. Floats are compared with a
    // tolerance, so 2.50009 is accepted for a stored 2.5.
    EXPECT_TRUE(f.Play("set int cash 500   # a comment\n"
                       "set float CurExp 2.5\n"
                       "set string spinTime \"12/23/26 04:15:00\"\n"
                       "expect int cash 500\n"
                       "expect float CurExp 2.50009\n"
                       "expect string spinTime \"12/23/26 04:15:00\"\n")
                    .ok());
    // The value 500 is still in the store from the script before.
    Status s = f.Play("expect int cash 400\n");
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.message(), "test.script:1: expect int: \"cash\": expected 400, actual 500");
    EXPECT_FALSE(f.Play("expect float CurExp 2.6\n").ok());
}

TEST(ScriptDriver, CallsTheOneEnabledComponentOfTheType) {
    Fixture f;
    // Indexes count from 0, so [1] names the second zombie, the one tagged Enemy.
    ASSERT_TRUE(f.Play("scene 2\n"
                       "call Counter.Press\n"
                       "call Counter.Add 4\n"
                       "call Counter.Say \"hello there\"\n"
                       "call Counter.Point Group/Zombie(Clone)[1]\n")
                    .ok());
    Counter* counter = f.rt->FindObjectOfType<Counter>();
    EXPECT_EQ(counter->presses, 1);
    EXPECT_EQ(counter->lastInt, 4);
    EXPECT_EQ(counter->lastText, "hello there");
    ASSERT_NE(counter->lastObject, nullptr);
    EXPECT_EQ(counter->lastObject->tag, "Enemy");

    // A bare name shared by two objects is refused rather than settled by taking the first.
    Status ambiguous = f.Play("call Counter.Point Zombie(Clone)\n");
    EXPECT_NE(ambiguous.message().find("2 objects are named \"Zombie(Clone)\""), std::string::npos)
        << ambiguous.message();

    // With a second enabled Counter in the scene, a call by type name no longer has one clear
    // target and must fail.
    f.rt->CreateObject("second").AddComponent<Counter>();
    Status two = f.Play("call Counter.Press\n");
    EXPECT_NE(two.message().find("2 enabled Counter components"), std::string::npos)
        << two.message();
    Status none = f.Play("scene 0\n");
    EXPECT_NE(none.message().find("no scene has build index 0"), std::string::npos);
}

TEST(ScriptDriver, DumpsTheSceneTreeAndTheStore) {
    Fixture f;
    // A stored string need not be UTF-8: its bad bytes are replaced, the rest kept.
    ASSERT_TRUE(f.Play("scene 2\nset int cash 7\nset string name \"a\xff\xc3z\"\ndump\n").ok());
    auto dump = nlohmann::json::parse(f.out.str());
    EXPECT_EQ(dump["scene"]["index"], 2);
    EXPECT_EQ(dump["store"]["cash"], 7);
    // The byte FF never occurs in UTF-8, and C3 needs a continuation byte where z follows. Each
    // becomes one replacement character (EF BF BD), and the z survives.
    EXPECT_EQ(dump["store"]["name"], "a\xef\xbf\xbd\xef\xbf\xbdz");
    EXPECT_EQ(dump["unsaved"], "");
    std::vector<std::string> paths;
    for (const auto& o : dump["objects"]) paths.push_back(o["path"]);
    // Parents come before their children, and only names shared among siblings get an index.
    EXPECT_EQ(paths, (std::vector<std::string>{"Group", "Group/Zombie(Clone)[0]",
                                               "Group/Zombie(Clone)[1]", "winMenu"}));
    EXPECT_EQ(dump["objects"][3]["components"][0], "Counter");
    // Positions and headings, world values: a child turned with its parent.
    EXPECT_EQ(dump["objects"][0]["position"], (std::vector<float>{1, 2, 3}));
    // Index 1 is the first zombie, which has no rotation of its own: its 90 degrees come from
    // Group.
    for (int i : {0, 1}) EXPECT_NEAR(dump["objects"][i]["rotation"][1].get<float>(), 90, 1e-3) << i;
}

TEST(ScriptDriver, SecondsRunWholeFramesOfUnscaledTimeEvenWhenPaused) {
    Fixture f;
    f.rt->time.timeScale = 0;
    ASSERT_TRUE(f.Play("seconds 1\n").ok());
    // One second is 60 frames. Unscaled time is what counts, because at time scale 0 a wait on
    // game time would never end.
    EXPECT_EQ(f.rt->time.frameCount, 60);
    EXPECT_EQ(f.rt->time.time, 0);
}

}  // namespace
