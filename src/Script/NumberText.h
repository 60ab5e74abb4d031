#pragma once

#include <string>

// How the game writes a float for the player when it gives no format: whole values without a
// decimal point ("65"), others with as few decimals as tell the value apart ("12.5"), never in
// exponent form. Not a number reads "NaN"; infinities read "Infinity" and "-Infinity".
std::string GeneralNumber(float value);

// A whole number written with at least two digits ("05", "62", "-05"); the value is rounded to
// the nearest whole number first, halves away from zero.
std::string TwoDigits(float value);
