/*
 * Fills one achievement's widgets from its info and state, and pays out its coin reward. Set keeps
 * a copy of the info first, because the icon, progress and claim steps read it from there
 * afterwards. Whether the reward was paid is kept in the save store and looked up afresh each
 * time, so separate views of one achievement agree. A notification's life runs apart from this, as
 * a timed routine that ends by destroying the object.
 */
#include "achievements/UIAchievement.h"

#include "Script/NumberText.h"
#include "Script/PanelRefs.h"
#include "platform/animation/Animator.h"
#include "platform/packages/achievements/AchievementRegistry.h"
#include "platform/packages/achievements/AchievementToastQueue.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

// The short shrink the "ScaleDown" trigger plays before the notification goes.
constexpr float kScaleDownSeconds = 0.1f;

// Gives null for an empty reference instead of dereferencing it.
template <class T>
SceneObject* ObjectOf(const Ref<T>& component) {
    T* c = component.get();
    return c ? &c->gameObject() : nullptr;
}

}  // namespace

void UIAchievement::RegisterOperations(OperationRegistry& operations) {
    operations.Add("RewardCoins", &UIAchievement::RewardCoins);
}

void UIAchievement::Set(const AchievementInfo& info, const AchievementState& state) {
    Info = info;
    cashreward = info.RewardCoins;
    // A hidden achievement that is still locked stops here, before its title, description or
    // reward is written to the labels.
    if (info.Spoiler && !state.Achieved) {
        SetShown(SpoilerOverlay, true);
        SetLabel(SpoilerText, AchievementRegistry::Of(runtime()).SpoilerAchievementMessage);
        return;
    }
    SetLabel(Title, info.DisplayName);
    SetLabel(Description, info.Description);
    SetLabel(RewardText, "Reward: " + std::to_string(info.RewardCoins));
    ShowIcon(state.Achieved);
    if (!info.Progression) {
        if (Image* bar = ProgressBar.get()) bar->SetFillAmount(state.Achieved ? 1 : 0);
        SetLabel(Percent, state.Achieved ? "(Achieved)" : "(Locked)");
        return;
    }
    ShowProgress(state);
}

// With LockOverlay, a locked achievement shows its achieved icon underneath and the locked icon on
// top. Without it, the single icon switches between the two.
void UIAchievement::ShowIcon(bool achieved) {
    bool overlaid = Info.LockOverlay && !achieved;
    if (Image* overlay = OverlayIcon.get()) {
        overlay->gameObject().SetActive(overlaid);
        if (overlaid) overlay->sprite = Info.LockedIcon;
    }
    if (Image* icon = Icon.get())
        icon->sprite = overlaid || achieved ? Info.AchievedIcon : Info.LockedIcon;
}

void UIAchievement::ShowProgress(const AchievementState& state) {
    const std::string& suffix = Info.ProgressSuffix;
    std::string goal = GeneralNumber(Info.ProgressGoal);
    Image* bar = ProgressBar.get();
    if (!state.Achieved) {
        // Unless exact progress is wanted, the figure moves in notification steps: a frequency of
        // 25 and a last update of 2 show 50, whatever Progress holds. The bar uses the same
        // figure, so it agrees with the label.
        float progress = AchievementRegistry::Of(runtime()).ShowExactProgress
                             ? state.Progress
                             : Info.NotificationFrequency * float(state.LastProgressUpdate);
        SetLabel(Percent, GeneralNumber(progress) + suffix + " / " + goal + suffix);
        if (bar) bar->SetFillAmount(progress / Info.ProgressGoal);
        return;
    }
    SetLabel(Percent, goal + suffix + " / " + goal + suffix + " (Achieved)");
    if (bar) bar->SetFillAmount(1);
    bool claimed = Claimed();
    SetShown(ObjectOf(claimBtn), !claimed);
    SetShown(CollectedText, claimed);
}

void UIAchievement::RewardCoins() {
    if (Claimed()) return;
    SaveStore& saved = store();
    saved.SetInt(keys::currency::cash,
                 SaturatingAdd(saved.GetInt(keys::currency::cash), cashreward));
    SetShown(ObjectOf(claimBtn), false);
    SetShown(CollectedText, true);
    // Claimed looks for exactly this 1 under the same key, so from here on another press returns
    // before any cash is added.
    saved.SetInt(keys::progress::TaskCompleted(Info.Key), 1);
}

bool UIAchievement::Claimed() const {
    return store().GetInt(keys::progress::TaskCompleted(Info.Key)) == 1;
}

void UIAchievement::StartDeathTimer() {
    StartRoutine(Wait());
}

TimedRoutine UIAchievement::Wait() {
    co_await WaitForSeconds{AchievementRegistry::Of(runtime()).DisplayTime};
    if (Animator* animator = gameObject().GetComponent<Animator>())
        animator->SetTrigger("ScaleDown");
    co_await WaitForSeconds{kScaleDownSeconds};
    // The queue is told before the object is destroyed, while this component and its reference to
    // the queue still exist.
    if (AchievementToastQueue* queue = AS.get()) queue->CheckBackLog();
    runtime().Destroy(gameObject());
}
