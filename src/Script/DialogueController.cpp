/*
 * Runs a mission's spoken side: instruction cards, objective texts, completion banners and small
 * reward pop-ups. Start loads the definitions and picks the mission by the saved level number; a
 * mission without cards gets its first objective at once. Each objective passes through
 * AssignNextObjective and DialogueBoxCall, and a timed routine then closes the box.
 * OnObjectiveComplete advances objectiveNumber, and its routine assigns the next objective after
 * the banner. Where definitions are missing, the text is built from the kill target.
 */
#include "Script/DialogueController.h"

#include <algorithm>

#include "Script/GameplayManager.h"
#include "Script/PanelRefs.h"
#include "platform/animation/Animator.h"
#include "platform/app/AppServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Text.h"
#include "platform/xml/XmlBinding.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

constexpr const char* kResource = "Missions";
constexpr const char* kRootElement = "Missions";
constexpr const char* kCopyName = "Missions.xml";
// Seconds of scaled time.
constexpr float kDialogueSeconds = 3.7f;
constexpr float kBannerSeconds = 2;
// The second card stops the game until the player taps.
constexpr int kStoppingInstruction = 2;
constexpr int kHeadShotXp = 2;
// The mission controller's target before it has set this mission's.
constexpr int kDefaultKillTarget = 10;

// An unset label is skipped, so a scene may leave it out.
void SetLabelEnabled(const Ref<Text>& label, bool enabled) {
    if (Text* t = label.get()) t->SetEnabled(enabled);
}

void SetAnimatorBool(const Ref<Animator>& animator, const char* name, bool value) {
    if (Animator* a = animator.get()) a->SetBool(name, value);
}

}  // namespace

void DialogueController::RegisterOperations(OperationRegistry& operations) {
    operations.Add("OnObjectiveComplete", &DialogueController::OnObjectiveComplete);
    operations.Add("OnLevelCleared", &DialogueController::OnLevelCleared);
    operations.Add("OnNextInstruction", &DialogueController::OnNextInstruction);
    operations.Add("OnTap", &DialogueController::OnTap);
    operations.Add("OnXpIncrease", &DialogueController::OnXpIncrease);
    operations.Add("OnXpIncreaseHeadShot", &DialogueController::OnXpIncreaseHeadShot);
    operations.Add("OnHealthIncrease", &DialogueController::OnHealthIncrease);
    operations.Add("OnCashIncrease", &DialogueController::OnCashIncrease);
    operations.Add("OnBulletsIncrease", &DialogueController::OnBulletsIncrease);
}

void DialogueController::Start() {
    // Clearing the flag first sends LoadFile down its resource branch, which also rewrites the
    // copy in the data folder.
    store().SetInt(keys::mission::FirstMission, 0);
    objectiveNumber = 1;
    instructionNumber = 1;
    audioSource = gameObject().GetComponent<AudioSource>();
    LoadFile();
    // Must be read before InstructionsLength, which finds the mission through levelNumber.
    levelNumber = store().GetInt(keys::mission::LevelCount);
    // A mission with cards gets no objective here; OnTap assigns it.
    if (!InstructionsLength()) AssignNextObjective();
}

// Fills `missions` from the text resource or from the copy on disk, depending on the FirstMission
// flag. Each failure warns and leaves `missions` as it was, so callers must cope with it being
// empty.
void DialogueController::LoadFile() {
    AppServices* app = runtime().GetService<AppServices>();
    if (!app) {
        Warn("no application services to read the mission definitions from");
        return;
    }
    std::filesystem::path copy = app->persistentDataPath() / kCopyName;
    if (store().GetInt(keys::mission::FirstMission) != 1) {
        store().SetInt(keys::mission::FirstMission, 1);
        std::optional<std::string> text = app->LoadTextResource(kResource);
        if (!text) {
            Warn(
                "the text resource \"Missions\" cannot be read; objectives are made from the kill "
                "target");
            return;
        }
        XmlResult<MissionsAbstract> read =
            ReadXml<MissionsAbstract>(*text, kRootElement, kResource);
        if (!read.ok()) {
            Warn(read.status.message() + "; objectives are made from the kill target");
            return;
        }
        missions = std::move(read.value);
        // The parsed missions are already in memory, so a failed write costs only the copy and
        // play goes on.
        if (Status written = WriteXmlFile(missions, kRootElement, copy); !written.ok())
            Warn(written.message());
        return;
    }
    XmlResult<MissionsAbstract> read = ReadXmlFile<MissionsAbstract>(copy, kRootElement);
    if (!read.ok()) {
        Warn(read.status.message() + "; objectives are made from the kill target");
        return;
    }
    missions = std::move(read.value);
}

void DialogueController::AssignNextObjective() {
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(dialogueAlert);
    DialogueBoxCall(ObjectiveText());
    const Mission* mission = CurrentMission();
    // A mission without these texts gets empty labels, which also clears anything shown there
    // before.
    SetLabel(star1Text, mission && mission->mission2 ? *mission->mission2 : "");
    SetLabel(star2Text, mission && mission->mission3 ? *mission->mission3 : "");
}

void DialogueController::DialogueBoxCall(std::string intercom) {
    SetShown(dialogueBox, true);
    SetAnimatorBool(dialogueAnim, "dialogue", true);
    // `message` takes its copy first, because the next line moves the string away.
    SetLabel(message, intercom);
    SetLabel(objective, std::move(intercom));
    StartRoutine(waitDialogueComplete());
}

// Tests whether the card list exists, not its length: a list that is present but empty still
// counts as true.
bool DialogueController::InstructionsLength() const {
    const Mission* mission = CurrentMission();
    return mission && mission->instructions;
}

void DialogueController::OnObjectiveComplete() {
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(dialogueAlert);
    SetShown(objectiveComplete, true);
    SetAnimatorBool(objectiveCompleteAnim, "complete", true);
    SetLabelEnabled(objectiveCText, true);
    // Raised before the routine starts, since waitCompletion ends in AssignNextObjective, which
    // reads it. Going from 1 to 2 selects the text at index 1.
    objectiveNumber += 1;
    StartRoutine(waitCompletion());
}

// Shows the same banner as OnObjectiveComplete but starts no routine, so nothing here takes it
// down and no further objective follows.
void DialogueController::OnLevelCleared() {
    SetShown(timeWait, false);
    if (AudioSource* source = audioSource.get()) source->PlayOneShot(winSound);
    SetShown(objectiveComplete, true);
    SetAnimatorBool(objectiveCompleteAnim, "complete", true);
    SetLabelEnabled(objectiveCText, true);
    SetLabelEnabled(objective, false);
}

void DialogueController::OnNextInstruction() {
    const Mission* mission = CurrentMission();
    // An empty list must be turned away here, because cards.size() - 1 below would wrap round to a
    // huge index.
    if (!mission || !mission->instructions || mission->instructions->empty()) {
        Warn("mission " + std::to_string(levelNumber) + " has no instruction cards");
        return;
    }
    const std::vector<std::string>& cards = *mission->instructions;
    // Past the last card the last one shows again, like the objectives.
    size_t index = std::min(size_t(std::max(instructionNumber, 1) - 1), cards.size() - 1);
    // With two cards, instructionNumber 1 gives index 0, while 2 and 3 both give index 1.
    SetLabel(instructionsText, cards[index]);
    // Compared before the increment, so the clock stops along with the second card and not the
    // first.
    if (instructionNumber == kStoppingInstruction) runtime().time.timeScale = 0;
    instructionNumber += 1;
    SetShown(instructionPanel, true);
}

void DialogueController::OnTap() {
    // instructionNumber is one more than the number of cards shown, so a tap assigns the objective
    // when none or one has been shown. After the second card it is 3 and a tap does nothing here.
    if (instructionNumber < 3) AssignNextObjective();
}

void DialogueController::OnXpIncrease() {
    PopUp(xpTextAnim);
    // Saved at once; SaturatingAdd holds the total at the integer limit instead of letting it
    // overflow.
    store().SetInt(keys::mission::XpPoints,
                   SaturatingAdd(store().GetInt(keys::mission::XpPoints), 1));
}

void DialogueController::OnXpIncreaseHeadShot() {
    PopUp(xpTextAnim);
    store().SetInt(keys::mission::XpPoints,
                   SaturatingAdd(store().GetInt(keys::mission::XpPoints), kHeadShotXp));
}

// This and the cash and bullet versions only play the pop-up; the amounts themselves are not
// changed here.
void DialogueController::OnHealthIncrease() {
    PopUp(healthAnimation);
}

void DialogueController::OnCashIncrease() {
    PopUp(cashAnimation);
}

void DialogueController::OnBulletsIncrease() {
    PopUp(bulletAnimation);
}

// Levels count from 1: with five missions, level 3 gives index 2, while levels 0 and 6 give null.
// The pointer refers into `missions`, so it must not be kept across a reload.
const Mission* DialogueController::CurrentMission() const {
    if (!missions.mission || levelNumber < 1) return nullptr;
    if (size_t(levelNumber) > missions.mission->size()) return nullptr;
    return &(*missions.mission)[size_t(levelNumber - 1)];
}

std::string DialogueController::ObjectiveText() const {
    const Mission* mission = CurrentMission();
    if (!mission || !mission->objective || mission->objective->empty()) {
        // With no missions loaded at all, LoadFile has already warned, so this covers only a
        // mission that is absent or has no objectives.
        if (missions.mission) {
            Warn("mission " + std::to_string(levelNumber) +
                 " has no objectives in the definitions; it shows its kill target");
        }
        return "Kill " + std::to_string(KillTarget()) + " enemies";
    }
    const std::vector<std::string>& texts = *mission->objective;
    if (size_t(objectiveNumber) > texts.size()) {
        Warn("mission " + std::to_string(levelNumber) + " defines " + std::to_string(texts.size()) +
             " objectives, not " + std::to_string(objectiveNumber) + "; the last one stays");
    }
    // Held within the list at both ends: with three texts, objectiveNumber 4 gives min(3, 2) = 2,
    // the last one. The lower bound keeps a number under 1 from wrapping when converted to size_t.
    size_t index = std::min(size_t(std::max(objectiveNumber, 1) - 1), texts.size() - 1);
    return texts[index];
}

int DialogueController::ObjectiveCount() const {
    const Mission* mission = CurrentMission();
    // Counts as 1 because ObjectiveText still supplies a single kill-target objective in this
    // case.
    if (!mission || !mission->objective || mission->objective->empty()) return 1;
    return int(mission->objective->size());
}

void DialogueController::PopUp(const Template& recipe) {
    if (!recipe) return;
    SceneObject& popup = runtime().Instantiate(recipe);
    popup.transform().SetParent(&transform(), false);
}

int DialogueController::KillTarget() const {
    // Looked up on every call, so the text uses whatever target the GameplayManager holds at that
    // moment.
    SceneObject* gameUi = runtime().FindWithTag(Tags::GameUI);
    GameplayManager* mission = gameUi ? gameUi->GetComponent<GameplayManager>() : nullptr;
    return mission ? mission->EnemiesToKill : kDefaultKillTarget;
}

void DialogueController::Warn(const std::string& why) const {
    // One warning per instance: after the first, later problems are dropped, even those with a
    // different cause.
    if (warned) return;
    warned = true;
    log().Line("DialogueController: " + why);
}

TimedRoutine DialogueController::waitDialogueComplete() {
    // The wait follows the scaled clock, so a stopped game keeps the box open until time runs
    // again.
    co_await WaitForSeconds{kDialogueSeconds};
    SetAnimatorBool(dialogueAnim, "dialogue", false);
    SetShown(dialogueBox, false);
    SetLabelEnabled(objective, true);
}

TimedRoutine DialogueController::waitCompletion() {
    co_await WaitForSeconds{kBannerSeconds};
    SetAnimatorBool(objectiveCompleteAnim, "complete", false);
    SetShown(objectiveComplete, false);
    SetLabelEnabled(objectiveCText, false);
    // Comes after the banner is hidden, so the banner and the next dialogue box are not opened
    // over each other.
    AssignNextObjective();
}
