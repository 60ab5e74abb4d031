#pragma once

class OperationRegistry;
class Runtime;

namespace Scenes {
inline constexpr int Splash = 0;
inline constexpr int MainMenu = 1;
inline constexpr int Mission = 2;
}  // namespace Scenes

// Every operation the game's controls, scene events and scripts may call.
void RegisterGameOperations(OperationRegistry& operations);

// Everything the game adds to a fresh runtime: its scenes by build index and name, and its
// operations.
void RegisterGame(Runtime& runtime);
