/*
 * Projects each active AI's state into 2D shapes on an ImGui draw list. DrawAIDebug builds one
 * Projector from the view, then passes world points through Line and Ring, so camera changes take
 * effect on the next call. The sight line's colour comes from a fresh physics query in
 * SightBlocked at draw time, not from a result the character has stored.
 */
#include "desktop/AIDebugOverlay.h"

#include <cmath>
#include <optional>

#include <imgui.h>

#include "Scripts/AI/AI.h"
#include "Scripts/AI/AIDebug.h"
#include "desktop/RenderMath.h"
#include "desktop/WorldRenderer.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Runtime.h"

namespace {

constexpr ImU32 kClear = IM_COL32(60, 230, 80, 255);
constexpr ImU32 kBlocked = IM_COL32(240, 50, 40, 255);
constexpr ImU32 kToTarget = IM_COL32(250, 220, 40, 255);
constexpr ImU32 kFacing = IM_COL32(70, 140, 255, 255);
constexpr ImU32 kBody = IM_COL32(255, 255, 255, 200);
constexpr int kRingSegments = 16;

// World points to the viewport's pixels through the view's camera.
class Projector {
public:
    Projector(const WorldView& view, int width, int height)
        : width(float(width)),
          height(float(height)),
          viewProjection(ProjectionMatrix(view.fieldOfView,
                                          float(width) / float(std::max(height, 1)), view.nearClip,
                                          view.farClip) *
                         ViewMatrix(view.eye, view.rotation)) {}

    // Nothing for a point behind the eye.
    std::optional<ImVec2> operator()(Vector3 world) const {
        glm::vec4 clip = viewProjection * glm::vec4(world.x, world.y, world.z, 1);
        // This test must come before the division: a w near zero would throw the point far off the
        // screen, and a negative w would mirror it back into view.
        if (clip.w <= 0.01f) return std::nullopt;
        float x = clip.x / clip.w, y = clip.y / clip.w;
        // Maps −1..1 to pixels, with y flipped because pixel rows count downwards. In a 1280 × 720
        // viewport, x = 0.5 and y = 0.5 land at (960, 180).
        return ImVec2{(x * 0.5f + 0.5f) * width, (0.5f - y * 0.5f) * height};
    }

private:
    float width, height;
    glm::mat4 viewProjection;
};

void Line(ImDrawList& list, const Projector& project, Vector3 from, Vector3 to, ImU32 colour) {
    // A line with one end behind the eye is dropped whole, not clipped, so long lines can vanish
    // when the camera stands close to them.
    auto a = project(from), b = project(to);
    if (a && b) list.AddLine(*a, *b, colour, 2);
}

void Ring(ImDrawList& list, const Projector& project, Vector3 centre, float radius, ImU32 colour) {
    for (int i = 0; i < kRingSegments; ++i) {
        // Each chord spans 22.5 degrees, starting at +Z and turning towards +X. The last one ends
        // at a full turn, which closes the ring.
        float a0 = 2 * kPi * float(i) / kRingSegments, a1 = 2 * kPi * float(i + 1) / kRingSegments;
        Line(list, project, centre + Vector3{std::sin(a0), 0, std::cos(a0)} * radius,
             centre + Vector3{std::sin(a1), 0, std::cos(a1)} * radius, colour);
    }
}

// Whether something other than the character itself and its target lies between the two points.
bool SightBlocked(Physics& physics, const AI& character, Vector3 from, Vector3 to) {
    RaycastHit hit;
    if (!physics.Linecast(from, to, &hit, character.searchMask, &character.gameObject()))
        return false;
    const Transform* target = character.target.get();
    // Hitting a collider that belongs to the target still counts as a clear view. With no target,
    // whatever is hit blocks.
    return !(target && hit.collider->transform().IsChildOf(*target));
}

}  // namespace

void DrawAIDebug(const Runtime& runtime, const WorldView& view, int width, int height,
                 ImDrawList& list) {
    const AIDebug* debug = runtime.GetService<AIDebug>();
    if (!debug || !debug->drawing) return;
    Physics* physics = runtime.GetService<Physics>();
    Projector project(view, width, height);
    for (const AI* character : runtime.FindObjectsOfType<AI>()) {
        if (!character->isActiveAndEnabled()) continue;
        Vector3 feet = character->transform().position();
        Vector3 eye = character->Eye();
        const NavAgent* agent = character->agent.get();
        Ring(list, project, feet, agent ? agent->radius : 0.4f, kBody);
        if (auto point = project(eye)) list.AddCircleFilled(*point, 3, kBody);
        Line(list, project, feet + Vector3::up() * 0.1f,
             feet + Vector3::up() * 0.1f + character->transform().forward(), kFacing);
        Vector3 aim = character->lastVisibleTargetPosition;
        // Without a Physics service nothing can be tested, and the line is drawn in the clear
        // colour.
        bool blocked = physics && SightBlocked(*physics, *character, eye, aim);
        Line(list, project, eye, aim, blocked ? kBlocked : kClear);
        // This end follows the target's transform as it is now, while the line above ends at the
        // position stored in the character, so the two can point different ways.
        if (const Transform* target = character->target.get())
            Line(list, project, eye, target->position() + target->up() * character->targetEyeHeight,
                 kToTarget);
    }
}
