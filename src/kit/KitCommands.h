#pragma once

class DumpFields;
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
//
//   place TARGET X Y Z [YAW]      moves the object at that path or unique name to the world point
//                                 (metres), turned to YAW degrees about Y when given; a
//                                 navigation agent on it is put back on the navmesh there, and
//                                 the player's body carries its view along.
//   face TARGET                   turns the player's view (the body's yaw and the camera's pitch)
//                                 to look at the target's centre: its own collider's centre, or
//                                 its position. Fails without a player or a target.
void AddKitCommands(ScriptDriver& driver);

// What the dump shows of the kit's bodies: "hitPoints" of every DamageableCharacter and of the
// FirstPersonPlayer.
void AddKitDumpFields(DumpFields& fields);
