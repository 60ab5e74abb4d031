#pragma once

struct MainMenuCanvas;

// The level list "LevelPanel" (LevelManager: fifteen mission buttons a page, "LevelButton_0"
// … "LevelButton_14" with their labels "text_i", locks "locks_i" and glows "LevelGlow_i", the
// paging buttons "LeftButton" and "RightButton") and over it the mission panel "MissionMenu"
// (MissionManager: the mission, its kill target, the grenade and medkit shop with its dialogs,
// the equipped weapons "primaryWeapon_i"/"secondaryWeapon_i" by weapon number − 1, the swap,
// Play and Back). Both are built hidden, directly under the menu's canvas; the hub opens the list.
void BuildMissionPanels(MainMenuCanvas& menu);
