/*
 * Builds the kill-streak display in code and connects it to the announcer's fields. The canvas is
 * created without a parent while the announcer sits on `gameUi`, so the Bind calls are what join
 * the two. Panel and pictures are left inactive, so nothing shows until something activates or
 * copies them.
 */
#include "content/KillStreakCanvas.h"

#include "Script/KillStreak.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneWiring.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace {

// Above the HUD, below pause and win screens that a streak should never cover.
constexpr int kSortOrder = 5;

// The object has a rect but nothing to draw; the announcer is given only its transform.
SceneObject& Point(Runtime& runtime, SceneObject& parent, const char* name, Vector2 at) {
    SceneObject& point = runtime.CreateObject(name, &parent.transform());
    point.AddComponent<UiRect>().Place({0, 0}, at, {10, 10});
    return point;
}

}  // namespace

KillStreak& BuildKillStreakCanvas(SceneObject& gameUi) {
    Runtime& runtime = gameUi.runtime();
    SceneObject& canvas = runtime.CreateObject("KillStreakCanvas");
    canvas.AddComponent<Canvas>().sortOrder = kSortOrder;

    SceneObject& panel = runtime.CreateObject("killstreakUI", &canvas.transform());
    panel.AddComponent<UiRect>().Place({0.5f, 1}, {0, -150}, {420, 120});
    SceneObject& labelObject = runtime.CreateObject("KillStreatText", &panel.transform());
    labelObject.AddComponent<UiRect>().Place({0.5f, 0.5f}, {0, 0}, {400, 56});
    auto& label = labelObject.AddComponent<Text>();
    label.fontSize = 40;
    label.color = {1, 0.85f, 0.2f, 1};
    label.alignment = TextAlignment::MiddleCenter;
    // Only the panel is switched off. The label stays active itself, so activating the panel is
    // enough to show it.
    panel.SetActive(false);

    // Both points share x = 640 and lie 100 units apart in y (560 and 460), which keeps text and
    // picture off the same spot.
    SceneObject& textTarget = Point(runtime, canvas, "TargetTextTransform", {640, 560});
    SceneObject& imageTarget = Point(runtime, canvas, "TargetImageTransform", {640, 460});

    // Found or added, the announcer takes the same path from here on, so one that was already
    // there is bound to this canvas too.
    KillStreak* streak = gameUi.GetComponent<KillStreak>();
    if (!streak) streak = &gameUi.AddComponent<KillStreak>();
    Bind(*streak, "killstreakUI", streak->killstreakUI, &panel);
    Bind(*streak, "canvas", streak->canvas, &canvas);
    Bind(*streak, "KillStreatText", streak->KillStreatText, &label);
    Bind(*streak, "TargetTextTransform", streak->TargetTextTransform, &textTarget.transform());
    Bind(*streak, "TargetImageTransform", streak->TargetImageTransform, &imageTarget.transform());

    struct Picture {
        const char* name;
        const char* sprite;
        // A reference to the announcer's own field, so binding through the table fills the
        // component and not a copy. The table can therefore be built only once `streak` is set.
        Ref<Image>& field;
    };
    Picture pictures[] = {{"firstKill", "killstreak1", streak->firstKill},
                          {"secondKill", "killstreak2", streak->secondKill},
                          {"ThirdKill", "killstreak3", streak->ThirdKill},
                          {"fourthKill", "killstreak4", streak->fourthKill},
                          {"FifthKill", "killstreak5", streak->FifthKill}};
    for (Picture& picture : pictures) {
        // `name` serves twice, as the object's name and as the name given to Bind: the third row
        // makes "ThirdKill" with sprite "killstreak3" and binds it to `streak->ThirdKill`.
        SceneObject& object = runtime.CreateObject(picture.name, &canvas.transform());
        object.AddComponent<UiRect>().Place({0, 0}, {0, 0}, {128, 128});
        auto& image = object.AddComponent<Image>();
        image.sprite = picture.sprite;
        image.raycastTarget = false;
        object.SetActive(false);
        Bind(*streak, picture.name, picture.field, &image);
    }
    return *streak;
}
