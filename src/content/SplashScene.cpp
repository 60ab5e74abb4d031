/*
 * Sets up a camera with a listener and a canvas with two lines of text, then gives the
 * SplashScreen component those texts, a fading time and the scene to load next.
 */
#include "content/SplashScene.h"
#include "content/AdPlacements.h"

#include "Script/SplashScreen.h"
#include "content/MenuWidgets.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneWiring.h"
#include "platform/runtime/Tags.h"

void BuildSplashScene(Runtime& runtime) {
    SceneObject& camera = runtime.CreateObject(ObjectNames::MainCamera);
    camera.tag = Tags::MainCamera;
    camera.AddComponent<Camera>();
    camera.AddComponent<AudioListener>();

    SceneObject& canvas = AddCanvas(runtime, "Canvas");
    AddPanel(canvas, "Backdrop", Color::Black());
    SplashScreen& splash = canvas.AddComponent<SplashScreen>();
    // The title spans 0 to 120 and the line below it -90 to -30, so 30 units separate them.
    Bind(splash, "splashText", splash.splashText,
         &AddLabel(canvas, "splashText", "ZFPS", {{0, 60}, {1000, 120}}, 72));
    Bind(splash, "splashText1", splash.splashText1,
         &AddLabel(canvas, "splashText1", "Hold the line. Clear the city.", {{0, -60}, {1000, 60}},
                   30));
    // The next scene is given by name, so it must match the main menu's scene name exactly.
    splash.loadLevel = "MainMenu";
    // The ad SDK starts here, so the first mission's win screen has its advertisement ready.
    AddAdInitializer(canvas);
    splash.fadingTime = 2;
}
