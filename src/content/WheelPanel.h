#pragma once

#include <vector>

#include "platform/animation/AnimationCurve.h"

struct MainMenuCanvas;

// The wheel's slots, slot 0 first: every prize code that has a picture appears at least once,
// with the cheap prizes (a grenade, a medkit) twice.
const std::vector<int>& WheelSlotPrizes();

// The spin's easing curves, one drawn per spin: a smooth start and stop, a hard start that
// coasts to a stop, and one that runs on a little before settling.
std::vector<AnimationCurve> WheelSpinCurves();

// The wheel of fortune panel "WheelPanel" under the menu canvas, hidden until the hub opens it:
// the wheel ("WheelPanel/Wheel", carrying wheeloffortune) with one labelled slot per prize,
// the pointer, the balances, the free-spin countdown, the paid and free spin buttons, the prize
// pictures, the collect dialog "CollectPanel" and the "not enough gold" notice "BuyGold".
void BuildWheelPanel(MainMenuCanvas& menu);
