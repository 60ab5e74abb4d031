/*
 * Tests the prize wheel: what a slot pays, how a spin turns and stops, and how paid and free spins
 * are limited. A spin picks a slot, turns the disc for about two seconds and then opens the
 * collect panel; Collect adds the prize to the save store. Paid spins cost gold and set a
 * five-second lock, while free spins depend on a flag and a timestamp in the store, compared with
 * the application clock. The Wheel fixture joins store, clock and component, and the tests move
 * time by stepping frames or jumping the clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "Script/WheelPrize.h"
#include "Script/wheeloffortune.h"
#include "platform/app/AppServices.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "support/TestRuntime.h"

namespace {

namespace currency = keys::currency;
namespace menu = keys::menu;

// A wheel with every reference the component names, over a clock that reads a fixed moment and
// moves only with the frames (and when a test jumps it).
struct Wheel {
    TestRuntime rt;
    AppServices* app;
    wheeloffortune* wheel;
    SceneObject* panel;
    Text* countdown;

    // The seed goes to the runtime and varies which slot a spin picks; the default keeps a test
    // repeatable.
    explicit Wheel(std::vector<int> prizes, uint32_t seed = 1) : rt(seed) {
        AppSettings settings;
        settings.headless = true;
        settings.locale = "C";
        // A fixed start on a whole second makes the countdown texts predictable to the second.
        settings.clockStart = std::chrono::system_clock::from_time_t(1700000000);
        app = &rt->AddService<AppServices>(*rt, settings);

        panel = &rt->CreateObject("WheelPanel");
        auto child = [&](const char* name, bool shown) {
            SceneObject& o = rt->CreateObject(name, &panel->transform());
            o.SetActive(shown);
            return &o;
        };
        auto label = [&](const char* name) { return &child(name, true)->AddComponent<Text>(); };
        SceneObject* disc = child("Wheel", true);
        wheel = &disc->AddComponent<wheeloffortune>();
        wheel->prize = std::move(prizes);
        wheel->animationCurves = {AnimationCurve::EaseInOut(0, 0, 1, 1)};
        // Pictures and panels start hidden, so Shown() returning true means the wheel itself has
        // opened them.
        wheel->gold = child("gold", false);
        wheel->cash = child("cash", false);
        wheel->energy = child("energy", false);
        wheel->gernade = child("gernade", false);
        wheel->health = child("health", false);
        wheel->CollectPanel = child("CollectPanel", false);
        wheel->BuyGold = child("BuyGold", false);
        wheel->particles = child("particles", false);
        wheel->cashText = label("cashText");
        wheel->goldText = label("goldText");
        wheel->energyText = label("energyText");
        wheel->VideoAdTime = countdown = label("VideoAdTime");
        // Starts the wheel, which grants the first free spin on a new store. Tests thus begin with
        // one free spin available and can call VideoAdSpin without any gold.
        rt.Frames(1);
    }

    SaveStore& store() { return *rt.store; }
    float Angle() const {
        // fmod keeps the sign of its input, so a negative angle is lifted by a full turn: -10
        // becomes 350.
        float z = std::fmod(wheel->transform().localEulerAngles().z, 360.0f);
        return z < 0 ? z + 360 : z;
    }
    // Sixty frames make one second. Rounding keeps a product that falls just below a whole number
    // from losing a frame.
    void Seconds(double s) { rt.Frames(int(std::lround(s * 60))); }
    // Jumps the clock without running the frames between, then runs one frame so that the wheel
    // notices. That frame adds its own 1/60 s.
    void AdvanceHours(double hours) {
        app->clock().Advance(hours * 3600);
        rt.Frames(1);
    }
    bool Shown(const char* name) {
        // The result of Find is used unchecked, so the name must be one of the children made in
        // the constructor.
        return panel->transform().Find(name)->gameObject().activeSelf();
    }
};

TEST(WheelPrize, CodesAndWhatTheyPay) {
    using Picture = WheelPrize::Picture;
    struct Case {
        int code;
        Picture picture;
        std::string_view key;
        int amount;
    };
    // Several codes share a prize: 1 and 4, 2 and 7, 3 and 5. The codes 6, 0 and -3 stand for no
    // prize and yield no picture, an empty key and an amount of 0.
    const Case cases[] = {
        {1, Picture::gold, currency::gold, 5},
        {2, Picture::gernade, currency::gernade, 1},
        {3, Picture::energy, currency::energy, 5},
        {4, Picture::gold, currency::gold, 5},
        {5, Picture::energy, currency::energy, 5},
        {7, Picture::gernade, currency::gernade, 1},
        {8, Picture::health, currency::health, 1},
        {6, Picture::None, {}, 0},
        {0, Picture::None, {}, 0},
        {-3, Picture::None, {}, 0},
    };
    for (const Case& c : cases) {
        WheelPrize prize = PrizeOfCode(c.code);
        EXPECT_EQ(prize.picture, c.picture) << "code " << c.code;
        EXPECT_EQ(prize.key, c.key) << "code " << c.code;
        EXPECT_EQ(prize.amount, c.amount) << "code " << c.code;
    }
}

TEST(WheelPrize, AnglePerItemIsCutToWholeDegrees) {
    // 360 / 7 is about 51.4 and is cut to 51, so seven slots cover just 357 degrees. With 361
    // slots the angle drops to 0.
    const std::pair<int, float> cases[] = {{6, 60}, {7, 51}, {8, 45}, {1, 360}, {360, 1}, {361, 0}};
    for (auto [slots, angle] : cases) EXPECT_EQ(AnglePerItem(slots), angle) << slots << " slots";
}

TEST(wheeloffortune, SpinStopsOnTheChosenSlotForSevenAndEightSlots) {
    // Eight slots divide the circle evenly and seven do not, so both the exact and the cut angle
    // are covered.
    for (int slots : {7, 8}) {
        for (uint32_t seed : {1u, 2u, 3u, 4u}) {
            Wheel w(std::vector<int>(size_t(slots), 1), seed);
            w.store().SetInt(currency::gold, 100);
            for (int spin = 0; spin < 2;
                 ++spin) {  // the second starts from where the first stopped
                w.wheel->CoinsSpin();
                ASSERT_TRUE(w.wheel->spinning);
                // Long enough for the turn and for the five-second lock; otherwise the second paid
                // spin would be refused.
                w.Seconds(5.1);
                EXPECT_FALSE(w.wheel->spinning);
                EXPECT_EQ(w.wheel->anglePerItem, slots == 7 ? 51.0f : 45.0f);
                // The resting angle is the slot number times the angle per slot: slot 3 stops at
                // 153 degrees on seven slots and at 135 on eight.
                float expected =
                    std::fmod(w.wheel->anglePerItem * float(w.wheel->itemNumber), 360.0f);
                EXPECT_NEAR(w.Angle(), expected, 1e-3) << slots << " slots, seed " << seed;
                EXPECT_TRUE(w.Shown("CollectPanel"));
            }
        }
    }
}

TEST(wheeloffortune, TheWheelAlwaysTurnsForwardDuringASpin) {
    Wheel w({1, 1, 1, 1, 1, 1, 1, 1});
    // Starting at 350 degrees makes the turn pass through zero early, where a plain difference of
    // angles would look like a jump backwards.
    w.wheel->transform().SetLocalEulerAngles({0, 0, 350});
    w.store().SetInt(currency::gold, 10);
    w.wheel->CoinsSpin();
    float turned = 0, last = w.Angle();
    while (w.wheel->spinning) {
        w.rt.Frames(1);
        float now = w.Angle();
        // Adding a full turn before fmod handles the wrap: from 359 to 1 gives 2. A step back by 2
        // would give 358 and fail the limit of 180.
        float step = std::fmod(now - last + 360.0f, 360.0f);
        EXPECT_LT(step, 180.0f);
        turned += step;
        last = now;
    }
    EXPECT_GT(turned, 10.0f);
    EXPECT_LT(turned, 720.0f);
}

TEST(wheeloffortune, PaidSpinCostsTenGoldAndLocksForFiveSeconds) {
    Wheel w({1, 2, 3, 4, 5, 7, 8});
    // Exactly the price of one spin, so the charge leaves 0 and shows that 10 is enough.
    w.store().SetInt(currency::gold, 10);
    w.wheel->CoinsSpin();
    EXPECT_EQ(w.store().GetInt(currency::gold), 0);
    EXPECT_EQ(w.wheel->coinSpin, 1);

    w.store().SetInt(currency::gold, 50);
    w.Seconds(3);  // the spin is over, the lock is not
    EXPECT_FALSE(w.wheel->spinning);
    w.wheel->CoinsSpin();
    // A refused spin must not charge: the 50 stay until the lock ends, and the next spin then
    // takes 10.
    EXPECT_EQ(w.store().GetInt(currency::gold), 50);
    w.Seconds(2.1);
    EXPECT_EQ(w.wheel->coinSpin, 0);
    w.wheel->CoinsSpin();
    EXPECT_EQ(w.store().GetInt(currency::gold), 40);
}

// What a paid spin buys: two seconds of turning, then five seconds before the next may start.
TEST(wheeloffortune, ASpinTurnsForTwoSecondsAndThePaidLockHoldsForFive) {
    Wheel w({1, 2, 3, 4, 5, 7, 8});
    w.store().SetInt(currency::gold, 100);
    w.wheel->CoinsSpin();
    // The checks sit 0.1 s to either side of each limit: still turning at 1.9 s and stopped at 2.1
    // s, locked at 4.9 s and free at 5.1 s.
    w.Seconds(1.9);
    EXPECT_TRUE(w.wheel->spinning);
    w.Seconds(0.2);
    EXPECT_FALSE(w.wheel->spinning);
    w.Seconds(2.8);  // 4.9 s in
    EXPECT_EQ(w.wheel->coinSpin, 1);
    w.wheel->CoinsSpin();
    EXPECT_EQ(w.store().GetInt(currency::gold), 90);
    w.Seconds(0.2);
    EXPECT_EQ(w.wheel->coinSpin, 0);
}

// Every slot can be won: a sweep of seeds lands on each of them.
TEST(wheeloffortune, SpinsOverManySeedsReachEverySlot) {
    constexpr int kSlots = 8;
    std::vector<int> landed(kSlots, 0);
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        Wheel w(std::vector<int>(kSlots, 1), seed);
        // A free spin needs no gold and each seed has a new wheel, so neither price nor lock gets
        // in the way.
        w.wheel->VideoAdSpin();
        w.Seconds(2.1);
        ASSERT_FALSE(w.wheel->spinning);
        // The range is asserted before the number is used as an index, so a bad value ends the
        // test and does not write outside the vector.
        ASSERT_GE(w.wheel->itemNumber, 0);
        ASSERT_LT(w.wheel->itemNumber, kSlots);
        ++landed[size_t(w.wheel->itemNumber)];
    }
    for (int slot = 0; slot < kSlots; ++slot) EXPECT_GT(landed[size_t(slot)], 0) << "slot " << slot;
}

TEST(wheeloffortune, PaidSpinWithTooLittleGoldOffersGoldInstead) {
    Wheel w({1});
    // One gold short of the price. The refusal must leave the gold alone and must not set the lock
    // either.
    w.store().SetInt(currency::gold, 9);
    w.wheel->CoinsSpin();
    EXPECT_EQ(w.store().GetInt(currency::gold), 9);
    EXPECT_TRUE(w.Shown("BuyGold"));
    EXPECT_FALSE(w.wheel->spinning);
    EXPECT_EQ(w.wheel->coinSpin, 0);
}

TEST(wheeloffortune, CollectPaysOncePerSpin) {
    Wheel w({1, 1, 1, 1, 1, 1});
    w.store().SetInt(currency::gold, 10);
    w.wheel->CoinsSpin();
    w.wheel->Collect();  // still turning: nothing is won yet
    EXPECT_EQ(w.store().GetInt(currency::gold), 0);
    w.Seconds(2.1);
    // Three calls after the stop, two at once and one half a second later, pay 5 in total. The
    // particles are still on at 0.5 s and gone, together with the collect panel, at 1.1 s.
    w.wheel->Collect();
    w.wheel->Collect();
    w.Seconds(0.5);
    w.wheel->Collect();
    EXPECT_EQ(w.store().GetInt(currency::gold), 5);
    EXPECT_TRUE(w.Shown("particles"));
    w.Seconds(0.6);
    EXPECT_FALSE(w.Shown("particles"));
    EXPECT_FALSE(w.Shown("CollectPanel"));
    w.wheel->Collect();
    EXPECT_EQ(w.store().GetInt(currency::gold), 5);

    // Brings the time since the spin to 6.2 s, past the lock. The second spin then takes the 10
    // gold and its Collect pays 5 again, so the payout is renewed by each spin.
    w.Seconds(3);
    w.store().SetInt(currency::gold, 10);
    w.wheel->CoinsSpin();
    w.Seconds(2.1);
    w.wheel->Collect();
    EXPECT_EQ(w.store().GetInt(currency::gold), 5);
}

TEST(wheeloffortune, ClosingThePanelMidSpinKeepsThePrizeAndFreesTheWheel) {
    Wheel w({1, 1, 1, 1});
    w.store().SetInt(currency::gold, 10);
    w.wheel->CoinsSpin();
    w.Seconds(1);
    // Hiding the panel halfway through the turn also stops the wheel below it. The 6 s that follow
    // would be enough for the turn and the lock together, yet the lock is still set on reopening.
    w.panel->SetActive(false);
    w.Seconds(6);
    w.panel->SetActive(true);
    w.rt.Frames(1);
    EXPECT_FALSE(w.wheel->spinning);
    // The turn was cut short, but the disc has to stand on the slot chosen at its start, since
    // that slot decides the prize on offer.
    EXPECT_NEAR(w.Angle(), std::fmod(w.wheel->anglePerItem * float(w.wheel->itemNumber), 360.0f),
                1e-3);
    EXPECT_TRUE(w.Shown("CollectPanel"));
    EXPECT_TRUE(w.Shown("gold"));
    EXPECT_EQ(w.wheel->coinSpin, 1);  // the lock runs its five seconds again
    w.wheel->Collect();
    EXPECT_EQ(w.store().GetInt(currency::gold), 5);
    w.Seconds(5.1);
    EXPECT_EQ(w.wheel->coinSpin, 0);
    EXPECT_FALSE(w.Shown("CollectPanel"));
    w.store().SetInt(currency::gold, 10);
    w.wheel->CoinsSpin();
    EXPECT_TRUE(w.wheel->spinning);
}

TEST(wheeloffortune, EachPrizeShowsItsPictureAndPaysOnCollect) {
    struct Case {
        int code;
        const char* picture;
        std::string_view key;
        int paid;
    };
    const Case cases[] = {{1, "gold", currency::gold, 5},
                          {2, "gernade", currency::gernade, 1},
                          {3, "energy", currency::energy, 5},
                          {8, "health", currency::health, 1},
                          {6, nullptr, {}, 0}};
    for (const Case& c : cases) {
        // With a single slot the result does not depend on the seed, so the code alone decides the
        // prize. The free spin leaves gold at 0, and a later amount can only come from Collect.
        Wheel w({c.code});
        w.wheel->VideoAdSpin();
        w.Seconds(2.1);
        for (const char* picture : {"gold", "cash", "energy", "gernade", "health"}) {
            // The null check comes first because a string_view must not be compared with a null
            // pointer, which the case without a prize has.
            bool shown = c.picture && std::string_view(picture) == c.picture;
            EXPECT_EQ(w.Shown(picture), shown) << "code " << c.code << ", picture " << picture;
        }
        w.wheel->Collect();
        // All five counters are read, so a prize paid into the wrong one is noticed as well. Cash
        // is among them though no case here pays it.
        for (std::string_view key : {currency::gold, currency::gernade, currency::energy,
                                     currency::health, currency::cash}) {
            EXPECT_EQ(w.store().GetInt(key), key == c.key ? c.paid : 0)
                << "code " << c.code << ", " << key;
        }
    }
}

TEST(wheeloffortune, FirstStartGrantsAFreeSpinOnce) {
    Wheel w({1});
    EXPECT_EQ(w.store().GetInt(menu::spin), 1);
    EXPECT_EQ(w.store().GetInt(menu::daily), -1);

    // This store is set to the state after a used first spin: the grant marker is -1 and no spin
    // is left. The spin time is now, so the twelve-hour rule cannot give one back and hide a
    // repeated grant.
    Wheel again({1});
    again.store().SetInt(menu::daily, -1);
    again.store().SetInt(menu::spin, 0);
    again.store().SetString(menu::spinTime, again.app->FormatLocalDateTime(again.app->Now()));
    // A second wheel start on the same store grants nothing.
    SceneObject& disc = again.rt->CreateObject("Wheel2");
    disc.AddComponent<wheeloffortune>().prize = {1};
    again.rt.Frames(1);
    EXPECT_EQ(again.store().GetInt(menu::spin), 0);
}

TEST(wheeloffortune, FreeSpinCountsDownTwelveHours) {
    Wheel w({1, 2, 3});
    EXPECT_EQ(w.countdown->text, "00:00:00");
    w.wheel->VideoAdSpin();
    EXPECT_EQ(w.store().GetInt(menu::spin), 0);
    EXPECT_FALSE(w.store().GetString(menu::spinTime).empty());
    w.rt.Frames(1);
    // One frame has passed, so slightly less than twelve hours are left, and the text cuts the
    // fraction of a second off.
    EXPECT_EQ(w.countdown->text, "11:59:59");

    w.Seconds(3);
    w.wheel->VideoAdSpin();  // refused: the spin is used
    EXPECT_EQ(w.store().GetInt(menu::spin), 0);
    EXPECT_FALSE(w.wheel->spinning);

    w.AdvanceHours(1.5);
    // The 1.5 hours come on top of the roughly 3 seconds of frames already run. About 10:29:56.9
    // is left, which is cut to 10:29:56.
    EXPECT_EQ(w.countdown->text, "10:29:56");
    // Stops about half a second before the twelve hours are up. The countdown already reads zero
    // because fractions are cut, but the spin is not yet granted: the flag, not the text, says
    // whether it is ready.
    w.AdvanceHours(12 - 1.5 - 3.5 / 3600);
    EXPECT_EQ(w.store().GetInt(menu::spin), 0);
    EXPECT_EQ(w.countdown->text, "00:00:00");
    w.AdvanceHours(1.0 / 3600);
    EXPECT_EQ(w.store().GetInt(menu::spin), 1);
    EXPECT_EQ(w.countdown->text, "00:00:00");
    w.wheel->VideoAdSpin();
    EXPECT_TRUE(w.wheel->spinning);
}

TEST(wheeloffortune, FreeSpinIsBackWhenTheWheelOpensThirtyHoursLater) {
    Wheel w({1});
    w.wheel->VideoAdSpin();
    w.rt.Frames(1);
    // Only time read from the clock can bring the spin back here, as the wheel runs no frames
    // while it is off.
    w.wheel->gameObject().SetActive(false);
    w.app->clock().Advance(30 * 3600);
    w.rt.Frames(1);
    EXPECT_EQ(w.store().GetInt(menu::spin), 0);  // the clock is only read while the wheel runs
    w.wheel->gameObject().SetActive(true);
    w.rt.Frames(1);
    EXPECT_EQ(w.store().GetInt(menu::spin), 1);
}

// The clock set back five hours after a spin: the spin counts as made now, so the countdown
// reads a full twelve hours, never more, and the free spin is back twelve hours later.
TEST(wheeloffortune, ASpinTimeInTheFutureCountsAsNow) {
    Wheel w({1});
    w.store().SetInt(menu::spin, 0);
    w.store().SetString(menu::spinTime,
                        w.app->FormatLocalDateTime(w.app->Now() + std::chrono::hours(5)));
    w.rt.Frames(1);
    EXPECT_EQ(w.countdown->text, "11:59:59");
    // The future time is overwritten in the store too. If it stayed, the twelve hours would count
    // from a point five hours ahead.
    EXPECT_EQ(w.store().GetString(menu::spinTime), w.app->FormatLocalDateTime(w.app->Now()));
    w.AdvanceHours(12.01);
    EXPECT_EQ(w.store().GetInt(menu::spin), 1);

    // The formatter limits negative elapsed time by itself, however far below zero it is, so the
    // reading stays at its highest value.
    for (double seconds : {-3600.0, -1e9})
        EXPECT_EQ(FreeSpinCountdown({seconds}), "11:59:59") << seconds;
}

TEST(wheeloffortune, UnreadableSpinTimeGivesTheFreeSpinBack) {
    Wheel w({1});
    w.store().SetInt(menu::spin, 0);
    w.store().SetString(menu::spinTime, "Mittwoch, 23. Dezember");
    // Three frames give the wheel the chance to report the same bad text again; the count below
    // demands a single log line.
    w.rt.Frames(3);
    EXPECT_EQ(w.store().GetInt(menu::spin), 1);
    EXPECT_EQ(w.countdown->text, "00:00:00");
    int lines = 0;
    for (const auto& line : w.rt.logLines) lines += line.find("spinTime") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST(wheeloffortune, WheelWithoutSlotsOrCurvesIsReportedAndNeverSpins) {
    Wheel empty({});
    // Enough gold and a free spin are at hand, so the missing slots are the reason for the
    // refusal. Neither may be used up: the 50 gold and the spin flag stay.
    empty.store().SetInt(currency::gold, 50);
    empty.wheel->CoinsSpin();
    empty.wheel->VideoAdSpin();
    empty.rt.Frames(1);
    EXPECT_FALSE(empty.wheel->spinning);
    EXPECT_EQ(empty.store().GetInt(currency::gold), 50);
    EXPECT_EQ(empty.store().GetInt(menu::spin), 1);
    EXPECT_TRUE(empty.rt.Logged("no prize slots"));

    Wheel uncurved({1});
    // A missing curve is no obstacle to the prize: within the usual time the wheel is at rest and
    // the collect panel is open.
    uncurved.wheel->animationCurves.clear();
    uncurved.wheel->VideoAdSpin();
    uncurved.Seconds(2.1);
    EXPECT_FALSE(uncurved.wheel->spinning);
    EXPECT_TRUE(uncurved.Shown("CollectPanel"));
}

TEST(wheeloffortune, CountersFollowTheStore) {
    Wheel w({1});
    // Written after the wheel has started, so the labels have to be refreshed in a later frame and
    // not just filled once at the start.
    w.store().SetInt(currency::cash, 1200);
    w.store().SetInt(currency::gold, 35);
    w.store().SetInt(currency::energy, 95);
    w.rt.Frames(1);
    EXPECT_EQ(w.wheel->cashText->text, "1200");
    EXPECT_EQ(w.wheel->goldText->text, "35");
    EXPECT_EQ(w.wheel->energyText->text, "95");
}

}  // namespace
