/*
 * Holds the wheel's rules that need no scene: the prize behind a code, the angle between slots and
 * the countdown text.
 */
#include "Script/WheelPrize.h"

#include "Script/NumberText.h"
#include "platform/app/TimeSpan.h"
#include "state/SaveKeys.h"

WheelPrize PrizeOfCode(int code) {
    using Picture = WheelPrize::Picture;
    namespace currency = keys::currency;
    switch (code) {
        case 1:
        case 4:
            return {Picture::gold, currency::gold, 5};
        case 2:
        case 7:
            return {Picture::gernade, currency::gernade, 1};
        case 3:
        case 5:
            return {Picture::energy, currency::energy, 5};
        case 8:
            return {Picture::health, currency::health, 1};
        default:
            return {};
    }
}

// slotCount must not be 0, since this is an integer division; the wheel calls it only after
// checking that it has slots.
float AnglePerItem(int slotCount) {
    return float(360 / slotCount);
}

std::string FreeSpinCountdown(const TimeSpan& elapsed) {
    // Less than nothing is nothing, so every field stays in range.
    TimeSpan since = elapsed.totalSeconds < 0 ? TimeSpan{} : elapsed;
    // Each field counts down from its highest value, so 1 h 10 min 20 s after the spin the label
    // reads "10:49:39".
    return TwoDigits(float(11 - since.hours())) + ":" + TwoDigits(float(59 - since.minutes())) +
           ":" + TwoDigits(float(59 - since.seconds()));
}
