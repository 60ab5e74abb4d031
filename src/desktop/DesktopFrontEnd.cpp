/*
 * Control runs in a loop here: Run polls SDL events into the input collector, hands the collected
 * input to the runtime's services and calls runtime.Frame, which comes back through the
 * FrameDrawing service into DrawFrame. Event handling sets the focused, minimised and
 * closeRequested flags, and later steps of the same loop read them. DrawFrame gathers the world
 * once, draws it through the main camera, and builds the UI in ImGui draw lists that go to OpenGL
 * at its end. The window's GL context has to exist before the renderer and ImGui start, and has to
 * outlast them.
 */
#include "desktop/DesktopFrontEnd.h"

#include <GL/glcorearb.h>
#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <cmath>
#include <cstdio>
#include <thread>

#include "Scripts/AI/AIDebug.h"
#include "content/Game.h"
#include "desktop/AIDebugOverlay.h"
#include "desktop/BackButton.h"
#include "desktop/CombatOverlay.h"
#include "desktop/GameWindow.h"
#include "desktop/RgbaImage.h"
#include "desktop/SdlAudio.h"
#include "desktop/UiPainter.h"
#include "desktop/WorldRenderer.h"
#include "kit/CombatFeedback.h"
#include "kit/FirstPersonPlayer.h"
#include "platform/packages/ads/AdSdk.h"
#include "platform/packages/minimap/Minimap.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Service.h"
#include "platform/ui/UiControl.h"
#include "platform/ui/UiHitTest.h"
#include "platform/ui/UiRect.h"
#include "state/SaveStore.h"

namespace {

// Big enough that the largest labels stay sharp; ImGui scales it down for the small ones.
constexpr float kFontPixels = 48;
// Tried in this order, so the bold face wins when both are installed.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
// Looked up by this exact text when the window loses focus; if no operation carries the name, the
// focus loss pauses nothing.
constexpr const char* kPauseOperation = "GameplayManager.Pause";
// The frame rate held to when vsync was asked for and the driver refused it.
constexpr double kFallbackFrameSeconds = 1.0 / 120;

// The render step of the frame, handed to the front end.
class FrameDrawing : public Service {
public:
    explicit FrameDrawing(DesktopFrontEnd& frontEnd) : frontEnd(frontEnd) {}
    void OnRender(Runtime& runtime) override { frontEnd.DrawFrame(runtime); }

private:
    // A plain reference: OnRender works only while the front end is alive, which is why the
    // runtime has to go first.
    DesktopFrontEnd& frontEnd;
};

ImFont* LoadFont(Log& log) {
    ImGuiIO& io = ImGui::GetIO();
    for (const char* file : kFontFiles) {
        // Probing with SDL keeps a missing file away from AddFontFromFileTTF, which can assert on
        // a file it cannot open.
        if (SDL_RWops* probe = SDL_RWFromFile(file, "rb")) {
            SDL_RWclose(probe);
            if (ImFont* font = io.Fonts->AddFontFromFileTTF(file, kFontPixels)) return font;
        }
    }
    log.Line(
        "zfps: no DejaVu font found (package fonts-dejavu-core); labels use the small built-in "
        "font");
    return io.Fonts->AddFontDefault();
}

}  // namespace

DesktopFrontEnd::DesktopFrontEnd(Log& log, const DesktopSettings& settings)
    : log(log), settings(settings) {}

// Each step relies on the one before it. On a failure the half-built object is dropped, and the
// destructor closes whatever had already opened.
std::unique_ptr<DesktopFrontEnd> DesktopFrontEnd::Open(const DesktopSettings& settings, Log& log,
                                                       std::string* error) {
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<DesktopFrontEnd> f(new DesktopFrontEnd(log, settings));
    f->window = GameWindow::Open(settings.display, log, error);
    if (!f->window) return nullptr;
    Status status = Status::Done();
    f->world = WorldRenderer::Create(&status);
    if (!f->world) {
        *error = status.message();
        return nullptr;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Without this ImGui would write its own imgui.ini into the working directory.
    ImGui::GetIO().IniFilename = nullptr;
    f->font = LoadFont(log);
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        *error = "the UI drawing does not start on this OpenGL";
        // imguiStarted is still false here, so the destructor will skip ImGui and the context has
        // to be destroyed by hand.
        ImGui::DestroyContext();
        return nullptr;
    }
    f->imguiStarted = true;
    f->painter = std::make_unique<UiPainter>(f->font);
    // May be null, so later uses of audio test it first.
    f->audio = SdlAudio::Open(log);

    Vector2 size = f->window->drawableSize();
    f->input.SetViewport(UiViewport::Fit(size));
    return f;
}

DesktopFrontEnd::~DesktopFrontEnd() {
    if (gamepad) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad));
    audio.reset();
    // The OpenGL backend shuts down before the ImGui context it is attached to, and while the
    // window's GL context is still current.
    if (imguiStarted) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
    }
    // GL objects go while their context still exists.
    world.reset();
    window.reset();
}

AudioOutput* DesktopFrontEnd::audioOutput() {
    return audio ? &audio->mixer() : nullptr;
}

// FrameDrawing is what makes runtime.Frame draw. A runtime without a TouchInput service keeps
// running, but the player's bindings then go nowhere.
void DesktopFrontEnd::Attach(Runtime& runtime) {
    runtime.AddService<FrameDrawing>(*this);
    if (auto* touch = runtime.GetService<TouchInput>()) touch->SetBindings(settings.bindings);
}

Status DesktopFrontEnd::Run(Runtime& runtime, const WindowRun& run) {
    auto last = std::chrono::steady_clock::now();
    bool screenshotTaken = false;
    statistics = run.statistics;
    // Without a frame count the loop ends only by a break or a failed screenshot; a count of 0
    // runs no frame at all.
    for (long frame = 0; !run.frames || frame < *run.frames; ++frame) {
        HandleEvents(runtime);
        // Tested right after the events, so a closed window does not cost one more game frame.
        if (closeRequested || runtime.quitRequested()) break;

        // Worked out after the events, so a focus change or a held cursor key counts in this same
        // frame. The window and the input collector must be told the same capture state.
        PlayFocus focus = FocusOf(runtime);
        bool captured = WantsMouseCaptured(focus);
        window->SetMouseCaptured(captured);
        input.SetMouseCaptured(captured);
        DeviceInput devices = input.TakeFrame();
        // Has to come before FeedDevices, which moves the collected input away.
        if (auto* ads = runtime.GetService<AdSdk>()) adControls.Route(*ads, devices);
        if (auto* touch = runtime.GetService<TouchInput>()) touch->FeedDevices(std::move(devices));

        auto now = std::chrono::steady_clock::now();
        double measured = std::chrono::duration<double>(now - last).count();
        // Only the game's step is fixed; the measured time still feeds the statistics, so they
        // show real speed in a repeatable run too.
        double step = run.fixedStep ? runtime.time.fixedDeltaTime : measured;
        last = now;
        // A running average that moves 3% of the way to each new measurement. It starts at 0, so
        // with steady 16 ms frames it reads 0.48 ms after the first and about 10 ms after 33, and
        // the frame rate shown at the start is too high.
        smoothedFrameSeconds += (measured - smoothedFrameSeconds) * 0.03;
        runtime.Frame(step);
        // Comes after the frame, so the press acts on the screen as that frame left it.
        PressBackOnEscape(runtime);

        // Frames count from 0: with 300 asked for, the last one is number 299.
        bool lastFrame = run.frames && frame + 1 == *run.frames;
        if (lastFrame && run.screenshot) {
            // Read before Present, because the back buffer's contents are undefined once the
            // buffers are swapped.
            Status written = WritePng(*run.screenshot, window->ReadFrame());
            if (!written.ok()) return written;
            log.Line("zfps: screenshot of frame " + std::to_string(runtime.time.frameCount) +
                     " written to " + run.screenshot->string());
            screenshotTaken = true;
        }
        window->Present();
        if (audio) audio->Pump();
        // Asked to wait for the screen but the driver would not, or nothing is on the screen to
        // wait for: do not spin the processor.
        if ((minimised || (settings.display.vsync && !window->vsync())) && !run.fixedStep) {
            // Counted from the start of the frame, not from here: after 3 ms of work the sleep is
            // about 5.3 ms, and a frame already over 8.3 ms does not sleep. Fixed-step runs skip
            // this and go as fast as they can.
            auto due = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                 std::chrono::duration<double>(kFallbackFrameSeconds));
            std::this_thread::sleep_until(due);
        }
        // The flag is a member, so a second Run does not log the time again.
        if (!firstFrameShown) {
            auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                run.startedAt);
            log.Line("zfps: first frame shown " + std::to_string(int(std::lround(ms.count()))) +
                     " ms after start");
            firstFrameShown = true;
        }
    }
    // Gives the pointer back to the desktop once the loop is over.
    window->SetMouseCaptured(false);
    // Closed early, or asked for after no frames at all: say so rather than leave no picture
    // quietly.
    if (run.screenshot && !screenshotTaken) {
        return Status::Failed("no screenshot written to " + run.screenshot->string() +
                              ": the run ended after " + std::to_string(runtime.time.frameCount) +
                              " frames, before frame " + std::to_string(run.frames.value_or(0)));
    }
    return Status::Done();
}

void DesktopFrontEnd::PressBackOnEscape(Runtime& runtime) {
    const TouchInput* touch = runtime.GetService<TouchInput>();
    if (!touch || !touch->GetButtonDown("Pause")) return;
    UiControl* back = FindBackButton(runtime);
    if (!back) return;
    // Presses the control at the centre of its rectangle, as a click in its middle would. A
    // refusal is only logged and the game goes on.
    if (Status pressed = PressControl(*back, ResolveRect(back->gameObject()).center());
        !pressed.ok()) {
        log.Line("zfps: Escape found \"" + back->gameObject().name +
                 "\" but cannot press it: " + pressed.message());
    }
}

// Drains the whole SDL queue, so one frame sees everything that arrived since the last. Window and
// pad-connection events are dealt with here, and the rest go to the input collector.
void DesktopFrontEnd::HandleEvents(Runtime& runtime) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                closeRequested = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    LoseFocus(runtime);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    focused = true;
                } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    minimised = true;
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    minimised = false;
                } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int w = 0, h = 0;
                    SDL_GetWindowSize(window->sdl(), &w, &h);
                    // Clamped to at least 1 by 1, so the viewport is never fitted to an empty
                    // size.
                    input.SetViewport(
                        UiViewport::Fit({float(std::max(w, 1)), float(std::max(h, 1))}));
                }
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // In SDL2 "which" is a device index in the added event but an instance id in the
                // removed one, hence the different parameters of the two methods.
                OpenGamepad(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                CloseGamepad(event.cdevice.which);
                break;
            default:
                input.Handle(event);
                break;
        }
    }
}

void DesktopFrontEnd::OpenGamepad(int deviceIndex) {
    // One pad at a time: another plugged in while this one is open is ignored.
    if (gamepad) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        log.Line(std::string("zfps: a gamepad was plugged in but does not open (") +
                 SDL_GetError() + ")");
        return;
    }
    gamepad = pad;
    // The instance id stays with the pad while device indices shift as others come and go, so it
    // is what a later removal is matched against.
    gamepadInstance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    const char* name = SDL_GameControllerName(pad);
    input.SetGamepad(name && *name ? name : "Gamepad");
    log.Line(std::string("zfps: gamepad \"") + (name ? name : "Gamepad") + "\" connected");
}

void DesktopFrontEnd::CloseGamepad(int instanceId) {
    // The removal of a pad that was not opened here must not close the one in use.
    if (!gamepad || instanceId != gamepadInstance) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad));
    gamepad = nullptr;
    gamepadInstance = -1;
    input.SetGamepad("");
    log.Line("zfps: gamepad disconnected");
}

PlayFocus DesktopFrontEnd::FocusOf(const Runtime& runtime) const {
    const AdSdk* ads = runtime.GetService<AdSdk>();
    // A snapshot of what decides mouse capture and pausing. The cursor key is read from SDL's
    // current modifier state, not from the collected input.
    return PlayFocus{.windowFocused = focused,
                     .missionScene = runtime.sceneBuildIndex() == Scenes::Mission,
                     .timeScale = float(runtime.time.timeScale),
                     .adShown = ads && ads->shownAd(),
                     .playerDead = FirstPersonPlayer::playerDead,
                     .cursorKeyHeld = (SDL_GetModState() & KMOD_LALT) != 0};
}

void DesktopFrontEnd::LoseFocus(Runtime& runtime) {
    // The releases of whatever was held will go to the other window.
    input.ReleaseAll();
    // Taken before focused is cleared, so PausesOnFocusLoss judges the play as it was while the
    // window still had the focus.
    PlayFocus focus = FocusOf(runtime);
    focused = false;
    if (!PausesOnFocusLoss(focus)) return;
    const Operation* pause = runtime.operations().Find(kPauseOperation);
    if (!pause) return;
    if (Status paused = OperationRegistry::InvokeOnScene(*pause, runtime, {}); !paused.ok()) {
        log.Line("zfps: the window lost focus but the mission does not pause: " + paused.message());
    }
}

void DesktopFrontEnd::DrawFrame(const Runtime& runtime) {
    Vector2 size = window->drawableSize();
    int width = int(size.x), height = int(size.y);
    // Must precede the drawing below: the main camera and the world views come from what is
    // gathered here.
    world->Gather(runtime);
    if (const Camera* camera = world->mainCamera()) {
        world->Draw(WorldView::Of(*camera), 0, 0, width, height);
    } else {
        // With no camera in the scene the whole window is cleared to near black, so the last frame
        // does not show through behind the UI.
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.05f, 0.05f, 0.06f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Back to the full window for the UI, whatever scissor and viewport the world drawing left
    // set.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);

    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {size.x, size.y};
    // ImGui requires a time step above zero, so a frame with none is given 0.1 ms. The unscaled
    // time keeps it moving while the game's time scale is 0.
    io.DeltaTime = std::max(float(runtime.time.unscaledDeltaTime), 1e-4f);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    if (const Camera* camera = world->mainCamera()) {
        if (TouchInput* input = runtime.GetService<TouchInput>();
            input && input->GetButtonDown("Debug AI")) {
            // Flips once per press, and only in a scene with a main camera, since the overlay
            // needs its view.
            if (auto* debug = runtime.GetService<AIDebug>()) debug->drawing = !debug->drawing;
        }
        DrawAIDebug(runtime, WorldView::Of(*camera), width, height,
                    *ImGui::GetBackgroundDrawList());
    }
    UiViewport viewport = UiViewport::Fit(size);
    if (const auto* feedback = runtime.GetService<CombatFeedback>()) {
        // Later entries in a draw list cover earlier ones: this goes in before the UI, so the UI
        // lies over the combat marks.
        CombatOverlay::Paint(*feedback, runtime.time.time, world->mainCamera(), viewport,
                             *ImGui::GetBackgroundDrawList());
    }
    painter->Paint(runtime, viewport, *ImGui::GetBackgroundDrawList(),
                   [this, &runtime](const UiRectangle& rect) { DrawMinimap(runtime, rect); });
    // Progress the disk refuses stays on screen until a checkpoint stores it: quitting now loses
    // it.
    if (std::string unsaved = runtime.store().UnsavedReason(); !unsaved.empty()) {
        painter->PaintNotice("Progress cannot be saved: " + unsaved, viewport,
                             *ImGui::GetForegroundDrawList());
    }
    // The advertisement goes on the same foreground list after the notice, so where they overlap
    // it covers the notice. The statistics are added last and cover both.
    if (const AdSdk* ads = runtime.GetService<AdSdk>()) {
        painter->PaintBanner(ads->banner(), viewport, *ImGui::GetForegroundDrawList());
        if (ads->shownAd())
            painter->PaintHouseAd(*ads->shownAd(), viewport, *ImGui::GetForegroundDrawList());
    }
    if (statistics) DrawStatistics(runtime);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DesktopFrontEnd::DrawStatistics(const Runtime& runtime) {
    const WorldStats& drawn = world->stats();
    char text[256];
    // snprintf cuts the text at the buffer's size, so a very long scene name is shortened and does
    // not overrun.
    std::snprintf(text, sizeof text,
                  "%.0f fps  %.1f ms  frame %ld\n%d draw calls  %d drawn  %d culled  %d batched "
                  "(%d rebuilds)\nscene %s",
                  smoothedFrameSeconds > 0 ? 1 / smoothedFrameSeconds : 0.0,
                  smoothedFrameSeconds * 1000, long(runtime.time.frameCount), drawn.drawCalls,
                  drawn.objectsDrawn, drawn.objectsCulled, drawn.staticBatched,
                  drawn.staticRebuilds, runtime.sceneName().c_str());
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    constexpr float kSize = 18;
    ImVec2 extent = font->CalcTextSizeA(kSize, FLT_MAX, 0, text);
    // A 4 pixel margin around text that starts at (8, 8): text of 200 by 36 gets a box from (4, 4)
    // to (212, 48).
    list.AddRectFilled({4, 4}, {12 + extent.x, 12 + extent.y}, PackedColor(0, 0, 0, 0.6f), 4);
    list.AddText(font, kSize, {8, 8}, PackedColor(0.6f, 1, 0.6f, 1), text);
}

void DesktopFrontEnd::DrawMinimap(const Runtime& runtime, const UiRectangle& windowRect) {
    const Minimap* minimap = Minimap::First(runtime);
    int windowHeight = int(window->drawableSize().y);
    int x = int(windowRect.x), w = int(windowRect.width), h = int(windowRect.height);
    // In a window 1080 high, a rectangle at y 20 with height 200 starts at row 1080 - 20 - 200 =
    // 860.
    int y = windowHeight - int(windowRect.y) - h;  // GL counts rows from the bottom
    if (!minimap || w <= 0 || h <= 0) return;
    WorldView view;
    const Transform& t = minimap->transform();
    view.eye = t.position();
    view.rotation = t.rotation();
    view.fieldOfView = minimap->viewAngle;
    view.nearClip = 0.3f;
    // Scales with the minimap's height so that the ground stays in range: a height of 30 gives
    // 110.
    view.farClip = minimap->height() * 2 + 50;
    view.sky = false;
    view.fog = false;
    // From above, the bodies only hide their own markers.
    view.layersLeftOut =
        Layers::Mask(Layers::NPC) | Layers::Mask(Layers::Player) | Layers::Mask(Layers::HitBox);
    // Draws into the minimap's rectangle only, from the same gathered world as the main view.
    world->Draw(view, x, y, w, h);
}
