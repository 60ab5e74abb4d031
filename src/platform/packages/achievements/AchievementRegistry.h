#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/packages/achievements/AchievementInfo.h"
#include "platform/packages/achievements/AchievementState.h"
#include "platform/runtime/Service.h"

class Log;
class Runtime;
class SaveStore;

// Every achievement of the game and how far each has come. Definitions are scene data given once
// at start-up; each state is saved as text under "AchievementState_" + Key at every change, so
// it survives the process. Unlocks and notified progress steps wait here as notifications until
// a toast queue shows them, one at a time, so nothing earned between scenes is lost.
//
// A service, so it lives across scenes: add it with Runtime::AddService; the store and the log
// must outlive it.
class AchievementRegistry : public Service {
public:
    AchievementRegistry(SaveStore& store, Log& log);

    // The runtime's registry. Every runtime of the game has one; its absence is a set-up fault.
    static AchievementRegistry& Of(const Runtime& runtime);

    // Entries show the exact progress instead of the last notified step.
    bool ShowExactProgress = false;
    // The text on the cover of a hidden achievement.
    std::string SpoilerAchievementMessage = "Hidden";
    // Seconds of scaled time a notification stays up.
    float DisplayTime = 3;

    // ---- Definitions --------------------------------------------------------------------------
    // Adds an achievement and loads its saved state. A definition without a key or with a key
    // already defined is a content fault: logged and left out.
    void Define(AchievementInfo info);
    // In the order defined.
    const std::vector<AchievementInfo>& achievements() const { return infos; }
    // Null for an unknown key.
    const AchievementInfo* Find(std::string_view key) const;
    // The state now; an empty state for an unknown key.
    AchievementState State(std::string_view key) const;

    // ---- Progress -----------------------------------------------------------------------------
    // Each change is saved at once and queues the notifications it earns. An unknown key, or
    // progress for an achievement without a goal, is logged and ignored; an achieved
    // achievement takes no further progress.

    // Achieves it (progress goes to the goal) and queues its notification; nothing when it
    // already is achieved.
    void Unlock(std::string_view key);
    // Sets the progress (below 0 counts as 0); reaching the goal unlocks. Passing a multiple of
    // NotificationFrequency above the last notified one queues a progress notification.
    void SetProgress(std::string_view key, float progress);
    void AddProgress(std::string_view key, float amount);
    // Forgets every state (deletes the saved keys and makes the deletion durable at once) and
    // every waiting notification. For a settings "reset" and for tests; slow (it waits for the
    // disk), so never call it every frame.
    void ResetAll();

    // ---- Notifications ------------------------------------------------------------------------
    struct Notification {
        AchievementInfo info;
        // As it was when the notification was earned.
        AchievementState state;
    };
    // The oldest waiting notification, removed from the queue; null when none waits.
    std::optional<Notification> TakeNotification();
    void DiscardNotifications() { notifications.clear(); }
    size_t waitingNotifications() const { return notifications.size(); }

private:
    // Null (and a log line naming `operation`) for an unknown key.
    std::optional<size_t> IndexOf(std::string_view key, std::string_view operation);
    void Save(size_t index);
    void Notify(size_t index);
    void Achieve(size_t index);

    SaveStore& store;
    Log& log;
    std::vector<AchievementInfo> infos;
    std::vector<AchievementState> states;  // parallel to infos
    std::map<std::string, size_t, std::less<>> indexByKey;
    std::deque<Notification> notifications;
};
