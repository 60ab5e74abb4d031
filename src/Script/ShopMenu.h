#pragma once

#include "platform/runtime/Component.h"

// Marks the shop's root panel. It keeps no state and does nothing of its own: the weapon shop's
// work is WeaponHolder's and WeaponBuy's.
class ShopMenu : public Component {};
