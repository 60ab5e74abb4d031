#include "Script/LevelUpStats.h"

#include <algorithm>

#include "Script/ExperienceRecord.h"
#include "Script/NumberText.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

void LevelUpStats::RegisterOperations(OperationRegistry& operations) {
    operations.Add("increaseExperince", &LevelUpStats::increaseExperince);
}

int LevelUpStats::ExpNeedToLvlUp(int currentLevel) {
    if (currentLevel == 0) return 0;
    // In doubles, exact for every level that fits an int's result; a stored level beyond that
    // saturates instead of overflowing.
    const double level = currentLevel;
    return ClampToInt(30 * (level + level * level));
}

void LevelUpStats::SetExperience(Runtime& runtime, float exp) {
    ExperienceRecord& values = Values(runtime);
    SaveStore& store = runtime.store();

    values.experience += exp;
    store.SetFloat(keys::progress::CurExp, values.experience);

    // Written before the test on purpose: after a level-up the store keeps the threshold just
    // crossed, and a panel started later shows that until the next award.
    values.expNeeded = float(ExpNeedToLvlUp(values.level));
    store.SetFloat(keys::progress::ReqExp, values.expNeeded);

    if (values.experience >= values.expNeeded) {
        LevelUp(runtime);
        values.expNeeded = float(ExpNeedToLvlUp(values.level));
    }

    const double level = values.level;
    float base = float(30 * level * (level - 1));
    store.SetFloat(keys::progress::expBarFillAmount,
                   (values.experience - base) / (values.expNeeded - base));
}

void LevelUpStats::LevelUp(Runtime& runtime) {
    ExperienceRecord& values = Values(runtime);
    values.level = SaturatingAdd(values.level, 1);
    runtime.store().SetInt(keys::progress::expLevel, values.level);
}

ExperienceRecord& LevelUpStats::Values(Runtime& runtime) {
    return ExperienceRecord::Of(runtime);
}

void LevelUpStats::increaseExperince(float expValue) {
    SetExperience(runtime(), expValue);
}

void LevelUpStats::Start() {
    ExperienceRecord& values = Values(runtime());
    values.Load(store());
    ShowExperience(values);
}

void LevelUpStats::Update() {
    if (Image* bar = expBarImage.get()) {
        bar->SetFillAmount(store().GetFloat(keys::progress::expBarFillAmount));
        // A bar that filled up starts the new level empty.
        if (bar->fillAmount() == 1.0f) {
            store().SetFloat(keys::progress::expBarFillAmount, 0);
            bar->SetFillAmount(0);
        }
    }

    ExperienceRecord& values = Values(runtime());
    values.level = store().GetInt(keys::progress::expLevel);
    ShowExperience(values);
}

// The threshold shown is always the current level's, worked out afresh: the stored "ReqExp" is
// the one last crossed after a level-up. A save that has earned nothing yet is at level 1.
void LevelUpStats::ShowExperience(const ExperienceRecord& values) {
    int level = std::max(values.level, 1);
    if (Text* text = lvlText.get()) text->text = "Level " + std::to_string(level);
    if (Text* text = ExpText.get()) {
        text->text =
            GeneralNumber(values.experience) + "/" + GeneralNumber(float(ExpNeedToLvlUp(level)));
    }
}
