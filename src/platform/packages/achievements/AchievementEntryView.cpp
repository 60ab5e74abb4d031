/*
 * Gives an entry a timed routine that ends in destroying its own object.
 */
#include "platform/packages/achievements/AchievementEntryView.h"

#include "platform/packages/achievements/AchievementRegistry.h"
#include "platform/packages/achievements/AchievementToastQueue.h"
#include "platform/runtime/Runtime.h"

void AchievementEntryView::StartDeathTimer() {
    StartRoutine(Lifetime());
}

TimedRoutine AchievementEntryView::Lifetime() {
    co_await WaitForSeconds{AchievementRegistry::Of(runtime()).DisplayTime};
    // Skipped when AS gives no queue; the entry is destroyed either way.
    if (AchievementToastQueue* queue = AS.get()) queue->CheckBackLog();
    runtime().Destroy(gameObject());
}
