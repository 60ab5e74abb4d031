/*
 * Lists the listener with the Audio service while it is enabled and forwards the master volume to
 * that service. The service is looked up on every call and not kept, so each method copes with a
 * runtime that has none.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/Audio.h"
#include "platform/runtime/Runtime.h"

float AudioListener::volume(const Runtime& runtime) {
    const Audio* audio = runtime.GetService<Audio>();
    return audio ? audio->masterVolume() : 1.0f;
}

void AudioListener::SetVolume(Runtime& runtime, float value) {
    Audio* audio = runtime.GetService<Audio>();
    if (!audio) {
        runtime.log().Line("master volume not set: the runtime has no Audio service");
        return;
    }
    audio->SetMasterVolume(value);
}

void AudioListener::OnEnable() {
    if (Audio* audio = runtime().GetService<Audio>()) audio->Register(*this);
}

void AudioListener::OnDisable() {
    if (Audio* audio = runtime().GetService<Audio>()) audio->Unregister(*this);
}
