/*
 * Holds the defined achievements with their states, keeps those states in the save store and
 * queues notifications to be taken one at a time, oldest first. Define loads a saved state, so an
 * achievement must be defined before its key can be unlocked or given progress. Either change is
 * saved before it is notified, and progress short of the goal notifies only on passing a new step.
 * One index, found through indexByKey, addresses infos and states alike.
 */
#include "platform/packages/achievements/AchievementRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

// The notification step a progress value has passed; 0 when steps are not notified.
int StepOf(float progress, float frequency) {
    // Written as a negation so that a NaN frequency also gives 0. With frequency 10, a progress of
    // 25 is step 2.
    if (!(frequency > 0)) return 0;
    return int(std::floor(progress / frequency));
}

}  // namespace

AchievementRegistry::AchievementRegistry(SaveStore& store, Log& log) : store(store), log(log) {}

AchievementRegistry& AchievementRegistry::Of(const Runtime& runtime) {
    auto* registry = runtime.GetService<AchievementRegistry>();
    // Kept in release builds too: going on would only crash later, further from the cause.
    if (!registry) {
        std::fputs("the runtime was set up without an AchievementRegistry service\n", stderr);
        std::abort();
    }
    return *registry;
}

void AchievementRegistry::Define(AchievementInfo info) {
    if (info.Key.empty()) {
        log.Line("achievements: \"" + info.DisplayName + "\" has no Key; left out");
        return;
    }
    if (indexByKey.contains(info.Key)) {
        log.Line("achievements: Key \"" + info.Key + "\" is defined twice; the second (\"" +
                 info.DisplayName + "\") is left out");
        return;
    }
    std::string key = keys::packages::AchievementState(info.Key);
    AchievementState state;
    if (store.HasKey(key)) {
        if (auto saved = AchievementState::FromText(store.GetString(key))) {
            state = *saved;
        } else {
            log.Line("achievements: saved state \"" + key + "\" is unreadable; \"" + info.Key +
                     "\" starts afresh");
        }
    }
    // The index is the size before the push, and infos and states grow together, so it fits both.
    indexByKey.emplace(info.Key, infos.size());
    infos.push_back(std::move(info));
    states.push_back(state);
}

const AchievementInfo* AchievementRegistry::Find(std::string_view key) const {
    auto found = indexByKey.find(key);
    return found == indexByKey.end() ? nullptr : &infos[found->second];
}

AchievementState AchievementRegistry::State(std::string_view key) const {
    auto found = indexByKey.find(key);
    // Unlike IndexOf, this does not log an unknown key; it reads as a fresh state.
    return found == indexByKey.end() ? AchievementState{} : states[found->second];
}

void AchievementRegistry::Unlock(std::string_view key) {
    auto index = IndexOf(key, "Unlock");
    // A repeated unlock must not save or notify again, and Achieve itself does not check.
    if (!index || states[*index].Achieved) return;
    Achieve(*index);
}

void AchievementRegistry::SetProgress(std::string_view key, float progress) {
    auto index = IndexOf(key, "SetProgress");
    if (!index) return;
    const AchievementInfo& info = infos[*index];
    AchievementState& state = states[*index];
    if (!info.Progression) {
        log.Line("achievements: \"" + info.Key + "\" has no progress goal; SetProgress ignored");
        return;
    }
    if (state.Achieved) return;

    // With 0 as the first argument, std::max also turns NaN into 0.
    progress = std::max(0.0f, progress);
    if (progress >= info.ProgressGoal) {
        Achieve(*index);
        return;
    }
    state.Progress = progress;
    int step = StepOf(progress, info.NotificationFrequency);
    // With frequency 10 and a last step of 1, a jump to 35 gives step 3 and one notification, not
    // two. Falling back to 5 then stores step 0, so reaching 10 notifies again.
    bool notify = step > state.LastProgressUpdate;
    // Progress taken back must not leave the rounded progress above the exact one.
    state.LastProgressUpdate = step;
    Save(*index);
    if (notify) Notify(*index);
}

void AchievementRegistry::AddProgress(std::string_view key, float amount) {
    auto index = IndexOf(key, "AddProgress");
    if (!index) return;
    // A negative amount lowers the progress, to 0 at the lowest; an achieved one stays as it is,
    // since SetProgress returns early.
    SetProgress(key, states[*index].Progress + amount);
}

void AchievementRegistry::ResetAll() {
    for (size_t i = 0; i < infos.size(); ++i) {
        store.DeleteKey(keys::packages::AchievementState(infos[i].Key));
        states[i] = AchievementState{};
    }
    // Notifications still waiting would announce progress that has just been erased.
    notifications.clear();
    store.Flush();
}

std::optional<AchievementRegistry::Notification> AchievementRegistry::TakeNotification() {
    if (notifications.empty()) return std::nullopt;
    Notification next = std::move(notifications.front());
    notifications.pop_front();
    return next;
}

std::optional<size_t> AchievementRegistry::IndexOf(std::string_view key,
                                                   std::string_view operation) {
    auto found = indexByKey.find(key);
    if (found != indexByKey.end()) return found->second;
    log.Line("achievements: no achievement has Key \"" + std::string(key) + "\"; " +
             std::string(operation) + " ignored");
    return std::nullopt;
}

void AchievementRegistry::Save(size_t index) {
    store.SetString(keys::packages::AchievementState(infos[index].Key), states[index].ToText());
}

void AchievementRegistry::Notify(size_t index) {
    notifications.push_back({infos[index], states[index]});
}

void AchievementRegistry::Achieve(size_t index) {
    const AchievementInfo& info = infos[index];
    AchievementState& state = states[index];
    state.Achieved = true;
    if (info.Progression) {
        // Unlock can arrive with progress short of the goal, so both fields are brought up to it:
        // goal 50 with frequency 20 stores step 2.
        state.Progress = info.ProgressGoal;
        state.LastProgressUpdate = StepOf(info.ProgressGoal, info.NotificationFrequency);
    }
    Save(index);
    Notify(index);
}
