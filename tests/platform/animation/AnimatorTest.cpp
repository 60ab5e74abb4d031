#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "support/TestRuntime.h"

namespace {

// Frames of 1/16 s, exact in binary, so normalised times compare exactly.
constexpr double kStep = 0.0625;

struct Fixture {
    TestRuntime rt;
    Animator& animator = rt->CreateObject("Zombie").AddComponent<Animator>();

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) rt->Frame(kStep);
    }
    void Expect(const char* state, float normalizedTime) {
        EXPECT_EQ(animator.currentStateName(), state);
        EXPECT_FLOAT_EQ(animator.normalizedTime(), normalizedTime);
    }
};

// Idle loops over 1 s; a wave is a 0.25 s one-shot that ends in Walk (0.5 s loop).
AnimatorStates Greeter() {
    AnimatorStates table;
    table.Add({.name = "Idle", .length = 1, .loop = true, .stateValue = 0})
        .Add({.name = "Walk", .length = 0.5f, .loop = true, .stateValue = 1})
        .Add({.name = "Wave",
              .length = 0.25f,
              .loop = false,
              .trigger = "Wave",
              .exitState = "Walk"});
    return table;
}

TEST(Animator, NormalisedTimeGrowsWhileLoopingAndAOneShotReturnsToItsExitState) {
    Fixture f;
    f.animator.SetStates(Greeter());
    f.Expect("Idle", 0);
    f.Run(24);
    f.Expect("Idle", 1.5f);

    // Waving while starting to walk: the wave plays first.
    f.animator.SetInteger("AnimState", 1);
    f.animator.SetTrigger("Wave");
    f.Run(1);
    f.Expect("Wave", 0.25f);
    EXPECT_FALSE(f.animator.GetBool("Wave"));
    f.Run(3);
    f.Expect("Wave", 1);  // the end of the play is seen for one frame
    f.Run(1);
    f.Expect("Walk", 0.125f);
}

TEST(Animator, TriggersWaitForAStateAndTheCharacterTableFollowsAnimState) {
    Fixture f;
    f.animator.SetStates(AnimatorStates::Character({.attack = 0.5f, .death = 0.25f}));
    f.animator.SetInteger("AnimState", 2);
    f.Run(1);
    f.Expect("Run", 0.0625f / 0.7f);

    // An attack sets the state and fires the trigger together: one attack from its start.
    f.animator.SetInteger("AnimState", 3);
    f.animator.SetTrigger("Attack");
    f.Run(1);
    f.Expect("Attack", 0.125f);
    EXPECT_FALSE(f.animator.GetBool("Attack"));
    f.Run(10);
    f.Expect("Attack", 1);  // holds its last pose while AnimState stays 3
    f.animator.SetTrigger("Attack");
    f.Run(1);
    f.Expect("Attack", 0.125f);

    f.animator.SetInteger("AnimState", 5);
    f.Run(8);
    f.Expect("Death", 1);
    f.animator.SetInteger("AnimState", -1);  // a second death selects nothing
    f.Run(2);
    f.Expect("Death", 1);

    // Without a table nothing consumes a trigger.
    Animator& menu = f.rt->CreateObject("Toast").AddComponent<Animator>();
    menu.SetTrigger("ScaleDown");
    f.Run(3);
    EXPECT_TRUE(menu.GetBool("ScaleDown"));
    EXPECT_EQ(menu.currentStateName(), "");
    menu.ResetTrigger("ScaleDown");
    EXPECT_FALSE(menu.GetBool("ScaleDown"));
}

TEST(Animator, APausedGameFreezesItUnlessItRunsOnUnscaledTime) {
    Fixture f;
    f.animator.SetStates(Greeter());
    Animator& menu = f.rt->CreateObject("Menu").AddComponent<Animator>();
    menu.SetStates(Greeter());
    menu.useUnscaledTime = true;
    f.animator.SetTrigger("Wave");
    f.Run(4);
    f.Expect("Wave", 1);

    f.rt->time.timeScale = 0;
    f.animator.SetTrigger("Wave");
    f.Run(10);
    f.Expect("Wave", 1);  // neither left for Walk nor restarted
    EXPECT_TRUE(f.animator.GetBool("Wave"));
    EXPECT_FLOAT_EQ(menu.normalizedTime(), 14 * 0.0625f);

    f.rt->time.timeScale = 1;
    f.Run(1);
    f.Expect("Wave", 0.25f);  // the trigger waited for time to run again
}

TEST(Animator, PlayEntersAStateThatStaysUntilTheStateParameterChanges) {
    Fixture f;
    f.animator.SetStates(Greeter());
    f.animator.Play("Walk");
    f.Run(2);
    f.Expect("Walk", 0.25f);
    f.animator.SetInteger("AnimState", 0);  // unchanged: still Walk
    f.Run(1);
    f.Expect("Walk", 0.375f);
    f.animator.SetInteger("AnimState", 1);
    f.animator.SetInteger("AnimState", 0);
    f.Run(1);
    f.Expect("Walk", 0.5f);  // set and set back within the frame is no change
    f.animator.speed = 2;
    f.animator.SetInteger("AnimState", 1);
    f.animator.SetInteger("AnimState", 0);
    f.Run(1);
    f.Expect("Walk", 0.75f);
}

TEST(Animator, UnknownNamesAndBadTablesAreLoggedOnceAndFallBack) {
    Fixture f;
    AnimatorStates table = Greeter();
    table.states[0].length = 0;
    table.states[2].exitState = "Sit";
    f.animator.SetStates(table);
    EXPECT_TRUE(f.rt.Logged("Animator on \"Zombie\": state \"Idle\" has length 0"));
    EXPECT_TRUE(f.rt.Logged("exits to unknown state \"Sit\""));
    f.Run(8);
    f.Expect("Idle", 0.5f);  // played as 1 s

    EXPECT_EQ(f.animator.GetInteger("AnimState"), 0);  // declared by the table
    EXPECT_FALSE(f.animator.GetBool("Wave"));
    size_t before = f.rt.logLines.size();
    EXPECT_EQ(f.animator.GetInteger("Speed"), 0);
    EXPECT_EQ(f.animator.GetFloat("Speed"), 0);
    f.animator.SetBool("dialogue", true);
    EXPECT_EQ(f.animator.GetInteger("dialogue"), 0);
    f.animator.Play("Dance");
    f.animator.Play("Dance");
    f.Expect("Idle", 0.5f);
    EXPECT_EQ(f.rt.logLines.size(), before + 3);
    EXPECT_TRUE(f.rt.Logged("Animator on \"Zombie\" has no parameter \"Speed\""));
    EXPECT_TRUE(f.rt.Logged("parameter \"dialogue\" is a bool, read as an integer"));
    EXPECT_TRUE(f.rt.Logged("Animator on \"Zombie\" has no state \"Dance\""));

    f.animator.SetFloat("Speed", 2.5f);
    EXPECT_EQ(f.animator.GetFloat("Speed"), 2.5f);
    EXPECT_TRUE(f.animator.GetBool("dialogue"));
}

}  // namespace
