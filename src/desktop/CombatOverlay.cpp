/*
 * Paints combat effects straight from the times and positions held in CombatFeedback, keeping no
 * state between frames. Each timed effect works out its strength from its age through Fading, and
 * the helpers draw nothing once that reaches zero. Paint runs from the back to the front: the edge
 * glows first, then the wound arrow, then the hit marker on top.
 */
#include "desktop/CombatOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "desktop/UiPainter.h"
#include "kit/CombatFeedback.h"
#include "kit/FirstPersonPlayer.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/UiViewport.h"

namespace {

// 0–1 of the way through an effect `age` seconds old that lasts `length`; nothing once over.
float Fading(double age, double length) {
    if (age < 0 || age > length) return 0;
    // Strength falls in a straight line from 1 at age 0: 0.1 s into a 0.4 s effect it is 0.75.
    return float(1 - age / length);
}

void HitMarker(const HitConfirm& hit, double now, ImVec2 centre, float scale, ImDrawList& list) {
    double length = hit.kill ? CombatOverlay::kKillMarkerSeconds : CombatOverlay::kHitMarkerSeconds;
    // Solid for the first half, so even a single shot's marker is read, then fading.
    float left = std::min(1.0f, 2 * Fading(now - hit.time, length));
    // For a 0.25 s marker, age 0.1 gives 0.6, doubled and capped to 1, while age 0.2 gives 0.2,
    // doubled to 0.4.
    if (left <= 0) return;
    float gap = (hit.kill ? 12.0f : 9.0f) * scale, stroke = (hit.kill ? 14.0f : 10.0f) * scale;
    // The kill is tested first, so a killing shot through the head shows red, not yellow.
    unsigned colour = hit.kill   ? PackedColor(1, 0.2f, 0.15f, left)
                      : hit.head ? PackedColor(1, 0.85f, 0.2f, left)
                                 : PackedColor(1, 1, 1, left);
    for (float dx : {-1.0f, 1.0f}) {
        for (float dy : {-1.0f, 1.0f}) {
            ImVec2 from{centre.x + dx * gap, centre.y + dy * gap};
            ImVec2 to{from.x + dx * stroke, from.y + dy * stroke};
            // The wider dark stroke has to go first: the coloured one then covers its middle and
            // leaves a rim one pixel wide on each side at scale 1.
            list.AddLine(from, to, PackedColor(0, 0, 0, left * 0.6f), 4.5f * scale);
            list.AddLine(from, to, colour, 2.5f * scale);
        }
    }
}

// Red at the edges fading to nothing `depth` pixels in.
void EdgeGlow(ImVec2 size, float depth, float alpha, ImDrawList& list) {
    if (alpha <= 0) return;
    // The clear end keeps the same red with zero alpha, so the blend changes only in opacity and
    // not in hue.
    unsigned red = PackedColor(0.75f, 0, 0, alpha), clear = PackedColor(0.75f, 0, 0, 0);
    // ImGui takes the corner colours clockwise from the upper left, so each strip has its two red
    // corners on the window's edge. The strips overlap in the screen's corners, which makes the
    // glow stronger there.
    list.AddRectFilledMultiColor({0, 0}, {size.x, depth}, red, red, clear, clear);
    list.AddRectFilledMultiColor({0, size.y - depth}, size, clear, clear, red, red);
    list.AddRectFilledMultiColor({0, 0}, {depth, size.y}, red, clear, clear, red);
    list.AddRectFilledMultiColor({size.x - depth, 0}, size, clear, red, red, clear);
}

// Degrees clockwise from straight ahead to `target`, as seen from the camera looking level.
float BearingTo(const Camera& camera, Vector3 target) {
    const Transform& eye = camera.transform();
    Vector3 local = Inverse(eye.rotation()) * (target - eye.position());
    // With x to the right and z ahead, this gives 0 straight ahead, 90 to the right and ±180
    // behind. Local height is ignored.
    return std::atan2(local.x, local.z) * kRad2Deg;
}

void WoundArrow(const PlayerWound& wound, double now, const Camera& camera, ImVec2 centre,
                float scale, ImDrawList& list) {
    // Solid for the first half, like the hit marker: the player has time to turn to it.
    float left = std::min(1.0f, 2 * Fading(now - wound.time, CombatOverlay::kArrowSeconds));
    if (left <= 0) return;
    float radians = BearingTo(camera, wound.attackerPosition) * kDeg2Rad;
    // Screen y grows downwards, hence the minus: a bearing of 0 points up the screen and 90 points
    // right.
    ImVec2 towards{std::sin(radians), -std::cos(radians)};
    ImVec2 across{-towards.y, towards.x};
    float ring = 120 * scale, length = 26 * scale, width = 16 * scale;
    ImVec2 tip{centre.x + towards.x * (ring + length), centre.y + towards.y * (ring + length)};
    ImVec2 base{centre.x + towards.x * ring, centre.y + towards.y * ring};
    ImVec2 a{base.x + across.x * width, base.y + across.y * width};
    ImVec2 b{base.x - across.x * width, base.y - across.y * width};
    list.AddTriangleFilled(tip, a, b, PackedColor(0.9f, 0.1f, 0.05f, 0.85f * left));
    list.AddTriangle(tip, a, b, PackedColor(0, 0, 0, 0.5f * left), 2 * scale);
}

}  // namespace

void CombatOverlay::Paint(const CombatFeedback& feedback, double now, const Camera* camera,
                          const UiViewport& viewport, ImDrawList& list) {
    ImVec2 size{viewport.windowSize.x, viewport.windowSize.y};
    ImVec2 centre{size.x * 0.5f, size.y * 0.5f};
    float scale = viewport.scale;
    if (const FirstPersonPlayer* player = feedback.player.get();
        player && player->hitPoints <= kLowHealth) {
        // Runs from 0 at the threshold to 1 at no hit points. At 15 of 30 it is 0.5, giving a glow
        // 0.28 of the screen height deep with alpha 0.55 before the beat.
        float danger = 1 - player->hitPoints / kLowHealth;
        // Swings between 0.7 and 1, a little over once per second of scene time.
        float beat = 0.85f + 0.15f * std::sin(float(now) * 7);
        EdgeGlow(size, size.y * (0.18f + 0.2f * danger), (0.35f + 0.4f * danger) * beat, list);
    }
    const PlayerWound& wound = feedback.lastWound();
    EdgeGlow(size, size.y * 0.3f, 0.55f * Fading(now - wound.time, kWoundSeconds), list);
    if (camera) WoundArrow(wound, now, *camera, centre, scale, list);
    HitMarker(feedback.lastHit(), now, centre, scale, list);
}
