/*
 * Looks up the camera's AudioSource on each call, so callers keep just the camera object.
 */
#include "Script/MenuSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/runtime/SceneObject.h"

void PlayOnCamera(SceneObject* camera, const AudioClip* clip) {
    if (!camera || !clip) return;
    if (AudioSource* speaker = camera->GetComponent<AudioSource>()) speaker->PlayOneShot(clip);
}
