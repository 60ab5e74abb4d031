#include "Script/playerStats.h"

#include <cmath>
#include <string>

#include "Script/NumberText.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

void Show(const Ref<Text>& label, std::string text) {
    if (Text* shown = label.get()) shown->text = std::move(text);
}

// Each part is rounded on its own after the remainder is taken, so 59.6 s reads "00:60".
std::string MinutesAndSeconds(float seconds) {
    float minutes = std::floor(seconds / 60);
    float rest = std::fmod(seconds, 60.0f);
    return TwoDigits(minutes) + ":" + TwoDigits(rest);
}

}  // namespace

void playerStats::RegisterOperations(OperationRegistry& operations) {
    operations.Add("Stats", &playerStats::Stats);
}

void playerStats::Stats() {
    const SaveStore& saved = store();
    Show(TxtKill, std::to_string(saved.GetInt(keys::progress::TotalEnemiesKillsInAllMissions)));
    Show(TxtHeadshot, std::to_string(saved.GetInt(keys::progress::TotalHeadShot)));
    Show(TxtExp, GeneralNumber(saved.GetFloat(keys::progress::CurExp)));
    Show(TxtCash, std::to_string(saved.GetInt(keys::currency::cash)));
    Show(TxtTotalTime, MinutesAndSeconds(saved.GetFloat(keys::progress::TotalTimePlayed)));
}
