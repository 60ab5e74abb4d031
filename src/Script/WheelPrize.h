#pragma once

#include <string>
#include <string_view>

struct TimeSpan;

// What one prize code of the wheel shows and pays. Codes 1 and 4 both pay gold, 3 and 5 both
// pay energy, 2 and 7 both pay a grenade; a code we have no prize for shows nothing and pays
// nothing, so a mistyped slot never breaks a spin.
struct WheelPrize {
    enum class Picture { None, gold, cash, energy, gernade, health };

    Picture picture = Picture::None;
    // The store key the prize adds to; empty when it pays nothing.
    std::string_view key;
    int amount = 0;
};

WheelPrize PrizeOfCode(int code);

// Degrees between neighbouring slots, cut to whole degrees before it becomes a float (7 slots
// give 51, not 51.43): the wheel artwork is drawn on the same whole-degree grid.
float AnglePerItem(int slotCount);

// The countdown label while a free spin is cooling down: 11:59:59 right after the spin (and for
// a span below zero), each part at least two digits.
std::string FreeSpinCountdown(const TimeSpan& elapsed);
