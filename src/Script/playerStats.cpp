#include "Script/playerStats.h"

#include <cmath>
#include <string>

#include "Script/NumberText.h"
#include "Script/PanelRefs.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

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
    SetLabel(TxtKill, std::to_string(saved.GetInt(keys::progress::TotalEnemiesKillsInAllMissions)));
    SetLabel(TxtHeadshot, std::to_string(saved.GetInt(keys::progress::TotalHeadShot)));
    SetLabel(TxtExp, GeneralNumber(saved.GetFloat(keys::progress::CurExp)));
    SetLabel(TxtCash, std::to_string(saved.GetInt(keys::currency::cash)));
    SetLabel(TxtTotalTime, MinutesAndSeconds(saved.GetFloat(keys::progress::TotalTimePlayed)));
}
