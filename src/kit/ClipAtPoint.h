#pragma once

#include "platform/runtime/Math.h"

class Runtime;
struct AudioClip;

// Plays a clip once at a world point from a short-lived speaker of its own, so the sound
// outlives whatever made it (a body replaced at death, a grenade gone in its blast). volume is
// 0–1; a null clip plays nothing. The speaker is fully positional and is removed when the clip
// has played.
void PlayClipAtPoint(Runtime& runtime, const AudioClip* clip, Vector3 position, float volume = 1);
