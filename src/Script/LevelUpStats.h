#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class ExperienceRecord;
class Image;
class OperationRegistry;
class Runtime;
class Text;

// The player's experience and level. The values themselves are shared by the whole game (see
// ExperienceRecord) and kept in the store; the operations that change them need no panel. A
// LevelUpStats on a scene object is the panel that shows them: the level, the experience as
// "earned/needed" and the experience bar.
//
// Levels follow a quadratic curve: the total experience needed to leave level L is
// 30 × L × (L + 1), so level 1 needs 60, level 2 needs 180, level 10 needs 3300.
class LevelUpStats : public Component {
public:
    // Shows "Level " and the level.
    Ref<Text> lvlText;
    // Shows experience "/" needed experience.
    Ref<Text> ExpText;
    // The experience bar, a filled image.
    Ref<Image> expBarImage;

    // "LevelUpStats.increaseExperince" (float).
    static void RegisterOperations(OperationRegistry& operations);

    // Total experience needed to leave `currentLevel`: 0 for level 0, else
    // 30 × (currentLevel + currentLevel²).
    static int ExpNeedToLvlUp(int currentLevel);

    // Adds an award (experience points, 0 or more) and gains at most one level, however large
    // the award. Writes "CurExp", "ReqExp" (the threshold of the level the award was made at,
    // written before the level-up test), "expLevel" on a level-up, and "expBarFillAmount", the
    // bar's fraction of the current level, which is not clamped and may exceed 1.
    static void SetExperience(Runtime& runtime, float exp);
    // One level up; writes "expLevel".
    static void LevelUp(Runtime& runtime);
    // The shared values, to read or change (changes are not written to the store).
    static ExperienceRecord& Values(Runtime& runtime);

    // The same as SetExperience with this panel's runtime; for controls.
    void increaseExperince(float expValue);

    // Reloads the shared values from the store and shows them.
    void Start() override;
    // Shows the stored bar fraction (emptying a full bar), the stored level (at least 1) and
    // the experience against the current level's threshold.
    void Update() override;

private:
    void ShowExperience(const ExperienceRecord& values);
};
