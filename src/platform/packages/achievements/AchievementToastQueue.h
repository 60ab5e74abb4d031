#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Template.h"

class AchievementEntryView;
class SceneObject;

// Shows the registry's notifications (unlocks and notified progress steps), one at a time:
// creates an entry from `entryTemplate` under `stackPanel`, fills it with Set and starts its
// death timer; when the entry reports back through CheckBackLog (or is gone), the next waiting
// notification follows. One queue per scene that shows notifications.
class AchievementToastQueue : public Component {
public:
    // The notification entry; its root object carries an AchievementEntryView.
    Template entryTemplate;
    // Where entries appear; the queue's own object when unset.
    Ref<SceneObject> stackPanel;
    // Show the notifications earned while no queue was running (in another scene, before this
    // one started) once this queue starts; unset, they are dropped and only later ones show.
    bool showBacklogOnStart = true;

    // The shown notification is finishing: show the next waiting one, if any. Entries call it
    // from the end of their lifetime, just before destroying themselves.
    void CheckBackLog();
    // The notification entry up now, or null.
    AchievementEntryView* shown() const { return showing.get(); }

    void Start() override;
    void Update() override;

private:
    void ShowNext();

    Ref<AchievementEntryView> showing;
};
