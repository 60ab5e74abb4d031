/*
 * Puts a table of play situations to two rules: whether the mouse is captured, and whether losing
 * the focus pauses the game. A row is plain play with at most one field changed, or a default
 * PlayFocus for the menus.
 */
#include "desktop/MouseCapture.h"

#include <gtest/gtest.h>

namespace {

PlayFocus Playing() {
    return PlayFocus{.missionScene = true};
}

struct Case {
    const char* situation;
    PlayFocus focus;
    bool captured;
    bool pausesWhenFocusGoes;
};

TEST(MouseCapture, TheMouseLooksOnlyWhileTheMissionIsPlayed) {
    // Each call changes a fresh copy, so no row carries over another's change.
    auto with = [](auto change) {
        PlayFocus f = Playing();
        change(f);
        return f;
    };
    const Case cases[] = {
        {"playing", Playing(), true, true},
        {"in the menus", PlayFocus{}, false, false},
        {"paused", with([](PlayFocus& f) { f.timeScale = 0; }), false, false},
        {"in slow motion", with([](PlayFocus& f) { f.timeScale = 0.3f; }), true, true},
        {"under an advertisement", with([](PlayFocus& f) { f.adShown = true; }), false, false},
        {"dead", with([](PlayFocus& f) { f.playerDead = true; }), false, false},
        {"holding the cursor key", with([](PlayFocus& f) { f.cursorKeyHeld = true; }), false, true},
        {"in another window", with([](PlayFocus& f) { f.windowFocused = false; }), false, true},
    };
    // The two answers part in the last two rows: the mouse is free there, yet losing the focus
    // still pauses.
    for (const Case& c : cases) {
        EXPECT_EQ(WantsMouseCaptured(c.focus), c.captured) << c.situation;
        EXPECT_EQ(PausesOnFocusLoss(c.focus), c.pausesWhenFocusGoes) << c.situation;
    }
}

}  // namespace
