/*
 * Decides from one PlayFocus snapshot whether the mouse is captured and whether losing focus
 * pauses, sharing one test for live play.
 */
#include "desktop/MouseCapture.h"

namespace {

bool Playing(const PlayFocus& focus) {
    return focus.missionScene && focus.timeScale > 0 && !focus.adShown && !focus.playerDead;
}

}  // namespace

bool WantsMouseCaptured(const PlayFocus& focus) {
    return focus.windowFocused && !focus.cursorKeyHeld && Playing(focus);
}

bool PausesOnFocusLoss(const PlayFocus& focus) {
    return Playing(focus);
}
