#pragma once

class Runtime;

// The mission's HUD on the 1280 × 720 reference screen: the canvas "GameUI" (tagged "GameUI")
// carrying the mission controller GameplayManager and the play-time recorder Stats_Manager,
// with every panel, label, bar and button the controller names, each named after its field:
//
//   top      healthBar with playerHealth (left), enemiesCount (centre), the fire-mode control
//            "autoButton" (the buttons autoFireOn1 / autoFireOff1 with the markers fireMode /
//            fireMode1), the pause button and miniMap (right); gamePlay_Tutorial over the whole
//            screen, holding the tutorial's hints (MissionTutorial.h)
//   bottom   the movement stick "MoveStick" (left); fireButton, "Zoom", "Reload" and
//            "SwitchWeapon" (right), over the look pad "trackpad" on the right of the screen;
//            the ammunition counter "WeaponPanel" between the medkit button (with MedkitText)
//            and the grenade button (with grenadeText) (centre)
//   centre   the crosshair and "DamageTextPopup", the floating damage numbers beside it;
//            "DialogueController", the objective line, dialogue box, banner, instruction card
//            and pop-ups (MissionDialogue.h)
//   screens  pauseMenu (with pause_Tutorial), settingMenu, victoryPanel, winMenu (cashText,
//            goldText, win_Tutorial), loseMenu (lose_Tutorial) and loadingScreen, all hidden, each
//            a canvas of its own above the kill-streak announcements
//
// Buttons call the controller's operations by name ("GameUI/winMenu/Next" calls Next). The
// start points and enemy groups are the mission scene's to hand over.
void BuildMissionHud(Runtime& runtime);
