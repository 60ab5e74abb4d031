#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

// A clip of `seconds` at a low sample rate, every sample `level`: long enough to time, small
// enough to read.
inline AudioClip FlatClip(float seconds, float level = 0.5f, int sampleRate = 100,
                          std::string name = "flat") {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate;
    clip.samples.assign(size_t(seconds * float(sampleRate) + 0.5f), level);
    return clip;
}
