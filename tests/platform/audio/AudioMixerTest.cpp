/*
 * Checks the samples AudioMixer writes for submitted voices. A test submits the full list of
 * voices wanted, mixes a few stereo frames and compares one channel with exact values. Voices
 * carry over between calls by id, so a repeated id continues or changes its gain, and an id left
 * out of the next list is dropped. Clips have low sample rates so that single samples can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AudioTestClips.h"
#include "platform/audio/AudioMixer.h"

namespace {

AudioVoice VoiceOf(const AudioClip& clip, uint64_t id, float gain = 1, float pan = 0,
                   float rate = 1) {
    AudioVoice v;
    v.id = id;
    v.clip = &clip;
    v.gain = gain;
    v.pan = pan;
    v.rate = rate;
    return v;
}

// Mixes `frames` stereo frames; returns the left channel, or the right one when asked.
std::vector<float> Channel(AudioMixer& mixer, int frames, int channel = 0) {
    // Filling with 99 shows whether Mix overwrites the buffer: a frame it left alone or added to
    // could not pass for silence.
    std::vector<float> out(2 * size_t(frames), 99.0f);
    mixer.Mix(out.data(), frames);
    std::vector<float> one;
    for (int i = 0; i < frames; ++i) one.push_back(out[2 * size_t(i) + size_t(channel)]);
    return one;
}

TEST(AudioMixer, PansByBalanceAndClampsTheSum) {
    AudioClip clip = FlatClip(1.0f, 0.5f, 100);
    AudioMixer mixer(100);
    mixer.Submit({VoiceOf(clip, 1, 1, 1)});
    EXPECT_EQ(Channel(mixer, 1, 0)[0], 0.0f);
    mixer.Submit({VoiceOf(clip, 1, 1, 1)});
    EXPECT_EQ(Channel(mixer, 1, 1)[0], 0.5f);

    // Left channel: 0.5 + 0.5 from the centred voices, plus 0.5 * 0.5 from the third, whose pan to
    // the left leaves that side at full strength.
    mixer.Submit({VoiceOf(clip, 1), VoiceOf(clip, 2), VoiceOf(clip, 3, 0.5f, -0.5f)});
    EXPECT_EQ(Channel(mixer, 1, 0)[0], 1.0f) << "1.25 clamped";
}

TEST(AudioMixer, ResamplesToTheDeviceRateAndDropsAVoiceWhenItsClipRunsOut) {
    AudioClip clip = FlatClip(0.1f, 0.5f, 100);  // ten samples
    // At twice the clip's rate each sample spans two frames, so ten samples fill frames 0 to 19.
    // Frame 19 falls at sample 9.5, half way between the last 0.5 and silence.
    AudioMixer mixer(200);
    mixer.Submit({VoiceOf(clip, 1)});
    std::vector<float> left = Channel(mixer, 25);
    EXPECT_EQ(left[18], 0.5f);
    EXPECT_EQ(left[19], 0.25f) << "the last sample glides to silence";
    EXPECT_EQ(left[20], 0.0f);
    EXPECT_EQ(left[24], 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 0);

    AudioMixer fast(100);
    fast.Submit({VoiceOf(clip, 1, 1, 0, 2)});
    EXPECT_EQ(Channel(fast, 6)[5], 0.0f) << "twice the rate, half the length";
}

TEST(AudioMixer, HeldVoicesAreSilentInPlaceAndUnlistedVoicesAreDropped) {
    AudioClip clip = FlatClip(1.0f, 0.5f, 100);
    AudioMixer mixer(100);
    // A rate of 0 holds the voice: it gives no sound but stays in the mixer.
    mixer.Submit({VoiceOf(clip, 1, 1, 0, 0)});
    EXPECT_EQ(Channel(mixer, 50)[49], 0.0f);
    EXPECT_EQ(mixer.voiceCount(), 1);
    mixer.Submit({});
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(AudioMixer, StartsANewVoiceWhereTheServiceSaysAndGlidesGainChanges) {
    AudioClip ramp;
    ramp.sampleRate = 100;
    // Each sample's value equals its time in seconds, so the output tells the position directly:
    // 0.5 s in is sample 50, with value 0.5.
    for (int i = 0; i < 100; ++i) ramp.samples.push_back(float(i) / 100);
    AudioMixer mixer(100);
    AudioVoice late = VoiceOf(ramp, 1);
    late.position = 0.5f;
    mixer.Submit({late});
    EXPECT_FLOAT_EQ(Channel(mixer, 1)[0], 0.5f);

    AudioClip flat = FlatClip(1.0f, 1.0f, 100);
    mixer.Submit({VoiceOf(flat, 2, 1)});
    // Plays the voice at gain 1 first, so the next Submit is a change to a voice already sounding.
    Channel(mixer, 4);
    mixer.Submit({VoiceOf(flat, 2, 0)});
    // The change from 1 to 0 is spread over the four frames mixed, in steps of 0.25: 0.75, 0.5,
    // 0.25, 0.
    std::vector<float> left = Channel(mixer, 4);
    EXPECT_FLOAT_EQ(left[0], 0.75f);
    EXPECT_FLOAT_EQ(left[3], 0.0f);
}

}  // namespace
