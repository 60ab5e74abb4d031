#include "platform/audio/ClipLibrary.h"

#include "platform/audio/ClipSynthesiser.h"
#include "platform/runtime/Log.h"

ClipLibrary::ClipLibrary(Log& log, uint32_t seed, int sampleRate)
    : log(log), clips_(SynthesiseGameClips(seed, sampleRate)) {}

const AudioClip* ClipLibrary::Find(std::string_view name) {
    for (const AudioClip& clip : clips_) {
        if (clip.name == name) return &clip;
    }
    if (reportedMissing.emplace(name).second) {
        log.Line("no audio clip is named \"" + std::string(name) + "\"; it plays nothing");
    }
    return nullptr;
}
