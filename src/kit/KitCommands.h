#pragma once

class ScriptDriver;

// The script commands that work the kit's characters:
//
//   damage TARGET AMOUNT [head]   a hit from the player on the character at that path or unique
//                                 name (its DamageableCharacter is on the object or an ancestor):
//                                 AMOUNT hit points (a number of 0 or more), travelling from the
//                                 player's body towards the target, from the player's position
//                                 (point blank when there is no player). With `head` the hit goes
//                                 through the character's head forwarder — the BodyPartForwarder
//                                 below it with the largest damageMultiplier — so it is multiplied
//                                 and may count as a head shot. Fails, naming the target, when it
//                                 is missing, has no DamageableCharacter, or (with `head`) no
//                                 body-part forwarder.
//   aim TARGET [head]             turns the player's view onto the character at that path or
//                                 unique name, as the mouse would: onto its chest, or with
//                                 `head` its head. Fails, naming the target, when it is
//                                 missing or no character, or when there is no player view.
void AddKitCommands(ScriptDriver& driver);
