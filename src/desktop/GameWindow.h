#pragma once

#include <memory>
#include <string>

#include "desktop/DesktopSettings.h"
#include "desktop/RgbaImage.h"
#include "platform/runtime/Math.h"

struct SDL_Window;
class Log;

// The game's window and its OpenGL 3.3 core context, current on the calling thread for the
// window's whole life. SDL's video is started by Open and stopped with the window.
class GameWindow {
public:
    // A resizable window of the settings' size, or borderless over the desktop when they say
    // fullscreen; vsync when they ask and the driver allows. Logs the GL renderer, vendor and
    // version. Fails, saying why, when there is no display or no GL 3.3.
    static std::unique_ptr<GameWindow> Open(const DisplaySettings& display, Log& log,
                                            std::string* error);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* sdl() const { return window; }
    // Pixels that GL draws into (the window's inside).
    Vector2 drawableSize() const;
    bool fullscreen() const { return fullscreen_; }
    // Showing a frame waits for the screen's refresh.
    bool vsync() const { return vsync_; }

    // Captures the mouse for looking (hidden, relative motion) or gives it back.
    void SetMouseCaptured(bool captured);
    bool mouseCaptured() const { return mouseCaptured_; }

    // The frame drawn so far (the back buffer), before it is shown.
    RgbaImage ReadFrame() const;
    // Shows the frame drawn.
    void Present();

private:
    GameWindow(SDL_Window* window, void* context, bool fullscreen, bool vsync)
        : window(window), context(context), fullscreen_(fullscreen), vsync_(vsync) {}

    SDL_Window* window;
    void* context;
    bool fullscreen_;
    bool vsync_;
    bool mouseCaptured_ = false;
};
