#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Math.h"

namespace {

// A balance law rather than equal power: a centred sound keeps its full gain on both sides.
void PanGains(float gain, float pan, float& left, float& right) {
    left = gain * std::fmin(1.0f, 1.0f - pan);
    right = gain * std::fmin(1.0f, 1.0f + pan);
}

}  // namespace

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate) {
    assert(sampleRate > 0);
}

void AudioMixer::Submit(const std::vector<AudioVoice>& submitted) {
    // Both lists in id order, walked together: a busy scene submits thousands of voices a frame.
    std::vector<const AudioVoice*> incoming;
    incoming.reserve(submitted.size());
    for (const AudioVoice& v : submitted) incoming.push_back(&v);
    std::sort(incoming.begin(), incoming.end(),
              [](const AudioVoice* a, const AudioVoice* b) { return a->id < b->id; });

    std::vector<MixVoice> next;
    next.reserve(incoming.size());
    auto old = voices.begin();
    for (const AudioVoice* in : incoming) {
        while (old != voices.end() && old->id < in->id) ++old;  // ended: not carried over
        bool isNew = old == voices.end() || old->id != in->id;
        MixVoice& voice = next.emplace_back(isNew ? MixVoice{} : *old);
        if (isNew) {
            voice.id = in->id;
            voice.clip = in->clip;
            voice.position = double(in->position) * in->clip->sampleRate;
        }
        voice.rate = in->rate;
        voice.loop = in->loop;
        PanGains(in->gain, in->pan, voice.targetLeft, voice.targetRight);
        // A new sound starts at its own level: fading it in would blunt its attack.
        if (isNew) {
            voice.left = voice.targetLeft;
            voice.right = voice.targetRight;
        }
    }
    voices = std::move(next);
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + 2 * size_t(std::max(frames, 0)), 0.0f);
    if (frames <= 0) return;
    std::erase_if(voices, [&](MixVoice& v) { return !MixVoiceInto(v, out, frames); });
    for (int i = 0; i < 2 * frames; ++i) out[i] = Clamp(out[i], -1.0f, 1.0f);
}

bool AudioMixer::MixVoiceInto(MixVoice& voice, float* out, int frames) const {
    const std::vector<float>& samples = voice.clip->samples;
    const double length = double(samples.size());
    if (length == 0) return false;
    if (voice.rate <= 0) return true;  // held where it is

    const double step = double(voice.rate) * voice.clip->sampleRate / sampleRate_;
    const float leftStep = (voice.targetLeft - voice.left) / float(frames);
    const float rightStep = (voice.targetRight - voice.right) / float(frames);
    float left = voice.left, right = voice.right;
    bool alive = true;
    for (int i = 0; i < frames; ++i) {
        if (voice.position >= length) {
            if (!voice.loop) {
                alive = false;
                break;
            }
            voice.position = std::fmod(voice.position, length);
        }
        size_t at = size_t(voice.position);
        float fraction = float(voice.position - double(at));
        // The sample after the last is the first again when looping, silence otherwise.
        float next = at + 1 < samples.size() ? samples[at + 1] : (voice.loop ? samples[0] : 0.0f);
        float sample = samples[at] + (next - samples[at]) * fraction;
        left += leftStep;
        right += rightStep;
        out[2 * i] += sample * left;
        out[2 * i + 1] += sample * right;
        voice.position += step;
    }
    voice.left = voice.targetLeft;
    voice.right = voice.targetRight;
    return alive;
}
