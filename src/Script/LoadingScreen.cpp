/*
 * Chooses the hint from the stored mission number, then hands the wait and the scene change to a
 * routine.
 */
#include "Script/LoadingScreen.h"

#include "Script/PanelRefs.h"
#include "platform/runtime/Runtime.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

constexpr int kMissionScene = 2;
constexpr int kMissionHints = 5;

}  // namespace

void LoadingScreen::Start() {
    int n = store().GetInt(keys::mission::LevelCount);
    int hint = -1;
    if (n >= 1 && n <= kMissionHints) {
        hint = n - 1;
    } else if (n > kMissionHints) {
        hint = random().Range(0, kMissionHints);
    }
    // A list shorter than the index, such as 3 pictures at mission 5 (index 4), shows no hint.
    if (hint >= 0 && hint < int(Hints.size())) SetShown(Hints[size_t(hint)], true);
    StartRoutine(WaitToLoadScene());
}

TimedRoutine LoadingScreen::WaitToLoadScene() {
    co_await WaitForSecondsRealtime(3);
    runtime().LoadScene(kMissionScene);
}
