#pragma once

// When the mouse turns the view (captured: hidden, relative motion) and when it is a cursor on
// the UI. Only while the mission is being played does it look; menus, pause, the win and lose
// screens (which all stop time), a dead player and an advertisement give the cursor back.
struct PlayFocus {
    bool windowFocused = true;
    bool missionScene = false;
    // The global time scale; 0 while paused or on a screen that stopped time.
    float timeScale = 1;
    bool adShown = false;
    bool playerDead = false;
    // The player holds the key that frees the cursor for a moment (to press an on-screen button).
    bool cursorKeyHeld = false;
};

bool WantsMouseCaptured(const PlayFocus& focus);

// Losing the window's focus in the middle of play pauses the mission, so nobody dies while the
// player is in another window. Outside play there is nothing to pause.
bool PausesOnFocusLoss(const PlayFocus& focus);
