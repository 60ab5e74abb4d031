/*
 * Turns saved statistics into quest percentages, draws them as sorted rows and pays out rewards.
 * Start stores a percentage for the unclaimed quests, and resetQuest later reads those back,
 * builds `items`, sorts them and has LogItems fill the rows. Claim finds its quest through the
 * number LogItems left in the row, checks the store, pays and calls resetQuest again. Percentages
 * are worked out only in Start, so a redraw shows the values stored at that time. Start must also
 * run first because it builds the task texts.
 */
#include "quests/Quest.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Script/NumberText.h"
#include "Script/PanelRefs.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "quests/QuestCatalogue.h"
#include "state/PlayerPref.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

namespace progress = keys::progress;

// Negative so that a claimed quest sorts below those at 0 or more and takes the last branch in
// LogItems. It is only put in `items`, not saved.
constexpr int kClaimedPercentage = -10;

// Quest indices start at 0 and row names at 1: index 0 is "quest1 (1)".
std::string RowName(int index) {
    return "quest1 (" + std::to_string(index + 1) + ")";
}

SceneObject* ChildNamed(const SceneObject& parent, std::string_view name) {
    Transform* child = parent.transform().Find(name);
    return child ? &child->gameObject() : nullptr;
}

// A row is scene data: a missing part is the scene's fault and simply is not drawn.
void SetShown(const SceneObject& row, std::string_view part, bool shown) {
    if (SceneObject* o = ChildNamed(row, part)) o->SetActive(shown);
}

// Gives null both when the child is missing and when it lacks the component, so callers test one
// pointer.
template <class T>
T* PartOf(const SceneObject& row, std::string_view part) {
    SceneObject* o = ChildNamed(row, part);
    return o ? o->GetComponent<T>() : nullptr;
}

void SetText(const SceneObject& row, std::string_view part, std::string text) {
    if (Text* label = PartOf<Text>(row, part)) label->text = std::move(text);
}

// Sets the slider without notifying, so that drawing a row does not count as a change made by the
// player.
void SetValue(const SceneObject* holder, std::string_view part, float value) {
    if (!holder) return;
    if (Slider* slider = PartOf<Slider>(*holder, part)) slider->SetValueWithoutNotify(value);
}

}  // namespace

void Quest::RegisterOperations(OperationRegistry& operations) {
    operations.Add("resetQuest", &Quest::resetQuest);
    operations.Add("LogItems", &Quest::LogItems);
    operations.Add("Claim", &Quest::Claim);
}

void Quest::Start() {
    QuestTask.assign(kQuestCount, {});
    for (int i = 0; i < kQuestCount; ++i) QuestTask[size_t(i)] = QuestTaskText(i, TargetOf(i));
    for (size_t label = 0; label < 2 && label < TxtTarget.size(); ++label) {
        // Label 0 shows quest 0 and label 1 shows quest 2.
        SetLabel(TxtTarget[label], QuestTask[label * 2]);
    }
    UpdatePercentages();

    PlayerPref::TotalQuest = 0;
    totalquest = int(WalkRows().size());
    // Runs after UpdatePercentages, as it reads the values stored there. Only quests that have a
    // row are counted. The claimed flag is tested too, because Claim leaves the stored percentage
    // at 100 or more.
    for (int i = 0; i < totalquest; ++i) {
        if (store().GetInt(progress::TaskCompleted(i)) == 0 &&
            store().GetInt(progress::Temp_percentage(i)) >= 100) {
            ++PlayerPref::TotalQuest;
        }
    }
    ShowTotalQuest();
}

void Quest::UpdatePercentages() {
    SaveStore& saved = store();
    // Every input is read once, before any percentage is written.
    std::map<std::string_view, int> counts;
    float secondsPlayed = saved.GetFloat(progress::TotalTimePlayed);
    for (int i = 0; i < kQuestCount; ++i) {
        QuestKind kind = QuestKindOf(i);
        // Quests that share a statistic share one entry, so each key is read from the store once.
        if (kind.input == QuestKind::Input::Count && !counts.contains(kind.countKey)) {
            counts[kind.countKey] = saved.GetInt(kind.countKey);
        }
    }

    for (int i = 0; i < kQuestCount; ++i) {
        // A claimed quest keeps its last stored percentage.
        if (saved.GetInt(progress::TaskCompleted(i)) != 0) continue;
        QuestKind kind = QuestKindOf(i);
        switch (kind.input) {
            case QuestKind::Input::Count:
                saved.SetInt(progress::Temp_percentage(i),
                             CountPercentage(counts[kind.countKey], TargetOf(i)));
                break;
            case QuestKind::Input::PlayTime:
                saved.SetInt(progress::Temp_percentage(i),
                             PlayTimePercentage(secondsPlayed, TargetOf(i)));
                break;
            case QuestKind::Input::Mission: {
                int total = saved.GetInt(progress::TotalEnemyInMission(kind.mission));
                // No enemy total yet: the mission has never been won, keep what was stored.
                if (total == 0) break;
                int killed = saved.GetInt(progress::TotalEnemiesKillInMission(kind.mission));
                saved.SetInt(progress::Temp_percentage(i), MissionPercentage(killed, total));
                break;
            }
        }
    }
}

// Rebuilds both lists from the scene and the store. `quest` stays in walk order while `items` is
// sorted, so afterwards position p in the two lists pairs a row with whatever quest belongs there,
// and only the item's `No` tells which quest it is.
void Quest::resetQuest() {
    items.clear();
    quest.clear();
    totalquest = 0;
    for (SceneObject* row : WalkRows()) {
        int i = totalquest++;
        quest.emplace_back(row);
        bool claimed = store().GetInt(progress::TaskCompleted(i)) != 0;
        int percentage =
            claimed ? kClaimedPercentage : store().GetInt(progress::Temp_percentage(i));
        items.push_back(
            {i, percentage, MedalOf(i), size_t(i) < QuestTask.size() ? QuestTask[size_t(i)] : ""});
    }
    // Highest percentage first, and a stable sort keeps equal ones in quest order. Quests 0 to 3
    // at 40, 100, claimed and 100 come out as 1, 3, 0, 2.
    std::stable_sort(items.begin(), items.end(), [](const QuestItem& a, const QuestItem& b) {
        return a.Percentage > b.Percentage;
    });
    LogItems("");
    ShowTotalQuest();
}

void Quest::LogItems(std::string /*title*/) {
    for (size_t p = 0; p < items.size() && p < quest.size(); ++p) {
        SceneObject* row = quest[p].get();
        if (!row) continue;
        const QuestItem& item = items[p];
        // Every part is put back to a known state first, because after a sort the row may hold a
        // different quest than it did at the last draw.
        SetShown(*row, "slider_percentage", true);
        SetShown(*row, "Txt_percent", true);
        SetShown(*row, "Text_medal", true);
        SetShown(*row, "Completed", false);
        SetShown(*row, "GOOD", false);
        SetShown(*row, "Claim", false);

        // A claimed quest gets "-10%" here, but the last branch below hides the label.
        SetText(*row, "Txt_percent", std::to_string(item.Percentage) + "%");
        SetText(*row, "Text_medal", "+" + std::to_string(item.medal));
        SceneObject* claim = ChildNamed(*row, "Claim");
        // This is the quest index, not the row position; Claim reads it back to know what to pay.
        SetValue(claim, "No", float(item.No));
        SetValue(claim, "Price", float(item.medal));
        if (Slider* bar = PartOf<Slider>(*row, "slider_percentage"))
            bar->SetValueWithoutNotify(float(item.Percentage));
        SetText(*row, "Task", item.Task);

        // Three cases: 100 or more can be claimed, 0 to 99 shows the progress bar, and below 0 is
        // already claimed.
        if (item.Percentage >= 100) {
            SetShown(*row, "slider_percentage", false);
            SetShown(*row, "Txt_percent", false);
            SetShown(*row, "Claim", true);
        } else if (item.Percentage >= 0) {
            SetShown(*row, "Completed", false);
            SetShown(*row, "slider_percentage", true);
            SetShown(*row, "Txt_percent", true);
        } else {
            SetShown(*row, "slider_percentage", false);
            SetShown(*row, "Txt_percent", false);
            SetShown(*row, "Completed", true);
            SetShown(*row, "GOOD", true);
            SetShown(*row, "Text_medal", false);
        }
    }
}

void Quest::Claim(SceneObject* claimControl) {
    Slider* holder = claimControl ? PartOf<Slider>(*claimControl, "No") : nullptr;
    if (!holder) {
        log().Line("Quest: the claim control has no \"No\" holder; nothing claimed");
        return;
    }
    // The index went through a float slider, so it is rounded: 41.9999 gives 42, where a plain
    // cast would give 41.
    int i = int(std::lround(holder->value()));
    if (i < 0 || i >= kQuestCount) return;
    SaveStore& saved = store();
    // The decision rests on the store and not on what the row shows, so a row drawn earlier cannot
    // pay again.
    if (saved.GetInt(progress::TaskCompleted(i)) != 0 ||
        saved.GetInt(progress::Temp_percentage(i)) < 100)
        return;

    saved.SetInt(keys::currency::gold,
                 SaturatingAdd(saved.GetInt(keys::currency::gold), MedalOf(i)));
    // Must be set before resetQuest, which reads it to move the quest among the claimed ones.
    saved.SetInt(progress::TaskCompleted(i), 1);
    // It was counted as ready to claim; the count shown must drop with it.
    PlayerPref::TotalQuest = std::max(0, PlayerPref::TotalQuest - 1);
    resetQuest();
}

// A negative index turns into a huge size_t and fails the same test as one past the end; both give
// 0.
int Quest::TargetOf(int index) const {
    return size_t(index) < Target.size() ? Target[size_t(index)] : 0;
}

int Quest::MedalOf(int index) const {
    return size_t(index) < medal.size() ? medal[size_t(index)] : 0;
}

// Makes one pass and takes a child only when it has the next expected name, so a row's position in
// the result is its quest index. If "quest1 (3)" is missing, the result ends after two rows, even
// when "quest1 (4)" exists. The same happens when a row stands before its predecessor among the
// children.
std::vector<SceneObject*> Quest::WalkRows() {
    std::vector<SceneObject*> rows;
    for (Transform* child : transform().children()) {
        SceneObject& o = child->gameObject();
        if (o.name == RowName(int(rows.size()))) rows.push_back(&o);
    }
    return rows;
}

void Quest::ShowTotalQuest() {
    SetLabel(TextTotalQuest, TwoDigits(float(PlayerPref::TotalQuest)));
}
