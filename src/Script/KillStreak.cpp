/*
 * Counts kills that follow each other closely and puts up a short-lived text and picture for the
 * first five. kill only raises the count, refills the window and clears `once`; the next Update
 * runs the window down and calls Announce, which copies the templates under the canvas. Kills
 * between two Updates therefore merge: two from a standing start give a single "Double Kill".
 */
#include "Script/KillStreak.h"

#include <string>
#include <string_view>

#include "Script/UiCopy.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kWindowSteps = 15;
// 0.03 off the window per frame at 60 frames a second, in proportion to real time otherwise: a
// streak lasts 15 / 1.8 ≈ 8.3 s after its last kill at any frame rate.
constexpr float kStepPerFrame = 0.03f;
constexpr float kReferenceFramesPerSecond = 60;
// How long an announcement's copies stay up, seconds of scaled time.
constexpr float kTextSeconds = 1;
constexpr float kPictureSeconds = 3;
constexpr int kAnnouncedStreaks = 5;

constexpr std::string_view kAnnouncements[kAnnouncedStreaks] = {
    "Enemy Killed", "Double Kill", "Triple Kill", "Quad Kill", "Killings Spree"};

}  // namespace

void KillStreak::Start() {
    auto warnIfMissing = [this](bool present, std::string_view field) {
        if (!present) {
            log().Line("KillStreak \"" + gameObject().name + "\": " + std::string(field) +
                       " is not set; its announcements are left out");
        }
    };
    warnIfMissing(bool(canvas), "canvas");
    warnIfMissing(KillStreatText && TargetTextTransform, "KillStreatText or TargetTextTransform");
    warnIfMissing(bool(TargetImageTransform), "TargetImageTransform");
}

void KillStreak::kill() {
    killstreak += 1;
    once = false;
    timeleft = kWindowSteps;
}

void KillStreak::Update() {
    SceneObject* panel = killstreakUI.get();
    Text* text = KillStreatText.get();
    // At the fixed step of 1/60 s this is exactly 0.03, so headless runs count as they always did.
    float step = kStepPerFrame * (time().unscaledDeltaTime * kReferenceFramesPerSecond);
    if (timeleft >= 0) {
        if (panel) panel->SetActive(true);
        timeleft -= step;
        if (killstreak == 0 && text) text->text.clear();
    } else {
        if (panel) panel->SetActive(false);
        killstreak = 0;
        // Falling further below zero does not shorten the next streak, because kill sets the
        // window instead of adding to it.
        timeleft -= step;
        if (text) text->text.clear();
    }

    // The range keeps the index killstreak - 1 in Announce within 0 to 4. It comes after the
    // expiry above, so a streak that has just ended counts as 0 and is not announced.
    if (killstreak >= 1 && killstreak <= kAnnouncedStreaks && !once) {
        Announce();
        once = true;
    }
}

void KillStreak::Announce() {
    SceneObject* parent = canvas.get();
    // Update sets `once` even after this return, so the announcement is dropped, not put off.
    if (!parent) return;
    Runtime& world = runtime();

    if (Text* original = KillStreatText.get(); original && TargetTextTransform) {
        Text& copy = CopyText(*original, parent->transform(),
                              UiPivotPoint(TargetTextTransform->gameObject()));
        // The wording goes on the copy and the template stays as it is: a streak of 3 takes entry
        // 2, "Triple Kill".
        copy.text = kAnnouncements[killstreak - 1];
        world.Destroy(copy.gameObject(), kTextSeconds);
    }

    const Ref<Image>* pictures[kAnnouncedStreaks] = {&firstKill, &secondKill, &ThirdKill,
                                                     &fourthKill, &FifthKill};
    if (Image* original = pictures[killstreak - 1]->get(); original && TargetImageTransform) {
        Image& copy = CopyImage(*original, parent->transform(),
                                UiPivotPoint(TargetImageTransform->gameObject()));
        // Only the reference moves on. An earlier picture stays up until its own 3 s are over, so
        // two can be on screen together.
        StreakImage.Reset(&copy);
        world.Destroy(copy.gameObject(), kPictureSeconds);
    }
}
