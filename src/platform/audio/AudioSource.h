#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/Component.h"

class Audio;
struct AudioClip;

// A speaker on a scene object. It plays one main clip (Play, Stop, Pause) and any number of
// one-shots laid over it (PlayOneShot). Nothing plays without an Audio service in the runtime.
//
// Playback runs on scaled time: a sound lasts its clip's length divided by pitch in seconds of
// scaled time, freezes (silent, in place) while the time scale is 0 and slows down, deepening,
// in slow motion. A source for the interface (clicks over a paused game) sets ignoreTimeScale.
//
// Every sound is heard with the source's current settings, so changing volume, pitch or
// position changes what is already playing. Sounds never bend with motion (no Doppler shift)
// and there are no effects or reverb to bypass.
class AudioSource : public Component {
public:
    // The main clip, played by Play and on enable; null plays nothing. Not owned.
    const AudioClip* clip = nullptr;
    // 0–1 (clamped when heard).
    float volume = 1;
    // Playback speed: 2 is an octave up and half as long. Below 0.01 counts as 0.01.
    float pitch = 1;
    // The main clip starts over when it ends, until stopped. One-shots never loop.
    bool loop = false;
    // 0 heard flat wherever the source is, 1 fully positional (rolled off and panned).
    float spatialBlend = 0;
    // Metres: full volume up to minDistance, then a linear roll-off to silence at maxDistance.
    float minDistance = 1;
    float maxDistance = 500;
    // Play the main clip every time the source becomes active and enabled.
    bool playOnAwake = true;
    // Play on unscaled time, unaffected by pause and slow motion.
    bool ignoreTimeScale = false;

    // Starts the main clip from its beginning (over itself if it was playing) and unpauses.
    // Does nothing without a clip, on a disabled source or on an inactive object.
    void Play();
    // Ends the main clip and every one-shot of this source.
    void Stop();
    // Holds every sound of this source where it is until UnPause (or Play).
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever is playing, at volume × volumeScale (0–1). A null clip,
    // a disabled source or an inactive object plays nothing.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);

    // The main clip is playing and not paused; one-shots do not count.
    bool isPlaying() const;
    // Anything at all is playing or paused on this source.
    bool hasSounds() const { return mainSound.clip != nullptr || !oneShots.empty(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Audio;

    struct Sound {
        uint64_t id = 0;
        const AudioClip* clip = nullptr;
        float position = 0;  // seconds into the clip
        float volumeScale = 1;
        // A sound begins to move on the frame after the one it started in, so that it lasts
        // its full length whatever step of the frame started it.
        int64_t startFrame = 0;
    };

    bool CanPlay() const;
    Audio* FindAudio();
    Sound Begin(Audio& audio, const AudioClip* c, float volumeScale);
    // Moves every sound on by this frame's time and ends those that ran out; the Audio service
    // calls it once per frame.
    void Advance(int64_t frame, float scaledDelta, float unscaledDelta);
    float effectivePitch() const;

    Sound mainSound;
    std::vector<Sound> oneShots;
    bool paused = false;
    Audio* audio = nullptr;  // set while registered with the service
    bool reportedNoService = false;
};
