#pragma once

class SceneObject;
struct AudioClip;

// Menu buttons play their clicks and rewards through the speaker on the main camera, so the
// sound carries on when the panel that made it hides itself. Plays `clip` once there; nothing
// happens without a camera, without an AudioSource on it or without a clip.
void PlayOnCamera(SceneObject* camera, const AudioClip* clip);
