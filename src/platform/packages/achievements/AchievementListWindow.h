#pragma once

#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Template.h"

class AchievementEntryView;
class SceneObject;

// The achievements list: one line per defined achievement, in definition order, created from
// `entryTemplate` under `content` and filled with Set each time the window is shown.
class AchievementListWindow : public Component {
public:
    // One line; its root object carries an AchievementEntryView.
    Template entryTemplate;
    // The scrolling content the lines go under; the window's own object when unset.
    Ref<SceneObject> content;

    // Replaces the lines with fresh ones from the registry's current states (the old lines go
    // at the end of the frame).
    void Refresh();
    // The lines of the last Refresh, in order.
    std::vector<AchievementEntryView*> lines() const;

    void OnEnable() override { Refresh(); }

private:
    std::vector<Ref<AchievementEntryView>> views;
};
