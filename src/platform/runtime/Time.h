#pragma once

#include <cstdint>

// The clock of one frame, advanced once at the start of every frame by the runtime.
// All values are seconds unless named otherwise.
struct Time {
    // Scales deltaTime, time and scaled waits; 0 freezes them (pause), real time runs on.
    float timeScale = 1.0f;
    // Scaled duration of this frame: the real step, capped at maximumDeltaTime, × timeScale.
    float deltaTime = 0;
    // The same step without the time scale (still capped).
    float unscaledDeltaTime = 0;
    // deltaTime smoothed over the last frames, for camera and animation easing.
    float smoothDeltaTime = 0;
    // Scaled time since start-up.
    double time = 0;
    // Unscaled, capped time since start-up: what unscaled tweens run on.
    double unscaledTime = 0;
    // The real step this frame began with, never capped (what a recording keeps to replay it).
    double realDeltaTime = 0;
    // Real time since start-up, never capped: what real-time waits run on.
    double realtimeSinceStartup = 0;
    // Scaled time since the current scene was loaded.
    double timeSinceLevelLoad = 0;
    // Frames begun since start-up; the first frame is 1.
    int64_t frameCount = 0;

    // The step used by headless runs and as the physics sub-step.
    float fixedDeltaTime = 1.0f / 60.0f;
    // A longer real step (a hitch, a breakpoint) counts as this much.
    float maximumDeltaTime = 0.1f;

    // Begins a frame whose real duration was realStep seconds.
    void Advance(double realStep);
    void OnSceneLoaded() { timeSinceLevelLoad = 0; }
};
