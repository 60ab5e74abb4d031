#pragma once

// What each mission fields against the player: the one difficulty table of the game. The
// mission's enemy group (chosen by the mission controller) gives the number of hostiles — at
// least the kill target — and its place in the yard; this table gives their mix and how close
// they stand. Hostiles are assigned in ring order: soldiers first (the first `patrols` of them
// walk the nearest route, the rest stand guard), then hunters, then zombies that stand watch;
// in a group of six or more the last hostile is a boss zombie. A group marked friendly brings
// one friend, who follows the player on use.
//
// | mission | hostiles | soldiers | of them patrolling | hunters | watchers | spacing (m) |
// |---------|----------|----------|--------------------|---------|----------|-------------|
// |   1     |    1     |    0     |         0          |    0    |    1     |    3.0      |
// |   2     |    2     |    1     |         1          |    0    |    1     |    3.0      |
// |   3     |    3     |    2     |         2          |    1    |    0     |    3.0      |
// |   4     |    3     |    1     |         1          |    1    |    1     |    3.0      |
// |   5     |    4     |    2     |         1          |    1    |    1     |    2.8      |
// |   6     |    4     |    1     |         1          |    2    |    1     |    2.8      |
// |   7     |    5     |    2     |         1          |    2    |    1     |    2.6      |
// |   8     |    6     |    1     |         1          |    5    |    0     |    2.6      |
// |   9     |    6     |    2     |         1          |    3    |    1     |    2.4      |
// |  10     |    6     |    2     |         2          |    3    |    1     |    2.4      |
// | 11–20   |   4–8    |   2–4    |       half         |   2–5   |   rest   |  2.4–2.0    |
//
// The numbers live in kForces (MissionForces.cpp); a change there is a change of this table.
// (Missions 11 and above draw their group, so their hostiles vary from 4 to 8; the columns
// are what the table asks for, cut to the group's size with soldiers kept first.)
struct MissionForces {
    int soldiers = 0;
    int patrols = 0;
    int hunters = 0;
    // Metres between neighbours in the group's ring.
    float spacing = 3;
};

// The row of a mission; missions beyond the table play its last row, missions below 1 its first.
const MissionForces& ForcesFor(int mission);
