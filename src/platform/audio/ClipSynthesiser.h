#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

// The game ships no sound files: every clip is made from noise and oscillators when the game
// starts. The same seed gives the same samples on the same build, and each clip draws from its
// own stream (seeded by the seed and its name), so adding a clip never changes the others.
//
// The clips, by name:
//   weapons  "shot", "shotgun", "sniper", "pistol", "swish", "reload", "empty", "explosion"
//   bodies   "footstep1" … "footstep4", "headshot"
//   voices   "groan1" … "groan3", "death", "taunt1", "taunt2", "alert1", "alert2",
//            "reply1", "reply2"
//   menus    "click", "reward", "win", "dialogueAlert", "music" (an 8-second seamless loop)
// Every sample lies in −1–1.
std::vector<AudioClip> SynthesiseGameClips(uint32_t seed, int sampleRate = 44100);
