#pragma once

struct MainMenuCanvas;

// The lifetime statistics and the player's experience: "StatsPanel" (playerStats: kills, head
// shots, experience, cash, play time) with its "Experience" part (LevelUpStats: level, points and
// bar), built hidden directly under the menu's canvas; the hub's "Stats" button opens it.
void BuildStatsPanel(MainMenuCanvas& menu);
