#pragma once

#include "platform/packages/achievements/AchievementInfo.h"
#include "platform/packages/achievements/AchievementState.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class AchievementToastQueue;

// The view of one achievement: a line of the list window or a notification of the toast queue.
// The game supplies it (its entry templates carry a component derived from this one); the
// package only creates entries from templates and calls Set, and for a notification
// StartDeathTimer.
class AchievementEntryView : public Component {
public:
    // The queue that shows this entry as a notification; null for a line of the list.
    Ref<AchievementToastQueue> AS;

    // Fills the entry. Called once right after the entry is created: after its Awake and
    // OnEnable, before its Start.
    virtual void Set(const AchievementInfo& info, const AchievementState& state) = 0;

    // Starts the notification's lifetime; the queue calls it after Set. The entry must, when
    // done, call AS->CheckBackLog() and then destroy its object. This default does exactly that
    // after the registry's DisplayTime seconds of scaled time; a view with an exit animation
    // overrides it to play the animation first.
    virtual void StartDeathTimer();

private:
    TimedRoutine Lifetime();
};
