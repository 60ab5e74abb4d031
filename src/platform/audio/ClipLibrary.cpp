#include "platform/audio/ClipLibrary.h"

#include "platform/audio/ClipSynthesiser.h"
#include "platform/runtime/Log.h"

ClipLibrary::ClipLibrary(Log& log, uint32_t seed, int sampleRate)
    : log(log), clips_(SynthesiseGameClips(seed, sampleRate)) {
    // The first of a name wins, as a walk through the list would find it.
    for (const AudioClip& clip : clips_) byName.emplace(clip.name, &clip);
}

const AudioClip* ClipLibrary::Find(std::string_view name) {
    if (auto found = byName.find(name); found != byName.end()) return found->second;
    if (reportedMissing.emplace(name).second) {
        log.Line("no audio clip is named \"" + std::string(name) + "\"; it plays nothing");
    }
    return nullptr;
}
