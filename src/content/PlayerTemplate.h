#pragma once

#include "kit/PlayerBody.h"
#include "platform/runtime/Template.h"

// The mission's player, named "Player" (instances "Player(Clone)"): the kit's player body
// (BuildPlayerBody) armed with the loadout in "PrimaryWeapon" and "SecondaryWeapon"; its main
// camera hears the scene, carries the slow-motion colour grade (off until slow motion), leaves
// the minimap markers to the minimap and has the camera controller; a green minimap marker
// ("playerMapMark") shows where the player is.
Template PlayerTemplate(PlayerBodySettings settings = {});
