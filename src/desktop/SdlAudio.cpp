#include "desktop/SdlAudio.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/runtime/Log.h"

namespace {

// Whether there is anything to play through: a sound server in the user's runtime folder (or
// named in the environment), or a sound card. Without either, ALSA's probe prints a page of
// errors of its own before it fails.
bool SoundDeviceAbout() {
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
    std::error_code ignored;
    if (const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR"); runtimeDir && *runtimeDir) {
        std::filesystem::path dir(runtimeDir);
        if (std::filesystem::exists(dir / "pulse" / "native", ignored) ||
            std::filesystem::exists(dir / "pipewire-0", ignored))
            return true;
    }
    return std::filesystem::exists("/dev/snd", ignored);
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(Log& log) {
    if (!SoundDeviceAbout()) {
        log.Line("zfps: no sound device (no sound server or card); playing silently");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Line(std::string("zfps: no sound (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    SDL_AudioSpec got{};
    // SDL converts anything else the device wants, so the mixer always makes 48 kHz floats.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device == 0) {
        log.Line(std::string("zfps: no sound device (") + SDL_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    log.Line(std::string("zfps: sound through ") + SDL_GetCurrentAudioDriver() + " at " +
             std::to_string(wanted.freq) + " Hz");
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudio>(new SdlAudio(device, wanted.freq));
}

SdlAudio::~SdlAudio() {
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Pump() {
    const int bytesPerFrame = 2 * int(sizeof(float));
    int queued = int(SDL_GetQueuedAudioSize(device)) / bytesPerFrame;
    int wanted = int(kQueueSeconds * mixer_.sampleRate()) - queued;
    if (wanted <= 0) return;
    buffer.resize(size_t(wanted) * 2);
    mixer_.Mix(buffer.data(), wanted);
    SDL_QueueAudio(device, buffer.data(), uint32_t(buffer.size() * sizeof(float)));
}
