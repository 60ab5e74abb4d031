#pragma once

#include "platform/runtime/Component.h"

class Runtime;

// The ears of the scene, usually on the main camera. Sounds are heard from its position and
// panned by its right-hand direction; with several active, the first to become active hears.
class AudioListener : public Component {
public:
    // The master volume of everything heard, 0 (silent) – 1. It belongs to the Audio service,
    // not to any listener, so it holds across scenes; 1 when the runtime has no Audio service.
    static float volume(const Runtime& runtime);
    // Clamped to 0–1; ignored (with a log line) when the runtime has no Audio service.
    static void SetVolume(Runtime& runtime, float value);

    void OnEnable() override;
    void OnDisable() override;
};
