#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioVoice.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/runtime/Service.h"

class AudioListener;
class AudioOutput;
class AudioSource;

// The world's ears. Once per frame, after LateUpdate (the drawing step, when cameras and
// bodies have settled), it moves every sound on, works out how loud each one is at the
// listener and hands the lot to the output.
//
// It keeps the master volume, which outlives scenes. Without an active AudioListener in the
// scene nothing is heard, though sounds still play and end on time.
class Audio : public Service {
public:
    // Headless: play state only, nothing is heard.
    Audio();
    // Heard through `output`, which the caller owns and keeps alive as long as this service.
    explicit Audio(AudioOutput& output);

    // 0 (silent) – 1; SetMasterVolume clamps.
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);

    // The voices handed to the output at the end of the last frame.
    const std::vector<AudioVoice>& voices() const { return voices_; }

    void OnRender(Runtime& runtime) override;
    void OnSceneUnloaded(Runtime& runtime) override;

    // ---- Called by sources and listeners as they come and go --------------------------------
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);
    uint64_t NextVoiceId() { return ++lastVoiceId; }

private:
    void HearSource(const AudioSource& source, float timeScale, const AudioListener* listener);

    NullAudioOutput silence;
    AudioOutput* output;
    float masterVolume_ = 1;
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
    std::vector<AudioVoice> voices_;
    uint64_t lastVoiceId = 0;
    bool reportedNoListener = false;
};
