#pragma once

class DumpFields;

// What the dump shows of every character's behaviour (AI): "behaviour" (Spawning, Patrolling,
// StandingWatch, Attacking, Shooting, Dead, or Idle when it has none), "target" (the path of
// what it attacks, or null), "factionNum", "huntPlayer", "targetVisible", "heardPlayer",
// "heardTarget", "timeout", "attackRangeAmt", "speedAmt", "attackFinished", "followPlayer",
// "orderedMove", "AnimState" and "destination" (its agent's, [x, y, z], or null).
void AddAIDumpFields(DumpFields& fields);
