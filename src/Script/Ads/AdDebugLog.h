#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Ref.h"
#include "platform/runtime/Service.h"

class Component;
class Runtime;

// Every log line of the ad services, for whoever wants to show them (a debug panel). Shared by
// all AdService instances and kept for the life of the runtime. Listeners belong to a component
// and hear nothing once its object is destroyed, so a scene change leaves none dangling.
class AdDebugLog : public Service {
public:
    using Listener = std::function<void(const std::string& line)>;

    // The runtime's event; added on first use. Not to be called from inside another service's
    // hook (the runtime walks its services there).
    static AdDebugLog& Of(Runtime& runtime);

    void AddListener(Component& owner, Listener listener);
    // Calls every listener whose owner is still alive, in the order they were added.
    void Invoke(const std::string& line) const;

private:
    struct Entry {
        Ref<Component> owner;
        Listener listener;
    };
    std::vector<Entry> listeners;
};
