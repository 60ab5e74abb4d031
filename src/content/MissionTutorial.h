#pragma once

class GameplayManager;
class SceneObject;

// The in-mission tutorial on the HUD "GameUI": the object "GameplayTutorialController" with its
// controller, handed the HUD's controls by name (MoveStick, Zoom, fireButton, SwitchWeapon,
// Grenade, Medkit, autoButton, Reload, trackpad, and the ammunition counter WeaponPanel), and
// the hint overlays under gamePlay_Tutorial:
//
//   tutoCanvas     the hints' root, hidden until a pending tutorial shows it
//     aimTutorial, aimdown, fireTutorial, joyTutorial, autoFireTutorial, autoAimTuto,
//     weaponShiftTuto, gernadeAim, gernadeTuto   one line of advice each, in the words of the
//                                                keys and mouse, the pad or the touch screen,
//                                                whichever the player is using
//     target       the marker on the enemy in the sights
//
// all hidden. Build it after the HUD (BuildMissionHud).
void BuildMissionTutorial(SceneObject& gameUi, GameplayManager& mission);
