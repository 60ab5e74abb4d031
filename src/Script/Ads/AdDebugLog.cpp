/*
 * Keeps callbacks tied to components and passes each log line to those whose owner still exists.
 */
#include "Script/Ads/AdDebugLog.h"

#include "platform/runtime/Runtime.h"

AdDebugLog& AdDebugLog::Of(Runtime& runtime) {
    if (AdDebugLog* event = runtime.GetService<AdDebugLog>()) return *event;
    return runtime.AddService<AdDebugLog>();
}

void AdDebugLog::AddListener(Component& owner, Listener listener) {
    // Dead entries are pruned only here; Invoke is const and just skips them.
    std::erase_if(listeners, [](const Entry& entry) { return !entry.owner; });
    listeners.push_back({Ref<Component>(owner), std::move(listener)});
}

void AdDebugLog::Invoke(const std::string& line) const {
    // A copy: a listener may add another while we call them.
    std::vector<Entry> calling = listeners;
    for (const Entry& entry : calling) {
        // Tested right before each call, since an earlier listener may have destroyed this owner.
        if (entry.owner) entry.listener(line);
    }
}
