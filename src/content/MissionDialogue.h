#pragma once

class GameplayManager;
class SceneObject;
struct MissionTemplates;

// The mission's written side on the HUD "GameUI", as the object "DialogueController" (with its
// DialogueCues), each part named after the field that holds it:
//
//   objective    the objective line under the health bar, with "timeWait" (the star texts
//                star1Text and star2Text) below it
//   objectiveComplete   the banner with objectiveCText under the kill counter, above the
//                victory banner's place
//   dialogueBox  the box with `message` that brings in a new objective, under the banner
//   instructionPanel    the training missions' card with instructionsText; a tap on it, or
//                any key, puts it away
//
// and the pop-up templates (experience by the crosshair, health by the health bar, bullets by
// the weapon buttons, cash over the win screen's reward). The mission controller's victory,
// reward and medkit events are bound to the banner and the pop-ups.
void BuildMissionDialogue(SceneObject& gameUi, GameplayManager& mission);

// Every enemy's death puts up an experience pop-up, a head shot a second one, and the rounds
// taken from a dropped gun a bullet pop-up: binds the characters' death events, their heads'
// head-shot events and their dropped guns' pick-ups to the scene's DialogueController.
void BindKillPopups(MissionTemplates& templates);
