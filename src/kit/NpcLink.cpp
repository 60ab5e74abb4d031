/*
 * Decides who attacks whom; an unknown side attacks no one, yet side 3 attacks it.
 */
#include "kit/NpcLink.h"

bool IsHostileSide(int mine, int theirs) {
    switch (mine) {
        case 1:
            return theirs == 2 || theirs == 3;
        case 2:
            return theirs == 1 || theirs == 3;
        case 3:
            return theirs != 3;
        default:
            return false;
    }
}
