/*
 * Fills the window by discarding its old entries and creating new ones from the registry, so a
 * line is given the state as of the last Refresh and nothing here updates it in between.
 */
#include "platform/packages/achievements/AchievementListWindow.h"

#include "platform/packages/achievements/AchievementEntryView.h"
#include "platform/packages/achievements/AchievementRegistry.h"
#include "platform/runtime/Runtime.h"

void AchievementListWindow::Refresh() {
    for (const auto& view : views) {
        // A line's view may already be gone, so its reference is tested before use.
        if (view) runtime().Destroy(view->gameObject());
    }
    views.clear();

    const AchievementRegistry& registry = AchievementRegistry::Of(runtime());
    SceneObject* parent = content ? content.get() : &gameObject();
    for (const AchievementInfo& info : registry.achievements()) {
        SceneObject& line = runtime().Instantiate(entryTemplate, &parent->transform());
        AchievementEntryView* view = line.GetComponent<AchievementEntryView>();
        if (!view) {
            log().Line("achievements: list template \"" + entryTemplate.name + "\" of \"" +
                       gameObject().name + "\" has no AchievementEntryView; the list stays empty");
            // The first line without a view ends the loop, since the others would come from the
            // same template. It is not in views yet, so it has to be destroyed here.
            runtime().Destroy(line);
            return;
        }
        view->Set(info, registry.State(info.Key));
        views.emplace_back(view);
    }
}

std::vector<AchievementEntryView*> AchievementListWindow::lines() const {
    std::vector<AchievementEntryView*> alive;
    for (const auto& view : views) {
        if (view) alive.push_back(view.get());
    }
    return alive;
}
