#pragma once

#include <nlohmann/json.hpp>

class Runtime;

// The running scene and the whole save store as JSON, for scripts and bug reports:
// { "scene": {"index", "name"}, "frame", "time",
//   "objects": [ {"path", "name", "tag", "layer", "active", "activeInHierarchy",
//                 "position": [x, y, z] (world metres), "rotation": [pitch, yaw, roll] (world
//                 Euler degrees, 0–360), "components": ["GameplayManager", ...],
//                 "fields": {"AI": {...}, ...} (where DumpFields describes a component)}, ... ],
//   "store": { key: value, ... } }
nlohmann::json DumpScene(const Runtime& runtime);
