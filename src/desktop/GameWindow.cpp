/*
 * Opens an SDL window with an OpenGL 3.3 core context, reads its back buffer into an image and
 * swaps it onto the screen. Open works in a fixed order (driver hint, SDL subsystems, GL
 * attributes, window, context), and a failure undoes the steps before it, so a GameWindow exists
 * only when all of them worked. The destructor takes the same things down in reverse. ReadFrame
 * has to come before Present, because a swap leaves the back buffer's content undefined.
 */
#include "desktop/GameWindow.h"

#include <GL/glcorearb.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/runtime/Log.h"

namespace {

std::string GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "unknown";
}

// No Wayland server can be reached without a runtime folder, and SDL's probe for one prints an
// error of its own ("XDG_RUNTIME_DIR is invalid"): leave Wayland out of the drivers tried.
void SkipUnreachableWayland() {
    if (std::getenv("SDL_VIDEODRIVER")) return;
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ignored;
    // With the error_code overload, a folder that cannot be examined does not throw; it counts as
    // missing.
    if (runtimeDir && *runtimeDir && std::filesystem::is_directory(runtimeDir, ignored)) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen");
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const DisplaySettings& display, Log& log,
                                             std::string* error) {
    SkipUnreachableWayland();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        *error = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // SDL uses these attributes when it creates the window and the context, so they are set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (display.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("zfps", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          display.width, display.height, flags);
    if (!window) {
        *error = std::string("cannot open the window (") + SDL_GetError() + ")";
        // No GameWindow exists yet whose destructor would do this. The error text is copied first,
        // since later SDL calls may overwrite it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        *error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    // 320 * 9 / 16 is 180, so the player can shrink the window down to 320 × 180.
    SDL_SetWindowMinimumSize(window, DisplaySettings::kMinSize, DisplaySettings::kMinSize * 9 / 16);

    // SDL returns 0 when the interval was accepted, so this holds what was obtained, not what was
    // asked.
    bool vsync = display.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!display.vsync) SDL_GL_SetSwapInterval(0);
    log.Line("zfps: OpenGL " + GlText(GL_VERSION) + " on " + GlText(GL_RENDERER) + " by " +
             GlText(GL_VENDOR) + " (video " + SDL_GetCurrentVideoDriver() + ", vsync " +
             (vsync ? "on" : "off") + ")");
    return std::unique_ptr<GameWindow>(new GameWindow(window, context, display.fullscreen, vsync));
}

GameWindow::~GameWindow() {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
}

Vector2 GameWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    // A side of zero becomes 1, so callers can divide by it and ReadFrame has at least one pixel.
    return {float(std::max(w, 1)), float(std::max(h, 1))};
}

void GameWindow::SetMouseCaptured(bool captured) {
    if (captured == mouseCaptured_) return;
    // Some systems (a virtual display, a remote desktop) refuse; the game still plays.
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    // Holds the last request even when SDL refused it; the same request is not tried again until
    // the opposite one is made.
    mouseCaptured_ = captured;
}

RgbaImage GameWindow::ReadFrame() const {
    Vector2 size = drawableSize();
    RgbaImage image;
    image.width = int(size.x);
    image.height = int(size.y);
    image.pixels.resize(size_t(image.width) * size_t(image.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // GL fills the buffer from the bottom row up, hence the flip that follows.
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    image.FlipRows();
    // The window shows no alpha; a saved picture should not either.
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

void GameWindow::Present() {
    SDL_GL_SwapWindow(window);
}
