#pragma once

#include "platform/packages/achievements/AchievementEntryView.h"
#include "platform/packages/achievements/AchievementInfo.h"
#include "platform/packages/achievements/AchievementState.h"
#include "platform/runtime/Ref.h"

class Button;
class Image;
class OperationRegistry;
class SceneObject;
class Text;

// One achievement as the player sees it: a line of the achievements list or an unlock
// notification. Beside the title, description, icon and progress it shows the coin reward and,
// once the achievement is achieved, a claim button that pays the reward into "cash" exactly
// once; the claim is remembered under "TaskCompleted" + the achievement's key.
class UIAchievement : public AchievementEntryView {
public:
    Ref<Text> Title;
    Ref<Text> Description;
    Ref<Text> Percent;
    Ref<Image> Icon;
    // Drawn over the icon while a LockOverlay achievement is locked.
    Ref<Image> OverlayIcon;
    // Fill 0–1.
    Ref<Image> ProgressBar;
    // The cover of a hidden achievement.
    Ref<SceneObject> SpoilerOverlay;
    Ref<Text> SpoilerText;
    Ref<Button> claimBtn;
    // Shown once the reward is claimed.
    Ref<SceneObject> CollectedText;
    Ref<Text> RewardText;
    // The achievement shown, as it was given to Set.
    AchievementInfo Info;
    int cashreward = 0;

    // "UIAchievement.RewardCoins".
    static void RegisterOperations(OperationRegistry& operations);

    void Set(const AchievementInfo& info, const AchievementState& state) override;
    // The claim button's action. Pays nothing for a reward already claimed, so a second press
    // (or a stale line of the list) can never pay twice.
    void RewardCoins();
    // A notification stays up the registry's DisplayTime, shrinks away, then lets the queue
    // show the next one.
    void StartDeathTimer() override;

private:
    void ShowIcon(bool achieved);
    void ShowProgress(const AchievementState& state);
    bool Claimed() const;

    TimedRoutine Wait();
};
