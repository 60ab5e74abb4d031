/*
 * Finds a way for tests to draw with OpenGL 3.3 on a machine that may have no screen. It tries
 * SDL's offscreen driver first and, if that fails, starts an Xvfb server and points SDL at it
 * through the environment. The result is worked out once per program, and `reason_` is filled in
 * when both ways fail.
 */
#include "TestDisplay.h"

#include <SDL2/SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// Whether SDL's current driver gives a GL 3.3 core context; the reason when not.
std::string ProbeGl() {
    // An empty result means success. The video subsystem is started and shut down within each
    // probe, so the next one picks up a changed driver variable.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    std::string reason;
    SDL_Window* window =
        SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        reason = SDL_GetError();
    } else if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
        SDL_GL_DeleteContext(context);
    } else {
        reason = SDL_GetError();
    }
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return reason;
}

std::string FindXvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        std::filesystem::path file = std::filesystem::path(dir) / "Xvfb";
        if (access(file.c_str(), X_OK) == 0) return file.string();
    }
    return "";
}

}  // namespace

// Built on the first call and destroyed at program exit, which is when the server is stopped.
const TestDisplay& TestDisplay::Get() {
    static TestDisplay display;
    return display;
}

TestDisplay::TestDisplay() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string offscreen = ProbeGl();
    if (offscreen.empty()) return;

    std::string xvfbPath = FindXvfb();
    if (xvfbPath.empty()) {
        reason_ = "SDL's offscreen driver gives no OpenGL 3.3 (" + offscreen +
                  ") and Xvfb is not installed";
        return;
    }
    // A display number of our own, so parallel test programs do not meet.
    std::string display = ":" + std::to_string(100 + getpid() % 800);
    // The display numbers run from :100 to :899; process 4321 gets 4321 % 800 + 100, so :421.
    xvfb = fork();
    if (xvfb == 0) {
        execl(xvfbPath.c_str(), "Xvfb", display.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit ends the child without running the exit handlers it
        // inherited from the test program.
        _exit(127);
    }
    unsetenv("SDL_VIDEODRIVER");
    setenv("DISPLAY", display.c_str(), 1);
    std::string xvfbReason;
    // The server needs time to come up, so the probe is repeated, with at least 5 s of waiting in
    // all before giving up.
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        xvfbReason = ProbeGl();
        if (xvfbReason.empty()) return;
    }
    reason_ = "neither SDL's offscreen driver (" + offscreen + ") nor Xvfb (" + xvfbReason +
              ") gives OpenGL 3.3";
}

TestDisplay::~TestDisplay() {
    // Covers a failed fork too: kill with −1 would signal every process the user may signal.
    if (xvfb <= 0) return;
    kill(xvfb, SIGTERM);
    // Collects the ended server so that it does not stay behind as a zombie.
    waitpid(xvfb, nullptr, 0);
}
