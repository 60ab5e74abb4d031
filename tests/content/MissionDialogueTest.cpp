/*
 * Plays missions in a headless runtime and checks what the player reads: objectives, instruction
 * cards, the completion banner and the pop-ups for experience, rounds, health and cash.
 * DialogueScene writes an objectives resource into a temporary assets folder and registers the
 * game over it; Load then stores the mission number and loads the scene. From there a test steers
 * the game through the shared store, direct calls and input, advances it with Frames or RunFor,
 * and reads the controller's fields. Store values that a mission reads at its start have to be set
 * before Load, and the dialogue pointer is null until then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Script/DialogueController.h"
#include "Script/GameplayManager.h"
#include "content/Game.h"
#include "kit/DamageableCharacter.h"
#include "kit/WeaponController.h"
#include "kit/WeaponInventory.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "state/TutorialFlags.h"
#include "support/PressInput.h"
#include "support/TestRuntime.h"
#include "support/ZfpsProcess.h"

namespace {

// Mission 1 has no instruction cards and two objectives, mission 2 two cards and one
// objective; mission 3's objective is in German, to see what the copy makes of it; mission 4
// (kill target 3) splits its target between two objectives.
constexpr const char* kMissions = R"(<?xml version="1.0" encoding="utf-8"?>
<Missions>
  <Mission>
    <objective>Kill the first zombie</objective>
    <objective>Kill the second zombie</objective>
    <mission2>Two stars</mission2>
    <mission3>Three stars</mission3>
  </Mission>
  <Mission>
    <objective>Only objective</objective>
    <instructions>Card one</instructions>
    <instructions>Card two</instructions>
  </Mission>
  <Mission>
    <objective>Tötet den Zombie – schnell</objective>
  </Mission>
  <Mission>
    <objective>First half</objective>
    <objective>Second half</objective>
  </Mission>
</Missions>
)";

// The real mission scene over a resource of the test's own.
struct DialogueScene {
    // Both folders are declared before rt, so they are built before the runtime and destroyed
    // after it; the game is not left running over paths whose owner is gone.
    TempFolder data;
    TempFolder assets;
    TestRuntime rt;
    DialogueController* dialogue = nullptr;

    // A null resource writes no file, which makes the missing-resource case; a malformed string is
    // written as it is. The stream is a temporary that closes at the end of its statement, so the
    // text is complete before RegisterGame gets the folder.
    explicit DialogueScene(const char* resource = kMissions) {
        if (resource) std::ofstream(assets.path() / "Missions.xml") << resource;
        GameOptions options;
        options.dataDir = data.path();
        options.assetsDir = assets.path();
        options.offline = true;
        RegisterGame(*rt, options);
    }

    // The two store values pick the mission, so they go in before the scene is built. One frame
    // then lets the controller put up its first text. The result is left in a field because
    // ASSERT_NE compiles only in a function that returns void.
    void Load(int mission, int totalMission = 0) {
        rt.store->SetInt("LevelCount", mission);
        rt.store->SetInt("TotalMission", totalMission);
        rt->LoadSceneNow(Scenes::Mission);
        rt.Frames(1);
        dialogue = rt->FindObjectOfType<DialogueController>();
        ASSERT_NE(dialogue, nullptr);
    }

    bool Shown(const Ref<SceneObject>& o) const { return o && o->activeInHierarchy(); }
    std::string Objective() const { return dialogue->objective->text; }
    // The line can be switched off while its text stays set, so this looks at the component's
    // enabled flag and Objective() at the text.
    bool ObjectiveLineOn() const { return dialogue->objective->enabled(); }
    float TimeScale() { return rt->time.timeScale; }
    // Reads the file from the data folder, not the resource written to the assets folder. Binary
    // mode keeps the bytes unchanged, and a file that was not made gives an empty string, so the
    // searches in it fail.
    std::string Copy() const {
        std::ifstream in(data.path() / "Missions.xml", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST(MissionDialogue, AMissionWithoutCardsShowsItsFirstObjectiveInTheFirstFrame) {
    DialogueScene scene;
    scene.Load(1);
    EXPECT_TRUE(scene.Shown(scene.dialogue->dialogueBox));
    EXPECT_EQ(scene.dialogue->message->text, "Kill the first zombie");
    EXPECT_EQ(scene.Objective(), "Kill the first zombie");
    EXPECT_EQ(scene.dialogue->star1Text->text, "Two stars");
    EXPECT_EQ(scene.dialogue->star2Text->text, "Three stars");
    EXPECT_FALSE(scene.Shown(scene.dialogue->instructionPanel));
    EXPECT_EQ(scene.rt.store->GetInt("FirstMission"), 1);

    // The box slides down into its place.
    UiRect& box = *scene.dialogue->dialogueBox->GetComponent<UiRect>();
    float start = box.anchoredPosition.y;
    scene.rt->RunFor(0.5);
    EXPECT_LT(box.anchoredPosition.y, start - 50);
    float home = box.anchoredPosition.y;
    scene.rt->RunFor(0.5);
    EXPECT_FLOAT_EQ(box.anchoredPosition.y, home);
}

TEST(MissionDialogue, TheFirstObjectiveFallsWithItsShareOfKills_TheLastWithTheWin) {
    DialogueScene scene;
    // Mission 4 needs three kills for two objectives: kill 1 completes the first, kill 2 completes
    // nothing, and kill 3 completes the last together with the win.
    scene.Load(4);
    scene.rt->RunFor(4);
    ASSERT_EQ(scene.Objective(), "First half");

    scene.rt.store->SetInt("EnemyKilled", 1);
    scene.rt.Frames(1);
    EXPECT_TRUE(scene.Shown(scene.dialogue->objectiveComplete));
    scene.rt->RunFor(2.1);
    EXPECT_EQ(scene.Objective(), "Second half");
    // The banner of the last objective stays up, as the end of the test shows, so its absence 4 s
    // after the second kill means that two of three kills did not complete it.
    scene.rt.store->SetInt("EnemyKilled", 2);
    scene.rt->RunFor(4);
    EXPECT_FALSE(scene.Shown(scene.dialogue->objectiveComplete));

    scene.rt.store->SetInt("EnemyKilled", 3);
    scene.rt.Frames(1);
    EXPECT_TRUE(scene.Shown(scene.dialogue->objectiveComplete));
    EXPECT_TRUE(scene.dialogue->objectiveCText->enabled());
    EXPECT_FALSE(scene.ObjectiveLineOn());
    EXPECT_FALSE(scene.Shown(scene.dialogue->timeWait));
    // The banner stays up with the victory.
    scene.rt->RunFor(3);
    EXPECT_TRUE(scene.Shown(scene.dialogue->objectiveComplete));
    EXPECT_EQ(scene.Objective(), "Second half");
}

TEST(MissionDialogue, ACompletedObjectiveShowsTheBannerFor2sThenTheNextObjectiveFor3_7s) {
    DialogueScene scene;
    scene.Load(1);
    scene.rt->RunFor(4);
    scene.dialogue->OnObjectiveComplete();
    EXPECT_TRUE(scene.Shown(scene.dialogue->objectiveComplete));
    // 1.9 s and then 0.2 s more bracket the banner's end at 2 s; below, 3.5 s and 0.2 s bracket
    // the box's end 3.7 s later in the same way.
    scene.rt->RunFor(1.9);
    EXPECT_TRUE(scene.Shown(scene.dialogue->objectiveComplete));
    EXPECT_FALSE(scene.Shown(scene.dialogue->dialogueBox));
    scene.rt->RunFor(0.2);
    EXPECT_FALSE(scene.Shown(scene.dialogue->objectiveComplete));
    EXPECT_FALSE(scene.dialogue->objectiveCText->enabled());
    EXPECT_TRUE(scene.Shown(scene.dialogue->dialogueBox));
    EXPECT_EQ(scene.Objective(), "Kill the second zombie");
    scene.rt->RunFor(3.5);  // 3.6 s after the banner went
    EXPECT_TRUE(scene.Shown(scene.dialogue->dialogueBox));
    scene.rt->RunFor(0.2);
    EXPECT_FALSE(scene.Shown(scene.dialogue->dialogueBox));
    EXPECT_TRUE(scene.ObjectiveLineOn());

    // Past the end of the list the last objective stays, and the log says so once.
    scene.dialogue->OnObjectiveComplete();
    scene.rt->RunFor(2.1);
    EXPECT_EQ(scene.Objective(), "Kill the second zombie");
    // Mission 1 defines two objectives and this was the second completion, so the controller went
    // looking for a third.
    EXPECT_TRUE(scene.rt.Logged("defines 2 objectives, not 3"));
}

TEST(MissionDialogue, CardsWait_TheSecondStopsTime_ATapOrAnyKeyGoesOn_ThenTapsDoNothing) {
    DialogueScene scene;
    scene.Load(2);
    EXPECT_FALSE(scene.Shown(scene.dialogue->dialogueBox));
    EXPECT_EQ(scene.Objective(), "");
    ASSERT_TRUE(scene.Shown(scene.dialogue->instructionPanel));
    EXPECT_EQ(scene.dialogue->instructionsText->text, "Card one");
    EXPECT_EQ(scene.TimeScale(), 1);

    // A tap on the first card brings the objective; the second card follows once it is read.
    PressInput(scene.rt, "Jump");
    EXPECT_FALSE(scene.Shown(scene.dialogue->instructionPanel));
    EXPECT_EQ(scene.Objective(), "Only objective");
    scene.rt->RunFor(5);
    ASSERT_TRUE(scene.Shown(scene.dialogue->instructionPanel));
    EXPECT_EQ(scene.dialogue->instructionsText->text, "Card two");
    EXPECT_EQ(scene.TimeScale(), 0);
    scene.rt->RunFor(2);
    EXPECT_TRUE(scene.Shown(scene.dialogue->instructionPanel));
    // Keys on the pause screen over the card work the pause screen, and time stays stopped.
    GameplayManager& gm = *scene.rt->FindWithTag(Tags::GameUI)->GetComponent<GameplayManager>();
    gm.Pause();
    PressInput(scene.rt, "Jump");
    EXPECT_TRUE(scene.Shown(scene.dialogue->instructionPanel));
    EXPECT_EQ(scene.TimeScale(), 0);
    // Resume sets the time scale back to 1 when nothing else stops the game; here the card is
    // still up, so it has to stay 0.
    gm.Resume();
    scene.rt.Frames(1);
    EXPECT_EQ(scene.TimeScale(), 0) << "the card still holds the game";

    // The key that puts the card away is no step of the tutorial as well.
    PressInput(scene.rt, "Zoom");
    EXPECT_FALSE(scene.Shown(scene.dialogue->instructionPanel));
    EXPECT_EQ(scene.TimeScale(), 1);
    EXPECT_FALSE(TutorialFlags::aimDetected);
    // The counter is static, so it belongs to the class and not to this scene's controller; after
    // two cards it stands at 3.
    EXPECT_EQ(DialogueController::instructionNumber, 3);

    scene.dialogue->OnTap();
    EXPECT_FALSE(scene.Shown(scene.dialogue->dialogueBox));
}

TEST(MissionDialogue, AReplayedTrainingMissionSkipsItsCards) {
    DialogueScene scene;
    // -1 marks the training of mission 2 as done. It must be in the store before Load, because the
    // choice between card and objective is made at the start.
    scene.rt.store->SetInt("level2T", -1);
    scene.Load(2);
    EXPECT_FALSE(scene.Shown(scene.dialogue->instructionPanel));
    EXPECT_EQ(scene.Objective(), "Only objective");
}

TEST(MissionDialogue, TheDataFolderCopyIsAsciiWhileTheTextsShownKeepEveryCharacter) {
    DialogueScene scene;
    scene.Load(3);
    EXPECT_EQ(scene.Objective(), "Tötet den Zombie – schnell");
    std::string copy = scene.Copy();
    EXPECT_NE(copy.find("encoding=\"us-ascii\""), std::string::npos);
    // Each character outside ASCII becomes one question mark, however many bytes it has in UTF-8:
    // ö has two and the dash three, yet each leaves a single ?.
    EXPECT_NE(copy.find("<objective>T?tet den Zombie ? schnell</objective>"), std::string::npos);
    // Card two belongs to mission 2, so its presence shows that the copy is not limited to the
    // loaded mission.
    EXPECT_NE(copy.find("<instructions>Card two</instructions>"), std::string::npos);
}

TEST(MissionDialogue, ExperiencePopUps_TwoAndAHeadShotAdd4_AndAKillPutsOneUp) {
    DialogueScene scene;
    scene.Load(1);
    scene.rt.store->SetInt("XpPoints", 10);
    // Pop-ups are children of the controller's own transform, so the tests count them by its child
    // count.
    size_t before = scene.dialogue->transform().children().size();
    scene.dialogue->OnXpIncrease();
    scene.dialogue->OnXpIncrease();
    scene.dialogue->OnXpIncreaseHeadShot();
    // 10 + 1 + 1 for the two plain calls, + 2 for the head shot makes 14; the kill further down
    // adds 1 more.
    EXPECT_EQ(scene.rt.store->GetInt("XpPoints"), 14);
    EXPECT_EQ(scene.dialogue->transform().children().size(), before + 3);

    scene.rt.Frames(1);  // the zombie is made at the end of the first frame
    auto* zombie = scene.rt->FindObjectOfType<DamageableCharacter>();
    ASSERT_NE(zombie, nullptr);
    zombie->ApplyDamage(1000, {0, 0, 1}, {0, 0, -20}, nullptr, true, false);
    EXPECT_EQ(scene.rt.store->GetInt("XpPoints"), 15);
    // Pop-ups go by themselves.
    scene.rt->RunFor(2);
    EXPECT_EQ(scene.dialogue->transform().children().size(), before);
}

TEST(MissionDialogue, WithoutADefinitionTheObjectiveIsTheKillTarget) {
    struct Case {
        const char* what;
        const char* resource;
        int mission;
        int totalMission;
        const char* objective;
        const char* logged;
    };
    const Case cases[] = {
        {"a mission past the definitions", kMissions, 31, 3, "Kill 7 enemies",
         "mission 31 has no objectives"},
        {"no resource", nullptr, 1, 0, "Kill 1 enemies", "\"Missions\" cannot be read"},
        {"a malformed resource", "<Missions><Mission>", 2, 0, "Kill 2 enemies", "Missions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogueScene scene(c.resource);
        scene.Load(c.mission, c.totalMission);
        EXPECT_EQ(scene.Objective(), c.objective);
        EXPECT_TRUE(scene.rt.Logged(c.logged));
        EXPECT_FALSE(scene.Shown(scene.dialogue->instructionPanel));
    }
}

}  // namespace

namespace {

// A soldier's dropped gun: walked over, its rounds go into the reserve of the weapon in hand,
// with a bullet pop-up, and it is gone; from a few metres away it stays.
TEST(MissionDialogue, TheRoundsOfADroppedGunGoToTheWeaponInHandWithAPopUp) {
    DialogueScene scene;
    scene.Load(2);  // a zombie and a soldier
    scene.rt.Frames(2);
    SceneObject* soldier = scene.rt->Find("Soldier(Clone)");
    ASSERT_NE(soldier, nullptr);
    soldier->GetComponent<DamageableCharacter>()->ApplyDamage(1000, {0, 0, 1}, {0, 0, -20}, nullptr,
                                                              true, false);
    scene.rt.Frames(1);
    SceneObject* gun = scene.rt->Find("DroppedGun(Clone)");
    ASSERT_NE(gun, nullptr);
    auto* weapons = scene.rt->FindObjectOfType<WeaponInventory>();
    ASSERT_TRUE(weapons && weapons->currentWeapon());
    int reserve = weapons->currentWeapon()->reserveAmmo();
    // Counted after the kill, which puts up a pop-up of its own, so that the rise by one below
    // belongs to the rounds alone.
    size_t popups = scene.dialogue->transform().children().size();
    Transform& body = scene.rt->FindWithTag(Tags::Player)->transform();

    // 4 m to the side is out of reach and 0.5 m is within it; the body is set 1 m above the gun's
    // height in both cases.
    body.SetPosition(gun->transform().position() + Vector3{4, 1, 0});
    scene.rt.Frames(2);
    EXPECT_EQ(weapons->currentWeapon()->reserveAmmo(), reserve);
    body.SetPosition(gun->transform().position() + Vector3{0.5f, 1, 0});
    scene.rt.Frames(2);
    EXPECT_EQ(weapons->currentWeapon()->reserveAmmo(), reserve + 30);
    EXPECT_EQ(scene.dialogue->transform().children().size(), popups + 1);
    EXPECT_EQ(scene.rt->Find("DroppedGun(Clone)"), nullptr);
}

}  // namespace

namespace {

TEST(MissionDialogue, AMedkitAndTheWinsRewardPutUpTheirPopUps) {
    DialogueScene scene;
    scene.rt.store->SetInt("health", 1);
    scene.Load(1);
    scene.rt.Frames(1);
    GameplayManager& gm = *scene.rt->FindWithTag(Tags::GameUI)->GetComponent<GameplayManager>();
    size_t before = scene.dialogue->transform().children().size();
    gm.Medkit();
    EXPECT_NE(scene.rt->Find("healthAnimation(Clone)"), nullptr);
    gm.Medkit();  // cooling down: nothing used, nothing shown
    EXPECT_EQ(scene.dialogue->transform().children().size(), before + 1);
    scene.rt->RunFor(1.5);
    EXPECT_EQ(scene.rt->Find("healthAnimation(Clone)"), nullptr);

    // One kill meets mission 1's target. The win screen and its cash pop-up are due about 4 s
    // later: no pop-up yet at 3.9 s, both there at 4.2 s.
    scene.rt.store->SetInt("EnemyKilled", 1);
    scene.rt->RunFor(3.9);
    EXPECT_EQ(scene.rt->Find("cashAnimation(Clone)"), nullptr);
    scene.rt->RunFor(0.3);
    ASSERT_TRUE(scene.Shown(gm.winMenu));
    SceneObject* cash = scene.rt->Find("cashAnimation(Clone)");
    ASSERT_NE(cash, nullptr);
    // Over the win screen, which the game's stopped time does not hold up.
    EXPECT_GT(cash->GetComponent<Canvas>()->sortOrder,
              gm.winMenu->GetComponent<Canvas>()->sortOrder);
    scene.rt->RunFor(1.5);
    EXPECT_EQ(scene.rt->Find("cashAnimation(Clone)"), nullptr);
}

}  // namespace
