#pragma once

class Runtime;
class UiControl;

// What Escape (the "Pause" input: Esc, P, the pad's Start) presses on the screen: the top-most
// button a player would take for "pause" or "back" — an active, interactable Button named
// "Resume", "Close", "Back", "No" or "Pause" that nothing covers at its centre. In play that is
// the HUD's pause button; on the pause screen its Resume; over a menu panel its Close or Back.
// Null when there is none.
UiControl* FindBackButton(const Runtime& runtime);
