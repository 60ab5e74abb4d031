/*
 * Drives a KillStreak by calling kill() and running frames of known length, then looks at the
 * announcements it puts on the canvas. StreakCanvas wires up the templates and target points; each
 * announcement is a copy of a template, found again by its "(Clone)" name among the canvas's
 * children. A kill shows its text once a frame has run, so KillAndAnnouncement does both steps and
 * returns the new text. The tests cover the order of the announcements, the time within which
 * kills join up, the panel, and how long the copies stay.
 */
#include <gtest/gtest.h>

#include "Script/KillStreak.h"
#include "Script/UiCopy.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "support/TestRuntime.h"

namespace {

// A kill-streak canvas as the mission scene has it: the panel with the text template, two
// target points and five hidden picture templates.
struct StreakCanvas {
    TestRuntime rt;
    KillStreak* streak = nullptr;
    SceneObject* canvas = nullptr;
    SceneObject* panel = nullptr;
    Text* label = nullptr;
    Transform* textTarget = nullptr;
    Transform* imageTarget = nullptr;

    // Every reference is set before the first frame runs, so the streak finds its templates
    // complete when it starts.
    StreakCanvas() {
        canvas = &rt->CreateObject("KillStreakCanvas");
        canvas->AddComponent<Canvas>();
        panel = &rt->CreateObject("KillStreakUI", &canvas->transform());
        label = &rt->CreateObject("StreakText", &panel->transform()).AddComponent<Text>();
        label->fontSize = 40;
        label->gameObject().AddComponent<UiRect>().Place({0.5f, 0.5f}, {0, 0}, {300, 60});
        textTarget = &Point("TextTarget", {640, 500});
        imageTarget = &Point("ImageTarget", {640, 300});

        // The streak sits on an object outside the canvas, so hiding the panel does not switch off
        // the component that has to show it again.
        streak = &rt->CreateObject("GameUI").AddComponent<KillStreak>();
        streak->killstreakUI = panel;
        streak->canvas = canvas;
        streak->KillStreatText = label;
        streak->TargetTextTransform = textTarget;
        streak->TargetImageTransform = imageTarget;
        // Pointers to the streak's own fields, in kill order, so that the loop below can fill
        // them. The sprite names must stay in the same order.
        Ref<Image>* pictures[] = {&streak->firstKill, &streak->secondKill, &streak->ThirdKill,
                                  &streak->fourthKill, &streak->FifthKill};
        const char* sprites[] = {"kill1", "kill2", "kill3", "kill4", "kill5"};
        for (int i = 0; i < 5; ++i) {
            // The object is named after its sprite, which makes its copy "kill1(Clone)" and so on;
            // PictureCopies searches for exactly those names.
            SceneObject& picture = rt->CreateObject(sprites[i], &canvas->transform());
            picture.AddComponent<UiRect>().Place({0, 0}, {0, 0}, {128, 128});
            Image& image = picture.AddComponent<Image>();
            image.sprite = sprites[i];
            picture.SetActive(false);
            *pictures[i] = &image;
        }
    }

    // With a zero anchor, the given point is also where a copy moved to this target is expected,
    // for example {640, 500} for the text.
    Transform& Point(const char* name, Vector2 at) {
        SceneObject& point = rt->CreateObject(name, &canvas->transform());
        point.AddComponent<UiRect>().Place({0, 0}, at, {10, 10});
        return point.transform();
    }

    std::vector<Text*> TextCopies() const { return Copies<Text>("StreakText(Clone)"); }
    // The result is grouped by picture, kill1 first, and not by age. Index 0 is the first kill's
    // picture for as long as that copy exists.
    std::vector<Image*> PictureCopies() const {
        std::vector<Image*> all;
        for (const char* sprite : {"kill1", "kill2", "kill3", "kill4", "kill5"}) {
            for (Image* image : Copies<Image>(std::string(sprite) + "(Clone)"))
                all.push_back(image);
        }
        return all;
    }
    template <class T>
    std::vector<T*> Copies(const std::string& name) const {
        std::vector<T*> found;
        for (Transform* child : canvas->transform().children()) {
            SceneObject& object = child->gameObject();
            // An object waiting to be destroyed may still be a child of the canvas. Leaving it out
            // makes the count drop as soon as its time is up.
            if (object.name == name && !object.destroyPending())
                found.push_back(object.GetComponent<T>());
        }
        return found;
    }
    // The text of the one announcement put up by the last frame, or "" when there was none.
    std::string KillAndAnnouncement() {
        // A text from the previous kill may still be on screen. Comparing the number of copies
        // before and after keeps that old text from being taken for a new one.
        size_t before = TextCopies().size();
        streak->kill();
        rt.Frames(1);
        std::vector<Text*> copies = TextCopies();
        return copies.size() > before ? copies.back()->text : "";
    }
};

// The sixth and seventh kills announce nothing, yet the streak must go on counting them.
TEST(KillStreak, AnnouncesTheFirstFiveKillsOfAStreakWithTheirPictures) {
    StreakCanvas scene;
    const char* expected[] = {
        "Enemy Killed", "Double Kill", "Triple Kill", "Quad Kill", "Killings Spree", "", ""};
    for (int kill = 0; kill < 7; ++kill) {
        SCOPED_TRACE(kill + 1);
        EXPECT_EQ(scene.KillAndAnnouncement(), expected[kill]);
        if (kill < 5) {
            ASSERT_TRUE(scene.streak->StreakImage);
            EXPECT_EQ(scene.streak->StreakImage->sprite, "kill" + std::to_string(kill + 1));
        }
        EXPECT_EQ(scene.streak->killstreak, kill + 1);
        // With the frame run by the helper, kills are 31 frames apart. All seven fit into 186
        // frames, well inside the window of about 500.
        scene.rt.Frames(30);
    }
}

// The window is about 8.3 s of real time whatever the frame rate; at 60 frames a second that is
// the 500 frames it always was.
TEST(KillStreak, TheWindowIsCountedInSecondsOfRealTime) {
    struct Case {
        const char* name;
        int framesBetween;
        double frameSeconds;
        const char* second;
    };
    // The rows at 200 and 10 frames a second tell time from frames. Counting 500 frames would end
    // the streak before frame 1600, although only 8 s have passed, and would keep it alive at
    // frame 86, after 8.6 s.
    const Case cases[] = {
        {"100 frames apart at 60 a second", 100, 1.0 / 60, "Double Kill"},
        {"490 frames apart at 60 a second", 490, 1.0 / 60, "Double Kill"},
        {"510 frames apart at 60 a second", 510, 1.0 / 60, "Enemy Killed"},
        {"8 s apart at 200 frames a second", 1600, 1.0 / 200, "Double Kill"},
        {"8.6 s apart at 200 frames a second", 1720, 1.0 / 200, "Enemy Killed"},
        {"8 s apart at 10 frames a second", 80, 0.1, "Double Kill"},
        {"8.6 s apart at 10 frames a second", 86, 0.1, "Enemy Killed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StreakCanvas scene;
        EXPECT_EQ(scene.KillAndAnnouncement(), "Enemy Killed");
        // Starts at 1 because the first announcement has already run one frame: 1 + 99 makes the
        // 100 frames of the first row.
        for (int i = 1; i < c.framesBetween; ++i) scene.rt->Frame(c.frameSeconds);
        EXPECT_EQ(scene.KillAndAnnouncement(), c.second);
    }
}

// The panel and the template start out visible and filled, so the first checks prove that an idle
// streak hides the one and clears the other.
TEST(KillStreak, PanelShowsWhileTheStreakRunsAndTheTextTemplateStaysEmpty) {
    StreakCanvas scene;
    scene.label->text = "left over";
    scene.rt.Frames(3);
    EXPECT_FALSE(scene.panel->activeSelf());
    EXPECT_EQ(scene.label->text, "");

    scene.streak->kill();
    scene.rt.Frames(1);
    EXPECT_TRUE(scene.panel->activeSelf());
    // 521 frames at 60 a second are about 8.7 s, just past the end of the window.
    scene.rt.Frames(520);
    EXPECT_FALSE(scene.panel->activeSelf());
    EXPECT_EQ(scene.streak->killstreak, 0);
    EXPECT_EQ(scene.label->text, "");
}

TEST(KillStreak, TextCopiesLastOneSecondAndPicturesThreeEvenWhenTheNextKillComesFirst) {
    StreakCanvas scene;
    scene.KillAndAnnouncement();
    ASSERT_EQ(scene.TextCopies().size(), 1u);
    // Both copies are temporary, so these references are used only before the clock moves on.
    Text& text = *scene.TextCopies()[0];
    Image& picture = *scene.PictureCopies()[0];
    EXPECT_EQ(text.fontSize, 40);
    EXPECT_TRUE(picture.gameObject().activeInHierarchy())
        << "copies show though templates are hidden";
    EXPECT_EQ(UiPivotPoint(text.gameObject()), (Vector2{640, 500}));
    EXPECT_EQ(UiPivotPoint(picture.gameObject()), (Vector2{640, 300}));

    scene.rt.Frames(30);
    // The second kill comes about 0.5 s after the first, while the first text and picture are
    // still showing. Neither may be replaced or have its time extended.
    scene.KillAndAnnouncement();
    EXPECT_EQ(scene.TextCopies().size(), 2u);
    EXPECT_EQ(scene.PictureCopies().size(), 2u);

    // The second text is now about 0.6 s old and stays; the first has had its second.
    scene.rt->RunFor(0.6);  // 1.1 s after the first kill
    EXPECT_EQ(scene.TextCopies().size(), 1u);
    EXPECT_EQ(scene.PictureCopies().size(), 2u);
    // The second picture is about 2.6 s old here, so it alone is left.
    scene.rt->RunFor(2);  // 3.1 s after the first kill
    EXPECT_EQ(scene.TextCopies().size(), 0u);
    EXPECT_EQ(scene.PictureCopies().size(), 1u);
}

}  // namespace
