#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"

class Log;

// The sound card: the game's AudioMixer played through an SDL audio device, fed from the main
// thread after every frame (no audio callback, so the mixer needs no locks).
class SdlAudio {
public:
    // Opens the default device for 48 kHz stereo floats. Without a device — no sound card, no
    // sound server — it logs one line and gives null: the game then plays silently.
    static std::unique_ptr<SdlAudio> Open(Log& log);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // What the game's Audio service hears through (GameOptions::audioOutput).
    AudioMixer& mixer() { return mixer_; }

    // Tops the device's queue up to about kQueueSeconds of sound. Call once after each frame.
    void Pump();

    // Enough to ride over a slow frame, short enough that a shot is heard with its flash.
    static constexpr double kQueueSeconds = 0.06;

private:
    SdlAudio(uint32_t device, int sampleRate) : device(device), mixer_(sampleRate) {}

    uint32_t device;
    AudioMixer mixer_;
    std::vector<float> buffer;
};
