/*
 * Builds a temporary object with its own audio source, plays the clip through it and schedules its
 * removal.
 */
#include "kit/ClipAtPoint.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Runtime.h"

void PlayClipAtPoint(Runtime& runtime, const AudioClip* clip, Vector3 position, float volume) {
    if (!clip) return;
    SceneObject& speaker = runtime.CreateObject("One shot audio");
    speaker.transform().SetPosition(position);
    auto& source = speaker.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.spatialBlend = 1;
    source.PlayOneShot(clip, volume);
    // The extra 0.1 s keeps the end from being cut.
    runtime.Destroy(speaker, clip->length() + 0.1f);
}
