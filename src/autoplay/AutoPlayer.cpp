#include "autoplay/AutoPlayer.h"

#include <cstdio>

#include "content/Game.h"
#include "platform/packages/ads/AdSdk.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"

AutoPlayer::AutoPlayer(Runtime& runtime, std::ostream& out, std::optional<int> missions,
                       uint32_t seed)
    : hands(runtime), out(out), missions(missions), seed(seed) {}

namespace {

// Seconds of game time after which a scene is one the bot cannot get out of: a menu visit
// takes a few seconds, a mission is given up after MissionPilot::kGiveUpSeconds.
constexpr double kStuckInMenuSeconds = 120;
constexpr double kStuckInMissionSeconds = MissionPilot::kGiveUpSeconds + 60;

}  // namespace

void AutoPlayer::OnInput(Runtime& runtime) {
    if (runtime.quitRequested()) return;
    Watch(runtime);
    if (AdSdk* ads = runtime.GetService<AdSdk>(); ads && ads->shownAd()) {
        // Nothing under the advertisement can be pressed; its skip button, once it may be.
        hands.ReleaseAll();
        (void)ads->SkipAd();
        return;
    }
    switch (runtime.sceneBuildIndex()) {
        case Scenes::MainMenu:
            if (!menu) menu.emplace(memory);
            menu->Step(runtime, hands);
            break;
        case Scenes::Mission:
            // Every mission its own draws, the same for the same seed and mission.
            if (!mission) mission.emplace(seed * 7919u + uint32_t(missionsPlayed_));
            if (std::optional<MissionOutcome> outcome = mission->Step(runtime, hands))
                Report(runtime, *outcome);
            break;
        default:
            break;
    }
}

void AutoPlayer::OnSceneBuilt(Runtime& runtime) {
    sceneStartedAt = runtime.time.unscaledTime;
}

void AutoPlayer::OnSceneUnloaded(Runtime&) {
    hands.ReleaseAll();
    menu.reset();
    mission.reset();
}

void AutoPlayer::Watch(Runtime& runtime) {
    int scene = runtime.sceneBuildIndex();
    double limit = scene == Scenes::Mission ? kStuckInMissionSeconds : kStuckInMenuSeconds;
    // Unscaled: a screen that stops time must not stop the watch as well.
    if (runtime.time.unscaledTime - sceneStartedAt < limit) return;
    runtime.log().Line("autoplay: stuck in scene \"" + runtime.sceneName() + "\" for " +
                       std::to_string(int(limit)) + " s; quitting");
    stuck_ = true;
    runtime.Quit();
}

void AutoPlayer::Report(Runtime& runtime, const MissionOutcome& outcome) {
    missionsPlayed_ += 1;
    std::string line = MissionLine(outcome);
    out << line << std::endl;
    if (missions && missionsPlayed_ >= *missions) runtime.Quit();
}

std::string MissionLine(const MissionOutcome& o) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "mission %d: %s in %.1f s, %d kills, %d head shots, %d health left, %d deaths, "
                  "cash %d, gold %d",
                  o.mission, o.won ? "won" : "lost", o.seconds, o.kills, o.headShots, o.health,
                  o.deaths, o.cash, o.gold);
    return text;
}
