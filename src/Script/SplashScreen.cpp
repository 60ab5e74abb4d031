/*
 * Starting launches one routine that waits, begins the fade, waits again and loads the next scene.
 * With fadingTime at 2, the load comes after 3 seconds.
 */
#include "Script/SplashScreen.h"

#include "platform/packages/tweening/Tweens.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Text.h"

namespace {
// The fade-out runs during this time, then the next scene loads.
constexpr float kFadeOutSeconds = 1;
}  // namespace

void SplashScreen::Start() {
    StartRoutine(ShowThenLoad());
}

void SplashScreen::FadeIn() {
    FadeTo(1);
}

void SplashScreen::FadeOut() {
    FadeTo(0);
}

void SplashScreen::FadeTo(float alpha) {
    Tweens* tweens = runtime().GetService<Tweens>();
    // Without the tween service the texts do not fade, but ShowThenLoad still waits and loads.
    if (!tweens) return;
    for (const Ref<Text>& label : {splashText, splashText1}) {
        Text* text = label.get();
        if (!text) continue;
        tweens->To(
            text->gameObject(), [text] { return text->color.a; },
            [text](float a) { text->color.a = a; }, alpha, 1.0f);
    }
}

TimedRoutine SplashScreen::ShowThenLoad() {
    co_await WaitForSeconds(fadingTime);
    FadeOut();
    // FadeOut only starts the tweens, so this wait keeps the scene up while they run; it must
    // match the duration in FadeTo.
    co_await WaitForSeconds(kFadeOutSeconds);
    runtime().LoadScene(loadLevel);
}
