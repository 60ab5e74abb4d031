#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Service.h"

class Log;

// Every clip of the game, made once when the runtime starts (see ClipSynthesiser.h for the
// names) and kept until it ends, so scene builders and components may hold clip pointers for
// as long as they like.
class ClipLibrary : public Service {
public:
    // Synthesises the clips; the same seed gives the same sounds. The log must outlive this.
    explicit ClipLibrary(Log& log, uint32_t seed = 1, int sampleRate = 44100);

    // The clip of that name, or null. A name that is not a clip is a content fault: it is
    // logged the first time it is asked for, and sources given null simply play nothing.
    const AudioClip* Find(std::string_view name);
    const std::vector<AudioClip>& clips() const { return clips_; }

private:
    Log& log;
    std::vector<AudioClip> clips_;
    // By name, into clips_ (which never changes after it is made). Every character a mission
    // makes looks up a dozen clips by name.
    std::unordered_map<std::string_view, const AudioClip*> byName;
    std::set<std::string, std::less<>> reportedMissing;
};
