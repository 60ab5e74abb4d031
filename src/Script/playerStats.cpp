/*
 * Copies five stored totals into text labels in one pass. Nothing is cached, so running Stats
 * again through its registered operation shows the store's present values.
 */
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

// Rounded to the second first, then split, so 59.6 s reads "01:00", never "00:60".
std::string MinutesAndSeconds(float seconds) {
    float whole = std::round(seconds);
    // 125.4 s rounds to 125, which gives 2 whole minutes and 125 - 120 = 5 seconds, so "02:05".
    // Both parts come from the same rounded number and cannot disagree.
    float minutes = std::floor(whole / 60);
    return TwoDigits(minutes) + ":" + TwoDigits(whole - minutes * 60);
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
