#pragma once

#include <string>
#include <vector>

// A sound ready to play: mono samples in −1–1 at sampleRate frames per second. Clips are made
// once at start-up (see ClipLibrary) and never change; sources and voices only point at them,
// so a clip must outlive every source that plays it.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    // Seconds of sound at pitch 1.
    float length() const {
        return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f;
    }
};
