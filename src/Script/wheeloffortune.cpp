/*
 * Runs the prize wheel from button press to payout. CoinsSpin and VideoAdSpin check their own
 * conditions, take the gold or the free spin, and hand over to StartSpin, which draws the slot
 * before the wheel moves. SpinWheel then only animates towards that slot, and EndSpin opens the
 * dialog and sets prizeWaiting, which Collect needs in order to pay. Closing the panel stops the
 * routines, so OnDisable and OnEnable finish or restart what they had left to do.
 */
#include "Script/wheeloffortune.h"

#include <cmath>
#include <string>

#include "Script/MenuSound.h"
#include "Script/PanelRefs.h"
#include "Script/WheelPrize.h"
#include "platform/app/AppServices.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/OperationRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "state/SaveStore.h"

namespace {

namespace menu = keys::menu;
namespace currency = keys::currency;

constexpr int kPaidSpinPrice = 10;
constexpr float kSpinSeconds = 2;
constexpr float kPaidSpinLockSeconds = 5;
constexpr float kCollectSeconds = 1;
constexpr double kFreeSpinHours = 12;

// 0 ≤ angle < 360.
float WrappedDegrees(float angle) {
    // fmod keeps the sign of its input, so -30 stays -30 and needs the extra turn to become 330,
    // while 750 gives 30 directly.
    float wrapped = std::fmod(angle, 360.0f);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

}  // namespace

void wheeloffortune::RegisterOperations(OperationRegistry& operations) {
    operations.Add("CoinsSpin", &wheeloffortune::CoinsSpin);
    operations.Add("VideoAdSpin", &wheeloffortune::VideoAdSpin);
    operations.Add("Collect", &wheeloffortune::Collect);
}

void wheeloffortune::Start() {
    camera = runtime().FindWithTag(Tags::MainCamera);
    spinning = false;
    // AnglePerItem divides by the slot count, so an empty prize list must not reach it.
    if (HasSlots()) anglePerItem = AnglePerItem(int(prize.size()));
    if (animationCurves.empty()) {
        log().Line("wheeloffortune \"" + gameObject().name +
                   "\": no animationCurves; spins turn evenly");
    }
    // The value -1 marks that the first free spin has been given. Anything else grants it and sets
    // the mark, so later starts leave the cooldown alone.
    if (store().GetInt(menu::daily) != -1) {
        store().SetInt(menu::spin, 1);
        store().SetInt(menu::daily, -1);
    }
}

void wheeloffortune::Update() {
    const SaveStore& saved = store();
    SetLabel(cashText, std::to_string(saved.GetInt(currency::cash)));
    SetLabel(goldText, std::to_string(saved.GetInt(currency::gold)));
    SetLabel(energyText, std::to_string(saved.GetInt(currency::energy)));
    SetLabel(VideoAdTime, FreeSpinClock());
}

std::string wheeloffortune::FreeSpinClock() {
    const std::string available = "00:00:00";
    if (store().GetInt(menu::spin) != 0) return available;

    AppServices& app = *runtime().GetService<AppServices>();
    std::string lastSpin = store().GetString(menu::spinTime);
    DateTimeParse last = app.ParseLocalDateTime(lastSpin);
    if (!last.ok()) {
        // A changed device culture must not lock the wheel for good: give the spin back.
        log().Line("wheeloffortune: \"spinTime\" \"" + lastSpin + "\" does not read as a date (" +
                   last.status.message() + "); the free spin is available again");
        store().SetInt(menu::spin, 1);
        return available;
    }
    TimeSpan elapsed = AppServices::Elapsed(last.moment, app.Now());
    if (elapsed.totalSeconds < 0) {
        // A spin "in the future": the clock was set back since. It counts as made now, so the
        // wait is never longer than one full countdown.
        store().SetString(menu::spinTime, app.FormatLocalDateTime(app.Now()));
        // The stored time has just become now, so the elapsed span is cleared to match and the
        // label starts again at "11:59:59".
        elapsed = {};
    }
    if (elapsed.totalHours() >= kFreeSpinHours) {
        store().SetInt(menu::spin, 1);
        return available;
    }
    return FreeSpinCountdown(elapsed);
}

void wheeloffortune::CoinsSpin() {
    if (coinSpin != 0 || spinning) return;
    PlayOnCamera(camera.get(), clickSound);
    if (store().GetInt(currency::gold) < kPaidSpinPrice) {
        SetShown(BuyGold, true);
        return;
    }
    // Checked before any gold is taken, so a wheel without slots costs nothing.
    if (!HasSlots()) return;
    coinSpin = 1;
    store().SetInt(currency::gold, SaturatingAdd(store().GetInt(currency::gold), -kPaidSpinPrice));
    HidePrizePictures();
    StartSpin();
    StartRoutine(WaitSpinner());
}

void wheeloffortune::VideoAdSpin() {
    PlayOnCamera(camera.get(), clickSound);
    HidePrizePictures();
    if (store().GetInt(menu::spin) != 1 || spinning || !HasSlots()) return;
    AppServices& app = *runtime().GetService<AppServices>();
    // The twelve hours run from the press, not from the moment the wheel stops, and closing the
    // panel during the spin does not change them.
    store().SetString(menu::spinTime, app.FormatLocalDateTime(app.Now()));
    store().SetInt(menu::spin, 0);
    StartSpin();
}

void wheeloffortune::StartSpin() {
    // Range leaves out its upper bound for whole numbers, as the index draw below relies on, so
    // this gives 1: one extra turn and a 2 second spin.
    randomTime = random().Range(1, 2);
    itemNumber = random().Range(0, int(prize.size()));
    // With 8 slots anglePerItem is 45, so slot 3 and one extra turn give a target of 3 × 45 + 360
    // = 495 degrees, which looks the same as 135.
    StartRoutine(SpinWheel(kSpinSeconds * float(randomTime),
                           anglePerItem * float(itemNumber) + 360.0f * float(randomTime)));
}

void wheeloffortune::Collect() {
    if (!prizeWaiting) return;
    prizeWaiting = false;
    // itemNumber still holds the slot drawn by StartSpin; the prize is looked up again here
    // instead of being kept from the moment the wheel stopped.
    WheelPrize won = PrizeOfCode(prize[size_t(itemNumber)]);
    if (!won.key.empty())
        store().SetInt(won.key, SaturatingAdd(store().GetInt(won.key), won.amount));
    SetShown(particles, true);
    StartRoutine(ParticlesWait());
}

bool wheeloffortune::HasSlots() {
    if (!prize.empty()) return true;
    log().Line("wheeloffortune \"" + gameObject().name +
               "\": no prize slots; the wheel cannot spin");
    return false;
}

void wheeloffortune::HidePrizePictures() {
    for (const Ref<SceneObject>* picture : {&energy, &gold, &cash, &gernade, &health}) {
        SetShown(*picture, false);
    }
}

void wheeloffortune::ShowPrizePicture(int code) {
    using Picture = WheelPrize::Picture;
    switch (PrizeOfCode(code).picture) {
        case Picture::gold:
            SetShown(gold, true);
            break;
        case Picture::cash:
            SetShown(cash, true);
            break;
        case Picture::energy:
            SetShown(energy, true);
            break;
        case Picture::gernade:
            SetShown(gernade, true);
            break;
        case Picture::health:
            SetShown(health, true);
            break;
        case Picture::None:
            break;
    }
}

void wheeloffortune::OnEnable() {
    // A lock still set here lost its routine when the panel closed. Without a new one coinSpin
    // would stay 1 and CoinsSpin would refuse every press.
    if (coinSpin != 0) StartRoutine(WaitSpinner());
}

void wheeloffortune::OnDisable() {
    // The panel closed mid-spin stops the spin's routines: settle it, so the wheel is not left
    // turning for good and the prize already drawn (and maybe paid for) waits in its dialog.
    if (spinning) {
        transform().SetLocalEulerAngles({0, 0, spinTarget});
        EndSpin();
    }
    // With no prize waiting, the dialog may still be up because ParticlesWait was cut short, so
    // its hiding is done here. A waiting prize keeps its dialog for the next opening.
    if (!prizeWaiting) {
        SetShown(particles, false);
        SetShown(CollectPanel, false);
    }
}

void wheeloffortune::EndSpin() {
    spinning = false;
    prizeWaiting = true;
    SetShown(CollectPanel, true);
    ShowPrizePicture(prize[size_t(itemNumber)]);
}

TimedRoutine wheeloffortune::SpinWheel(float time, float maxAngle) {
    spinning = true;
    spinTarget = maxAngle;
    float timer = 0;
    float start = WrappedDegrees(transform().localEulerAngles().z);
    // The start lies below 360 and the target is at least 360, so the difference is positive and
    // the wheel ends on its slot wherever it began: from 90 to 495 it turns 405 degrees.
    float delta = maxAngle - start;
    // A copy: the curves may be replaced while the spin waits between frames.
    const AnimationCurve curve =
        animationCurves.empty()
            ? AnimationCurve::Linear(0, 0, 1, 1)
            : animationCurves[size_t(random().Range(0, int(animationCurves.size())))];
    while (timer < time) {
        transform().SetLocalEulerAngles({0, 0, start + delta * curve.Evaluate(timer / time)});
        timer += Component::time().deltaTime;
        co_await NextFrame{};
    }
    // The loop ends once timer reaches time, so its last drawn angle usually falls short of the
    // end. This puts the wheel exactly on the slot.
    transform().SetLocalEulerAngles({0, 0, start + delta});
    EndSpin();
}

TimedRoutine wheeloffortune::WaitSpinner() {
    // Longer than the 2 second spin, so after a paid spin has stopped the next one still has to
    // wait about 3 seconds.
    co_await WaitForSeconds{kPaidSpinLockSeconds};
    coinSpin = 0;
}

TimedRoutine wheeloffortune::ParticlesWait() {
    co_await WaitForSeconds{kCollectSeconds};
    SetShown(particles, false);
    SetShown(CollectPanel, false);
}
