#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioOutput.h"

struct AudioClip;

// Turns the voices of each frame into stereo samples for a sound device. The desktop submits it
// to the Audio service as its output, then after every frame asks Mix for as many samples as the
// device's queue needs and copies them out. Submit and Mix are called on the same thread.
class AudioMixer : public AudioOutput {
public:
    // sampleRate: frames per second of the device, > 0.
    explicit AudioMixer(int sampleRate = 48000);

    int sampleRate() const { return sampleRate_; }
    // Voices that will sound in the next Mix.
    int voiceCount() const { return int(voices.size()); }

    void Submit(const std::vector<AudioVoice>& voices) override;

    // Writes `frames` stereo frames to `out` (2 × frames floats: left, right, left, ...), each in
    // −1–1, and moves every voice on by that much real time. A voice whose clip runs out (and
    // does not loop) is dropped. Gain and pan changes glide over the call so they never click.
    void Mix(float* out, int frames);

private:
    struct MixVoice {
        uint64_t id = 0;
        const AudioClip* clip = nullptr;
        double position = 0;  // in frames of the clip
        float rate = 1;
        bool loop = false;
        float left = 0, right = 0;              // the gains heard at the end of the last Mix
        float targetLeft = 0, targetRight = 0;  // the gains of the latest Submit
    };

    // Adds the voice into out; false when it ran out.
    bool MixVoiceInto(MixVoice& voice, float* out, int frames) const;

    int sampleRate_;
    std::vector<MixVoice> voices;  // in id order
};
