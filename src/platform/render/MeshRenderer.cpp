/*
 * Stores when a flash ends; a later Flash replaces that time, even with an earlier one.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/runtime/Runtime.h"

void MeshRenderer::Flash(float seconds) {
    flashUntil = time().time + seconds;
}

bool MeshRenderer::flashing() const {
    return time().time < flashUntil;
}
