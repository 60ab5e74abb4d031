#pragma once

class Runtime;

// The splash scene (build index 0): the game's two title texts, which fade out and lead to the
// main menu scene.
void BuildSplashScene(Runtime& runtime);
