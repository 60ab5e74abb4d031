/*
 * Builds the lucky wheel's screen: the disc with its captions, the pointer, the balances, the spin
 * buttons and the two dialogs. The wheeloffortune component sits on the disc, so the spin and
 * collect buttons name the disc as their target, and the widgets the component works with are
 * handed to it as they are made. Its prize codes must be set before BuildSlots, which reads them
 * to caption the disc. The dialogs are built last so that they lie over the rest.
 */
#include "content/WheelPanel.h"

#include <string>

#include "Script/WheelPrize.h"
#include "Script/wheeloffortune.h"
#include "content/MainMenuScene.h"
#include "content/MenuWidgets.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneWiring.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace {

constexpr float kWheelSize = 440;

// What a slot says on the wheel.
std::string SlotCaption(int code) {
    // The caption comes from the same prize code the wheel holds for the slot, so amounts are not
    // written a second time here.
    WheelPrize prize = PrizeOfCode(code);
    switch (prize.picture) {
        case WheelPrize::Picture::gold:
            return std::to_string(prize.amount) + " Gold";
        case WheelPrize::Picture::cash:
            return std::to_string(prize.amount) + " Cash";
        case WheelPrize::Picture::energy:
            return std::to_string(prize.amount) + " Energy";
        case WheelPrize::Picture::gernade:
            return "Grenade";
        case WheelPrize::Picture::health:
            return "Medkit";
        case WheelPrize::Picture::None:
            return "Try again";
    }
    return {};
}

// Each slot is a spoke the size of the wheel, turned back by its own angle with its caption at
// its top edge, so the slot the wheel's angle names is the one upright under the pointer.
void BuildSlots(SceneObject& disc, const wheeloffortune& wheel) {
    float angle = AnglePerItem(int(wheel.prize.size()));
    // The artwork's sectors start at twelve o'clock; turned by half a sector, each caption
    // sits in the middle of its own.
    SceneObject& art = disc.runtime().CreateObject("WheelArt", &disc.transform());
    art.AddComponent<UiRect>().Stretch();
    art.transform().SetLocalEulerAngles({0, 0, angle / 2});
    Image& sectors = art.AddComponent<Image>();
    sectors.sprite = "wheel";
    // The artwork is only a picture and should not catch pointer input.
    sectors.raycastTarget = false;
    for (size_t i = 0; i < wheel.prize.size(); ++i) {
        SceneObject& spoke = disc.runtime().CreateObject(IndexedName("Slot", i), &disc.transform());
        spoke.AddComponent<UiRect>().Stretch(18);
        // Slot 0 stays upright and each later one is turned one step further the other way. The
        // spokes are children of the disc, so the captions turn with it.
        spoke.transform().SetLocalEulerAngles({0, 0, -angle * float(i)});
        Text& caption = spoke.AddComponent<Text>();
        caption.text = SlotCaption(wheel.prize[i]);
        caption.fontSize = 22;
        caption.alignment = TextAlignment::UpperCenter;
    }
}

void BuildPrizeDialog(SceneObject& panel, wheeloffortune& wheel, SceneObject& hubManager) {
    SceneObject& target = wheel.gameObject();
    SceneObject& collect = AddPanel(panel, "CollectPanel", menu_colors::Dim, false);
    SceneObject& dialog = AddBox(collect, "Dialog", {{}, {520, 340}}, menu_colors::Dialog);
    AddLabel(dialog, "Title", "You won!", {{0, 120}, {460, 60}}, 36);
    // The five prize pictures share one place and start hidden, so only the one that was won
    // should be switched on at a time.
    Bind(wheel, "gold", wheel.gold,
         &AddPicture(dialog, "gold", "gold", {{0, 20}, {120, 120}}, menu_colors::Accent, false)
              .gameObject());
    Bind(wheel, "cash", wheel.cash,
         &AddPicture(dialog, "cash", "cash", {{0, 20}, {120, 120}}, Color::White(), false)
              .gameObject());
    Bind(wheel, "energy", wheel.energy,
         &AddPicture(dialog, "energy", "energy", {{0, 20}, {120, 120}}, Color::White(), false)
              .gameObject());
    Bind(wheel, "gernade", wheel.gernade,
         &AddPicture(dialog, "gernade", "gernade", {{0, 20}, {120, 120}}, Color::White(), false)
              .gameObject());
    Bind(wheel, "health", wheel.health,
         &AddPicture(dialog, "health", "health", {{0, 20}, {120, 120}}, Color::White(), false)
              .gameObject());
    AddButton(dialog, "Collect", "Collect", {{0, -110}}, "wheeloffortune.Collect", target);
    // A child of the dimmed panel, not of the dialog: it is larger than the dialog and, added
    // later, lies over it. It still disappears when CollectPanel is hidden.
    Bind(
        wheel, "particles", wheel.particles,
        &AddPicture(collect, "particles", "particles", {{}, {700, 460}}, menu_colors::Accent, false)
             .gameObject());
    Bind(wheel, "CollectPanel", wheel.CollectPanel, &collect);

    SceneObject& buyGold = AddPanel(panel, "BuyGold", menu_colors::Dim, false);
    SceneObject& notice = AddBox(buyGold, "Notice", {{}, {520, 280}}, menu_colors::Dialog);
    // The price is only text here and on the "CoinsSpin" button; a change of price has to reach
    // both.
    AddLabel(notice, "Text", "A spin costs 10 gold", {{0, 50}, {480, 80}}, 30);
    AddCloseButton(notice, "OK", {{0, -70}}, hubManager, buyGold);
    Bind(wheel, "BuyGold", wheel.BuyGold, &buyGold);
}

// Over the hub's own counters, the whole width of the screen, so only one row of balances shows.
void BuildBalances(SceneObject& panel, wheeloffortune& wheel) {
    SceneObject& bar =
        AddBox(panel, "Balances", {{0, -36}, {1280, 72}, {0.5f, 1}}, menu_colors::Dialog);
    // `x` is the middle of an icon and number pair: cash at -300 puts its icon at -350 and its
    // number's box at -270. The "0" stands until the wheel writes a balance.
    auto counter = [&](const char* name, const char* picture, float x) {
        AddPicture(bar, std::string(name) + "Icon", picture, {{x - 50, 0}, {44, 44}});
        return &AddLabel(bar, name, "0", {{x + 30, 0}, {120, 48}}, 28, TextAlignment::MiddleLeft);
    };
    wheel.cashText = counter("cashText", "cash", -300);
    wheel.goldText = counter("goldText", "gold", 0);
    wheel.energyText = counter("energyText", "energy", 300);
}

}  // namespace

const std::vector<int>& WheelSlotPrizes() {
    // The order is the order round the disc. Code 8 fills two of the eight slots, at indices 3 and
    // 7.
    static const std::vector<int> slots{1, 2, 3, 8, 4, 7, 5, 8};
    return slots;
}

std::vector<AnimationCurve> WheelSpinCurves() {
    // Each curve runs from 0 to 1 and ends flat, so a spin comes to rest without a jerk. Halfway
    // through, the first is at 0.5 and the second, which starts fast, already at 0.875. The third
    // overshoots to 1.04 at 0.8 of the time and then settles back: over a turn of 1000 degrees it
    // would reach 1040 before returning.
    return {
        AnimationCurve::EaseInOut(0, 0, 1, 1),
        AnimationCurve({{0, 0, 0, 3}, {1, 1, 0, 0}}),
        AnimationCurve({{0, 0, 0, 2}, {0.8f, 1.04f, 0, 0}, {1, 1, 0, 0}}),
    };
}

void BuildWheelPanel(MainMenuCanvas& menu) {
    Runtime& runtime = menu.runtime;
    SceneObject& hubManager = menu.MainManager;
    SceneObject& panel = AddPanel(menu.canvas, "WheelPanel", menu_colors::Backdrop, false);
    AddLabel(panel, "Title", "Lucky wheel", {{0, 250}, {600, 70}}, 44);

    SceneObject& disc =
        AddBox(panel, "Wheel", {{-180, -20}, {kWheelSize, kWheelSize}}, menu_colors::Dialog);
    disc.GetComponent<Image>()->sprite = "circle";
    wheeloffortune& wheel = disc.AddComponent<wheeloffortune>();
    wheel.prize = WheelSlotPrizes();
    wheel.animationCurves = WheelSpinCurves();
    Bind(wheel, "clickSound", wheel.clickSound, MenuClip(runtime, "click"));
    BuildSlots(disc, wheel);
    // A child of the panel, so it stays still while the disc turns. The disc's top edge is at -20
    // + 220 = 200 and the pointer's middle at 230, which leaves its 48-unit box 6 above the rim.
    AddPicture(panel, "Pointer", "back", {{-180, kWheelSize / 2 + 10}, {48, 48}},
               menu_colors::Accent)
        .gameObject()
        .transform()
        .SetLocalEulerAngles({0, 0, 90});

    BuildBalances(panel, wheel);
    AddLabel(panel, "NextFreeSpin", "Next free spin in", {{300, 140}, {420, 40}}, 24);
    Bind(wheel, "VideoAdTime", wheel.VideoAdTime,
         &AddLabel(panel, "VideoAdTime", "00:00:00", {{300, 95}, {300, 50}}, 36));
    AddButton(panel, "VideoAdSpin", "Free spin", {{300, 10}, {300, 80}},
              "wheeloffortune.VideoAdSpin", disc);
    AddButton(panel, "CoinsSpin", "Spin for 10 gold", {{300, -100}, {300, 80}},
              "wheeloffortune.CoinsSpin", disc);
    AddCloseButton(panel, "Back", {{110, 50}, {180, 64}, {0, 0}}, hubManager, panel);
    BuildPrizeDialog(panel, wheel, hubManager);
}
