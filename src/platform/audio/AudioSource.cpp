/*
 * Keeps the play state of one source: a main sound and a list of one-shots, each with its own
 * position. Play and PlayOneShot go through Begin, which registers the source with the Audio
 * service if it is not listed yet. The service then calls Advance once a frame and unlists the
 * source when no sound is left. Disabling and destroying both end in Stop, which clears the sounds
 * and unregisters.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/runtime/Runtime.h"

namespace {

constexpr float kMinimumPitch = 0.01f;

}  // namespace

void AudioSource::Play() {
    if (!clip || !CanPlay()) return;
    Audio* service = FindAudio();
    if (!service) return;
    // The restarted sound gets a new id, so AudioMixer drops the old voice and begins a new one
    // instead of carrying on mid-clip.
    mainSound = Begin(*service, clip, 1.0f);
    paused = false;
}

void AudioSource::Stop() {
    mainSound = Sound{};
    oneShots.clear();
    paused = false;
    // audio is null when nothing was listed, so Stop may run twice, as on disable and then
    // destroy.
    if (audio) audio->Unregister(*this);
}

void AudioSource::Pause() {
    paused = true;
}

void AudioSource::UnPause() {
    paused = false;
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !CanPlay()) return;
    Audio* service = FindAudio();
    if (!service) return;
    // paused is left alone, so a one-shot added to a paused source waits for UnPause.
    oneShots.push_back(Begin(*service, oneShot, volumeScale));
}

bool AudioSource::isPlaying() const {
    return mainSound.clip != nullptr && !paused;
}

// A source stops when it is switched off: turning the music's source off is how music stops.
void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

// Enabled on an active object; checked without isActiveAndEnabled so that Awake may play.
bool AudioSource::CanPlay() const {
    return enabled() && gameObject().activeInHierarchy();
}

Audio* AudioSource::FindAudio() {
    Audio* service = runtime().GetService<Audio>();
    if (!service && !reportedNoService) {
        reportedNoService = true;
        log().Line("AudioSource on \"" + gameObject().name +
                   "\": the runtime has no Audio service, so nothing plays");
    }
    return service;
}

AudioSource::Sound AudioSource::Begin(Audio& service, const AudioClip* c, float volumeScale) {
    if (!audio) service.Register(*this);
    Sound sound;
    sound.id = service.NextVoiceId();
    sound.clip = c;
    sound.volumeScale = Clamp01(volumeScale);
    sound.startFrame = time().frameCount;
    return sound;
}

float AudioSource::effectivePitch() const {
    // The floor keeps every step forward: at pitch 0 a sound would never end and its source would
    // never leave the service's list.
    return std::fmax(pitch, kMinimumPitch);
}

void AudioSource::Advance(int64_t frame, float scaledDelta, float unscaledDelta) {
    if (paused) return;
    float step = (ignoreTimeScale ? unscaledDelta : scaledDelta) * effectivePitch();
    auto moveOn = [&](Sound& sound, bool loops) {
        if (sound.startFrame >= frame) return true;
        float length = sound.clip->length();
        sound.position += step;
        if (sound.position < length) return true;
        // A clip of no length ends even when looping, which also keeps fmod from dividing by zero.
        if (!loops || length <= 0) return false;
        // Carries the overshoot into the next round so a loop keeps time: with length 2, position
        // 2.05 becomes 0.05.
        sound.position = std::fmod(sound.position, length);
        return true;
    };
    // An ended main sound is reset to a null clip, which is what isPlaying and hasSounds test.
    if (mainSound.clip && !moveOn(mainSound, loop)) mainSound = Sound{};
    std::erase_if(oneShots, [&](Sound& s) { return !moveOn(s, false); });
}
