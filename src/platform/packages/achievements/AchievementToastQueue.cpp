/*
 * Moves notifications from the registry to the screen, one entry at a time. Start, Update and
 * CheckBackLog all end in ShowNext, which takes notifications until one gets a usable entry or
 * none is left.
 */
#include "platform/packages/achievements/AchievementToastQueue.h"

#include "platform/packages/achievements/AchievementEntryView.h"
#include "platform/packages/achievements/AchievementRegistry.h"
#include "platform/runtime/Runtime.h"

void AchievementToastQueue::CheckBackLog() {
    // The reporting entry still exists here; without this reset, shown() would go on returning it
    // when nothing else waits.
    showing = nullptr;
    ShowNext();
}

void AchievementToastQueue::Start() {
    if (!showBacklogOnStart) AchievementRegistry::Of(runtime()).DiscardNotifications();
    ShowNext();
}

void AchievementToastQueue::Update() {
    // Also catches an entry that went without reporting back (destroyed by a scene change or
    // by someone else), so the queue never stalls.
    if (!showing) ShowNext();
}

void AchievementToastQueue::ShowNext() {
    AchievementRegistry& registry = AchievementRegistry::Of(runtime());
    SceneObject* parent = stackPanel ? stackPanel.get() : &gameObject();
    // Taking removes the notification before its entry exists, so one that cannot be shown is not
    // retried; the loop moves on to the next.
    while (auto notification = registry.TakeNotification()) {
        SceneObject& entry = runtime().Instantiate(entryTemplate, &parent->transform());
        AchievementEntryView* view = entry.GetComponent<AchievementEntryView>();
        if (!view) {
            log().Line("achievements: notification template \"" + entryTemplate.name + "\" of \"" +
                       gameObject().name +
                       "\" has no AchievementEntryView; the notification of \"" +
                       notification->info.Key + "\" is dropped");
            runtime().Destroy(entry);
            continue;
        }
        view->AS = this;
        view->Set(notification->info, notification->state);
        view->StartDeathTimer();
        showing = view;
        return;
    }
}
