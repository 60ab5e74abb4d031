/*
 * Picks one colour at start and gives it to the mesh, or to the picture only when there is no
 * mesh.
 */
#include "Script/RandomTextureChange.h"

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"

void RandomTextureChange::Start() {
    // With no entries there is no valid index to draw.
    if (Matr.empty()) return;
    Color look = Matr[size_t(random().Range(0, int(Matr.size())))];
    if (auto* mesh = gameObject().GetComponent<MeshRenderer>()) {
        mesh->color = look;
    } else if (auto* image = gameObject().GetComponent<Image>()) {
        image->color = look;
    }
}
