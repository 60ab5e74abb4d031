#pragma once

#include "platform/audio/AudioOutput.h"

// The headless twin of the sound device: hears nothing. Play state is kept by the Audio service
// either way, so a game run without a sound card behaves exactly like one with.
class NullAudioOutput : public AudioOutput {
public:
    void Submit(const std::vector<AudioVoice>&) override {}
};
