#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Text;

// The first scene's titles: both texts stay fully visible for `fadingTime` seconds, fade out
// over one second, and then the scene named `loadLevel` replaces this one. All waits and fades
// are in scaled time.
class SplashScreen : public Component {
public:
    Ref<Text> splashText;
    Ref<Text> splashText1;
    // The scene to load afterwards, by name.
    std::string loadLevel;
    // Seconds the texts stay fully visible, 0 or more.
    float fadingTime = 2;

    void Start() override;

    // Start a one-second fade of both texts to fully opaque / fully transparent; each runs on its
    // own.
    void FadeIn();
    void FadeOut();

private:
    TimedRoutine ShowThenLoad();
    void FadeTo(float alpha);
};
