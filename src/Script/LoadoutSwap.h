#pragma once

class SaveStore;

// The swap of the hub and the mission panel: exchanges the weapon numbers stored under
// "PrimaryWeapon" and "SecondaryWeapon". The scratch values are the caller's fields and keep
// their last value when a stored number lies outside 1–10, so such a number is replaced by
// whatever the scratch held (0 before the first swap).
void SwapLoadout(SaveStore& store, int& primaryNumber, int& secondaryNumber);
