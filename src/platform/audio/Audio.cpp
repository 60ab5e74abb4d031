/*
 * Advances the playing sources each frame, turns their sounds into voices and submits the list to
 * the output. A source is listed from its first sound until it stops or runs out, a listener while
 * it is enabled; both lists hold pointers the service does not own. OnRender advances first and
 * builds voices afterwards, so a sound that ended this frame is no longer submitted. Without an
 * outside output the voices go to the service's own silent one, along the same path.
 */
#include "platform/audio/Audio.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SpatialMix.h"
#include "platform/runtime/Runtime.h"

Audio::Audio() : output(&silence) {}

Audio::Audio(AudioOutput& output) : output(&output) {}

void Audio::SetMasterVolume(float volume) {
    masterVolume_ = Clamp01(volume);
}

void Audio::OnRender(Runtime& runtime) {
    const Time& time = runtime.time;
    // A source whose sounds have all ended leaves the list until it plays again.
    std::erase_if(sources, [&](AudioSource* source) {
        source->Advance(time.frameCount, time.deltaTime, time.unscaledDeltaTime);
        if (source->hasSounds()) return false;
        // Begin registers a source only when this pointer is null, so leaving it set would keep
        // the source's next sound out of the list. Unregister cannot be used here, as it would
        // erase from the list being walked.
        source->audio = nullptr;
        return true;
    });

    // The earliest registered listener hears; when it unregisters, the next in line takes over.
    const AudioListener* listener = listeners.empty() ? nullptr : listeners.front();
    if (!listener && !sources.empty() && !reportedNoListener) {
        reportedNoListener = true;
        runtime.log().Line("no active AudioListener in scene \"" + runtime.sceneName() +
                           "\": sounds play but nothing is heard");
    }
    voices_.clear();
    for (const AudioSource* source : sources) HearSource(*source, time.timeScale, listener);
    output->Submit(voices_);
}

void Audio::HearSource(const AudioSource& source, float timeScale, const AudioListener* listener) {
    // A paused sound is still submitted, at rate 0, because an output drops any voice missing from
    // the list. Otherwise pitch and time scale multiply: pitch 2 at time scale 0.5 plays at rate
    // 1.
    float rate = source.paused
                     ? 0.0f
                     : source.effectivePitch() * (source.ignoreTimeScale ? 1.0f : timeScale);
    auto hear = [&](const AudioSource::Sound& sound, bool loops) {
        AudioVoice voice;
        voice.id = sound.id;
        voice.clip = sound.clip;
        voice.position = sound.position;
        voice.rate = rate;
        voice.loop = loops;
        if (listener) {
            const Transform& ears = listener->transform();
            // The volumes multiply: master 0.5, source 0.8 and one-shot scale 0.5 pass 0.2 to
            // MixAt.
            SpatialMix mix = MixAt(masterVolume_ * Clamp01(source.volume) * sound.volumeScale,
                                   source.spatialBlend, source.minDistance, source.maxDistance,
                                   source.transform().position(), ears.position(), ears.right());
            voice.gain = mix.gain;
            voice.pan = mix.pan;
        }
        voices_.push_back(voice);
    };
    if (source.mainSound.clip) hear(source.mainSound, source.loop);
    for (const auto& oneShot : source.oneShots) hear(oneShot, false);
}

void Audio::OnSceneUnloaded(Runtime&) {
    // Sources and listeners left on their own as their objects went; only the warning resets.
    reportedNoListener = false;
}

void Audio::Register(AudioSource& source) {
    source.audio = this;
    // There is no check for duplicates: a source listed twice would advance twice a frame. Begin
    // prevents that by testing the source's audio pointer first.
    sources.push_back(&source);
}

void Audio::Unregister(AudioSource& source) {
    source.audio = nullptr;
    std::erase(sources, &source);
}

void Audio::Register(AudioListener& listener) {
    listeners.push_back(&listener);
}

void Audio::Unregister(AudioListener& listener) {
    std::erase(listeners, &listener);
}
