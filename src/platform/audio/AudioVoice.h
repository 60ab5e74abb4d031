#pragma once

#include <cstdint>

struct AudioClip;

// One sound as the Audio service hears it after a frame: which clip, where in it, how fast and
// how loud. This is all an output needs to mix it.
struct AudioVoice {
    // Unique for one play: a new Play or PlayOneShot makes a new voice even on the same source.
    uint64_t id = 0;
    // Never null; owned by the clip library (or whoever made it), not by the voice.
    const AudioClip* clip = nullptr;
    // Seconds into the clip. An output that meets this id for the first time starts here; after
    // that it follows its own playhead so that frame jitter never makes the sound jump.
    float position = 0;
    // Seconds of clip per second of real time: the source's pitch times the time scale the
    // voice runs on. 0 while paused or frozen by a time scale of 0: hold it, silent, in place.
    float rate = 1;
    // 0–1: master volume × source volume × one-shot scale × distance attenuation.
    float gain = 0;
    // −1 fully left, 0 centred, 1 fully right, from the listener's point of view.
    float pan = 0;
    bool loop = false;
};
