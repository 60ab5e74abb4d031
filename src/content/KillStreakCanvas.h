#pragma once

class KillStreak;
class SceneObject;

// The mission's kill-streak announcements: a screen canvas "KillStreakCanvas" above the HUD
// holding the streak panel `killstreakUI` with the announcement text template
// `KillStreatText`, the two points `TargetTextTransform` and `TargetImageTransform` where
// copies appear, and the five hidden picture templates `firstKill` … `FifthKill`. The
// announcer itself goes on `gameUi` (the HUD root tagged "GameUI", where every character looks
// for it), reusing one already there. Returns the announcer.
KillStreak& BuildKillStreakCanvas(SceneObject& gameUi);
