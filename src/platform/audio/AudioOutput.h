#pragma once

#include <vector>

#include "platform/audio/AudioVoice.h"

// Where the Audio service sends what is heard: the desktop's sound device through AudioMixer,
// or nothing at all (NullAudioOutput) in headless runs and tests.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Called once per frame on the main thread with every voice still sounding. A voice that was
    // in the previous list and is missing now has ended or was stopped: drop it.
    virtual void Submit(const std::vector<AudioVoice>& voices) = 0;
};
