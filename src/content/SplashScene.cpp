#include "content/SplashScene.h"

#include "Script/Ads/AdInitializer.h"
#include "Script/SplashScreen.h"
#include "content/MenuWidgets.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"

void BuildSplashScene(Runtime& runtime) {
    SceneObject& camera = runtime.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>();
    camera.AddComponent<AudioListener>();

    SceneObject& canvas = AddCanvas(runtime, "Canvas");
    AddPanel(canvas, "Backdrop", Color::Black());
    SplashScreen& splash = canvas.AddComponent<SplashScreen>();
    splash.splashText = &AddLabel(canvas, "splashText", "ZFPS", {{0, 60}, {1000, 120}}, 72);
    splash.splashText1 = &AddLabel(canvas, "splashText1", "Hold the line. Clear the city.",
                                   {{0, -60}, {1000, 60}}, 30);
    splash.loadLevel = "MainMenu";
    // The ad SDK starts here, so the first mission's win screen has its advertisement ready.
    canvas.AddComponent<AdInitializer>().Initialization_ID = "zfps";
    splash.fadingTime = 2;
}
