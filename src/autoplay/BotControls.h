#pragma once

#include <set>
#include <string>
#include <string_view>

class Runtime;
class SceneObject;
class TouchInput;

// The bot's hands. Everything the bot does goes through here, and only to what a player can
// work: taps on the screen's controls (through the same hit test a finger goes through) and the
// touch-control inputs the keys, sticks and buttons feed ("Horizontal", "Mouse X", "Fire"...).
// Values set here hold until changed, like a held key; Press is a key's press and release.
class BotControls {
public:
    explicit BotControls(Runtime& runtime);

    // A tap on the control at that path, or on that object; "" when it took it, else why not.
    std::string Tap(std::string_view path);
    std::string Tap(SceneObject& control);

    // The move stick, each −1–1: strafe right, walk forward.
    void Move(float strafe, float forward);
    // Look movement for the next frame, in the look input's own units (before the player's
    // sensitivity): positive turns right and up.
    void Look(float yaw, float pitch);
    // A button held down or let go ("Fire", "Zoom", "Sprint").
    void Hold(std::string_view button, bool held);
    // A button pressed and let go again: it reads held for one frame ("Reload", "Jump").
    void Press(std::string_view button);
    // Lets go of everything held, so nothing carries on into the next screen.
    void ReleaseAll();

private:
    Runtime& runtime;
    TouchInput* input;
    std::set<std::string, std::less<>> held;
};
