#pragma once

#include <vector>

#include "content/LevelLayout.h"

// The things that make a level look lived in and give cover: each adds its pieces to a layout.
// Positions are world metres on the ground (y = `base` under the thing); yaw in degrees turns
// the thing's length from +Z.

// A car 4.2 m long and 1.8 m wide, its body chest high (cover) and its cabin above.
void AddCar(std::vector<LevelPiece>& pieces, float x, float z, float yaw, Color paint,
            float base = 0);
// An oil drum, 0.6 m across and 0.9 m high.
LevelPiece Barrel(float x, float z, float base = 0);
// A street lamp: a post 5 m high with its lamp head on top.
void AddLamp(std::vector<LevelPiece>& pieces, float x, float z, float base = 0);
// A plank fence 1.6 m high from `from` to `to` (on the ground).
LevelPiece Fence(Vector3 from, Vector3 to, float height = 1.6f);
