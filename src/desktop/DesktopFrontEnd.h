#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "desktop/DesktopSettings.h"
#include "desktop/HouseAdOverlay.h"
#include "desktop/InputCollector.h"
#include "desktop/MouseCapture.h"
#include "platform/runtime/Status.h"

class AudioOutput;
class GameWindow;
class Log;
class Runtime;
class SdlAudio;
class UiPainter;
class WorldRenderer;
struct ImFont;
struct UiRectangle;

// How one windowed run goes, from the command line.
struct WindowRun {
    // Quit after this many frames; none: until the player quits.
    std::optional<long> frames;
    // Write the last frame drawn as a PNG before quitting (needs `frames`).
    std::optional<std::filesystem::path> screenshot;
    // Advance every frame by the fixed step instead of the clock, so a run is repeatable (and a
    // screenshot after N frames shows the same moment on a fast machine and a slow one).
    bool fixedStep = false;
    // The "--stats" debug aid: frames per second and what the renderer drew, in the top-left
    // corner over everything.
    bool statistics = false;
    // When the process started, for the time-to-first-frame log line.
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
};

// The game on a Linux desktop: the window and its GL context, the world and UI drawing, the
// keyboard, mouse and gamepad, and the sound card. The game is driven through four calls:
//
//   Open     window, GL, ImGui, renderer, sound (before the runtime is set up: the game's
//            audio output is ours)
//   Attach   into a runtime whose game is registered: the drawing joins the frame's render
//            step and the player's input table replaces the default one
//   Run      frames until the window closes, the game quits or the frame count is reached
//   (the destructor closes everything)
//
// Per frame: the window's events are gathered into one DeviceInput, the house advertisement
// takes it when it is up, TouchInput gets it, the runtime runs one frame (drawing the world,
// the minimap and the UI in its render step), Escape presses the screen's pause or back button,
// the frame is shown and the sound queue topped up.
class DesktopFrontEnd {
public:
    // Fails, saying why, when there is no display or no OpenGL 3.3. Sound that will not open is
    // not a failure: the game plays silently and the log says so once.
    static std::unique_ptr<DesktopFrontEnd> Open(const DesktopSettings& settings, Log& log,
                                                 std::string* error);
    ~DesktopFrontEnd();
    DesktopFrontEnd(const DesktopFrontEnd&) = delete;
    DesktopFrontEnd& operator=(const DesktopFrontEnd&) = delete;

    // Where the game's sound goes (GameOptions::audioOutput); null when silent.
    AudioOutput* audioOutput();

    // Once, after RegisterGame and before the first frame. The runtime must outlive nothing of
    // ours: destroy it before the front end.
    void Attach(Runtime& runtime);

    // Fails when a screenshot was asked for and could not be written, or the run ended before
    // its frame.
    Status Run(Runtime& runtime, const WindowRun& run);

    // Draws the frame the runtime has just computed into the back buffer: the main camera's
    // view, the combat overlay (CombatOverlay.h), then the UI with the minimap inside it, then the
    // advertisement over all. The render step of the frame calls it.
    void DrawFrame(const Runtime& runtime);

private:
    DesktopFrontEnd(Log& log, const DesktopSettings& settings);
    void HandleEvents(Runtime& runtime);
    // Escape and the pad's Start work the screen's pause or back button (see BackButton.h).
    void PressBackOnEscape(Runtime& runtime);
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(int instanceId);
    PlayFocus FocusOf(const Runtime& runtime) const;
    void LoseFocus(Runtime& runtime);
    void DrawMinimap(const Runtime& runtime, const UiRectangle& windowRect);
    void DrawStatistics(const Runtime& runtime);

    Log& log;
    DesktopSettings settings;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<WorldRenderer> world;
    std::unique_ptr<UiPainter> painter;
    std::unique_ptr<SdlAudio> audio;
    ImFont* font = nullptr;
    bool imguiStarted = false;
    InputCollector input;
    HouseAdControls adControls;
    void* gamepad = nullptr;  // SDL_GameController
    int gamepadInstance = -1;
    bool focused = true;
    bool minimised = false;
    bool firstFrameShown = false;
    bool statistics = false;
    // Seconds per frame, smoothed over about half a second, for the statistics.
    double smoothedFrameSeconds = 0;
    bool closeRequested = false;
};
