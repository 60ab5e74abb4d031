/*
 * Draws the game's sprites as vector shapes through ImGui's draw lists, with no image files.
 * DrawSprite wraps the target box, tint and font in a Pen, looks the name up in kArt and calls the
 * function found there; an unknown name gets a labelled panel from DefaultLook. Icons place their
 * parts in the Pen's unit square and so keep their proportions, while panels, bars and frames use
 * the box itself and stretch with it. Shapes are painted in call order, so later parts cover
 * earlier ones, and many icons rely on that.
 */
#include "desktop/SpriteArt.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// Draws in the unit square centred in the box (icons keep their shape in any box): (0, 0) its
// top-left corner, (1, 1) its bottom-right.
struct Pen {
    // Held by reference, so a Pen must not outlive the draw list it paints into.
    ImDrawList& list;
    SpriteBox box;
    ImVec4 tint;
    ImFont* font;

    float side() const { return std::min(box.x1 - box.x0, box.y1 - box.y0); }
    // Maps unit coordinates to pixels. For a box from (0, 0) to (200, 100) the side is 100 and
    // left is 50, so (0, 0) lands on (50, 0) and (1, 1) on (150, 100).
    ImVec2 P(float u, float v) const {
        float s = side();
        float left = (box.x0 + box.x1 - s) * 0.5f, top = (box.y0 + box.y1 - s) * 0.5f;
        return {left + u * s, top + v * s};
    }
    // Lengths such as radii and line widths scale with the same side as the positions, so an icon
    // looks alike at every size.
    float L(float length) const { return length * side(); }
    // The drawing's own colour under the image's tint.
    ImU32 C(unsigned rgb, float alpha = 1) const {
        // Unpacks 0xRRGGBB: kGold, 0xF2C12E, gives 242, 193 and 46 before the division by 255.
        float r = float((rgb >> 16) & 0xFF) / 255, g = float((rgb >> 8) & 0xFF) / 255,
              b = float(rgb & 0xFF) / 255;
        // Multiplying means a white tint leaves the drawing's colours alone, and a white shape
        // takes on exactly the tint's colour. The tint's alpha fades the whole icon.
        return ImGui::ColorConvertFloat4ToU32({r * tint.x, g * tint.y, b * tint.z, alpha * tint.w});
    }

    void Rect(float u0, float v0, float u1, float v1, unsigned rgb, float round = 0) const {
        list.AddRectFilled(P(u0, v0), P(u1, v1), C(rgb), L(round));
    }
    void Circle(float u, float v, float r, unsigned rgb) const {
        list.AddCircleFilled(P(u, v), L(r), C(rgb), 32);
    }
    void Ring(float u, float v, float r, unsigned rgb, float width) const {
        list.AddCircle(P(u, v), L(r), C(rgb), 32, L(width));
    }
    void Line(float u0, float v0, float u1, float v1, unsigned rgb, float width) const {
        list.AddLine(P(u0, v0), P(u1, v1), C(rgb), L(width));
    }
    void Triangle(float u0, float v0, float u1, float v1, float u2, float v2, unsigned rgb) const {
        list.AddTriangleFilled(P(u0, v0), P(u1, v1), P(u2, v2), C(rgb));
    }
    void Polygon(std::initializer_list<ImVec2> unitPoints, unsigned rgb) const {
        for (ImVec2 p : unitPoints) list.PathLineTo(P(p.x, p.y));
        // Filling also empties the path, so the next shape starts from nothing.
        list.PathFillConvex(C(rgb));
    }
    // Centres the text on (u, v), measuring it at the size it is drawn with; `height` is a
    // fraction of the square's side.
    void Label(const char* text, float u, float v, float height, unsigned rgb) const {
        float size = L(height);
        ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text);
        ImVec2 at = P(u, v);
        list.AddText(font, size, {at.x - extent.x * 0.5f, at.y - extent.y * 0.5f}, C(rgb), text);
    }
};

constexpr unsigned kWhite = 0xFFFFFF, kDark = 0x22262B, kRed = 0xD93030, kGold = 0xF2C12E,
                   kGreen = 0x3FA34D;

void Plain(const Pen& p) {
    p.list.AddRectFilled({p.box.x0, p.box.y0}, {p.box.x1, p.box.y1}, p.C(kWhite));
}
void RoundedPanel(const Pen& p) {
    // A quarter of the height, at most 12 pixels: a box 40 high gets a radius of 10, one 80 high
    // gets 12.
    float r = std::min(12.0f, (p.box.y1 - p.box.y0) * 0.25f);
    p.list.AddRectFilled({p.box.x0, p.box.y0}, {p.box.x1, p.box.y1}, p.C(kWhite), r);
}
// A progress bar's fill: rounded ends whatever its length.
void Bar(const Pen& p) {
    float r = (p.box.y1 - p.box.y0) * 0.5f;
    p.list.AddRectFilled({p.box.x0, p.box.y0}, {p.box.x1, p.box.y1}, p.C(kWhite), r);
    // A faint highlight along the upper half. In a bar 40 high r is 20, so the strip runs from 6
    // to 14 pixels below the top and starts 10 pixels in from each end.
    p.list.AddRectFilled({p.box.x0 + r * 0.5f, p.box.y0 + r * 0.3f},
                         {p.box.x1 - r * 0.5f, p.box.y0 + r * 0.7f}, p.C(kWhite, 0.35f), r * 0.2f);
}
// A burst of sparkles over a reward, spread over the whole box (not a square icon).
void Particles(const Pen& p) {
    // Each entry is a position as fractions of the box, then a relative size. The values are
    // fixed, so the pattern is the same on every frame.
    constexpr float kSpots[][3] = {{0.12f, 0.2f, 1.0f},  {0.3f, 0.75f, 0.7f}, {0.5f, 0.12f, 0.8f},
                                   {0.72f, 0.3f, 1.0f},  {0.88f, 0.7f, 0.6f}, {0.2f, 0.5f, 0.5f},
                                   {0.62f, 0.85f, 0.9f}, {0.8f, 0.12f, 0.5f}, {0.42f, 0.45f, 0.6f}};
    // Sizes follow the shorter side so sparkles are not stretched: in a 200 × 100 box unit is 5,
    // and a sparkle of size 1 reaches 10 pixels from its centre.
    float w = p.box.x1 - p.box.x0, h = p.box.y1 - p.box.y0, unit = std::min(w, h) * 0.05f;
    for (auto [u, v, size] : kSpots) {
        ImVec2 c{p.box.x0 + u * w, p.box.y0 + v * h};
        float r = unit * size;
        // A four-pointed sparkle is not convex, so it is filled as four thin triangles whose bases
        // cross at the centre.
        p.list.AddTriangleFilled({c.x, c.y - r * 2}, {c.x + r * 0.45f, c.y}, {c.x - r * 0.45f, c.y},
                                 p.C(kWhite, 0.8f));
        p.list.AddTriangleFilled({c.x, c.y + r * 2}, {c.x - r * 0.45f, c.y}, {c.x + r * 0.45f, c.y},
                                 p.C(kWhite, 0.8f));
        p.list.AddTriangleFilled({c.x - r * 2, c.y}, {c.x, c.y - r * 0.45f}, {c.x, c.y + r * 0.45f},
                                 p.C(kWhite, 0.8f));
        p.list.AddTriangleFilled({c.x + r * 2, c.y}, {c.x, c.y + r * 0.45f}, {c.x, c.y - r * 0.45f},
                                 p.C(kWhite, 0.8f));
    }
}
void Disc(const Pen& p) {
    p.Circle(0.5f, 0.5f, 0.5f, kWhite);
}
void Frame(const Pen& p) {
    // The outline follows the whole box with a fixed corner radius of 6 pixels; only its thickness
    // scales with the shorter side.
    p.list.AddRect({p.box.x0, p.box.y0}, {p.box.x1, p.box.y1}, p.C(kWhite), 6, 0, p.L(0.04f));
}

void Coin(const Pen& p) {
    p.Circle(0.5f, 0.5f, 0.45f, 0xB8860B);
    p.Circle(0.5f, 0.5f, 0.38f, kGold);
    p.Ring(0.5f, 0.5f, 0.3f, 0xFFE98A, 0.04f);
    p.Label("G", 0.5f, 0.52f, 0.42f, 0x8A5A00);
}
void Banknote(const Pen& p) {
    p.Rect(0.04f, 0.24f, 0.96f, 0.76f, 0x2E7D32, 0.06f);
    p.Rect(0.1f, 0.3f, 0.9f, 0.7f, 0x66BB6A, 0.04f);
    p.Circle(0.5f, 0.5f, 0.16f, 0x2E7D32);
    p.Label("$", 0.5f, 0.51f, 0.28f, 0xE8F5E9);
}
void Bolt(const Pen& p) {
    // The zigzag is not convex, so it is filled in three parts: an upper spike, a lower spike, and
    // a quad that uses two corners of each to join them.
    p.Polygon({{0.62f, 0.04f}, {0.56f, 0.5f}, {0.24f, 0.56f}}, 0xFFD600);
    p.Polygon({{0.44f, 0.48f}, {0.76f, 0.44f}, {0.38f, 0.96f}}, 0xFFD600);
    p.Polygon({{0.24f, 0.56f}, {0.56f, 0.5f}, {0.76f, 0.44f}, {0.44f, 0.48f}}, 0xFFD600);
}
void Grenade(const Pen& p) {
    p.Rect(0.4f, 0.1f, 0.62f, 0.26f, 0x555B52, 0.02f);
    p.Line(0.6f, 0.16f, 0.8f, 0.4f, 0x9E9E9E, 0.05f);
    p.Ring(0.34f, 0.16f, 0.07f, 0x9E9E9E, 0.035f);
    // Painted after the neck so that the body covers its foot; the grooves below then go on top of
    // the body.
    p.Circle(0.5f, 0.58f, 0.34f, 0x4B5D2E);
    for (float v : {0.46f, 0.6f, 0.74f}) p.Line(0.2f, v, 0.8f, v, 0x34421F, 0.03f);
    p.Line(0.5f, 0.26f, 0.5f, 0.92f, 0x34421F, 0.03f);
}
void Medkit(const Pen& p) {
    p.Rect(0.34f, 0.12f, 0.66f, 0.26f, 0xBDBDBD, 0.04f);
    // The case overlaps the lower edge of the handle, so no gap shows between them.
    p.Rect(0.08f, 0.22f, 0.92f, 0.88f, kWhite, 0.08f);
    p.Rect(0.42f, 0.32f, 0.58f, 0.78f, kRed);
    p.Rect(0.27f, 0.47f, 0.73f, 0.63f, kRed);
}
void Heart(const Pen& p) {
    p.Circle(0.32f, 0.38f, 0.2f, kRed);
    p.Circle(0.68f, 0.38f, 0.2f, kRed);
    // The triangle's top edge runs through the two lobes, closing the space beneath them and
    // drawing down to the point.
    p.Triangle(0.13f, 0.45f, 0.87f, 0.45f, 0.5f, 0.88f, kRed);
}
void StarShape(const Pen& p, bool filled) {
    ImVec2 points[10];
    for (int i = 0; i < 10; ++i) {
        // Starts at −90°, which is straight up because Y grows downwards, and steps 36° between
        // the outer radius 0.48 and the inner 0.2. The centre sits at 0.53 because the lower
        // points reach less far down than the top one reaches up.
        float angle = -float(M_PI) / 2 + float(i) * float(M_PI) / 5;
        float r = i % 2 == 0 ? 0.48f : 0.2f;
        points[i] = p.P(0.5f + r * std::cos(angle), 0.53f + r * std::sin(angle));
    }
    if (filled) {
        // A star is not convex: fill its five points and its centre separately.
        for (int i = 0; i < 10; i += 2) {
            // Each point joins its outer corner to the inner corners on either side; (i + 9) % 10
            // is the one before, which wraps from corner 0 to corner 9.
            p.list.AddTriangleFilled(points[(i + 9) % 10], points[i], points[i + 1], p.C(kGold));
        }
        // The odd corners are the five inner ones. They form a convex pentagon that fills the
        // middle.
        for (int i = 1; i < 10; i += 2) p.list.PathLineTo(points[i]);
        p.list.PathFillConvex(p.C(kGold));
    } else {
        p.list.AddPolyline(points, 10, p.C(0xBDBDBD), ImDrawFlags_Closed, p.L(0.04f));
    }
}
void Star(const Pen& p) {
    StarShape(p, true);
}
void StarEmpty(const Pen& p) {
    StarShape(p, false);
}
void Padlock(const Pen& p) {
    // A full ring stands in for the shackle: the body painted next hides its lower part, from 0.42
    // down.
    p.Ring(0.5f, 0.4f, 0.2f, 0x9E9E9E, 0.08f);
    p.Rect(0.2f, 0.42f, 0.8f, 0.9f, 0xF9A825, 0.06f);
    p.Circle(0.5f, 0.6f, 0.07f, kDark);
    p.Rect(0.47f, 0.6f, 0.53f, 0.76f, kDark);
}
void Crosshair(const Pen& p) {
    // Each array is one arm as start and end point. The arms stop at 0.38 and 0.62, leaving a gap
    // around the centre dot.
    for (auto [u0, v0, u1, v1] :
         {std::array{0.5f, 0.05f, 0.5f, 0.38f}, std::array{0.5f, 0.62f, 0.5f, 0.95f},
          std::array{0.05f, 0.5f, 0.38f, 0.5f}, std::array{0.62f, 0.5f, 0.95f, 0.5f}}) {
        p.Line(u0, v0, u1, v1, kWhite, 0.06f);
    }
    p.Circle(0.5f, 0.5f, 0.04f, kWhite);
}
void FireIcon(const Pen& p) {
    // A round going off: the cartridge and its flash.
    p.Polygon({{0.5f, 0.1f}, {0.62f, 0.3f}, {0.62f, 0.62f}, {0.38f, 0.62f}, {0.38f, 0.3f}},
              0xE0A040);
    p.Rect(0.36f, 0.62f, 0.64f, 0.88f, 0xC28A2E, 0.02f);
    p.Ring(0.5f, 0.5f, 0.46f, kRed, 0.05f);
}
void Scope(const Pen& p) {
    p.Ring(0.5f, 0.5f, 0.4f, kWhite, 0.07f);
    p.Line(0.5f, 0.16f, 0.5f, 0.84f, kWhite, 0.035f);
    p.Line(0.16f, 0.5f, 0.84f, 0.5f, kWhite, 0.035f);
    p.Circle(0.5f, 0.5f, 0.05f, kRed);
}
void Reload(const Pen& p) {
    // The arc runs clockwise on screen from 27° to 315°, leaving a 72° opening at the right. It
    // ends near (0.74, 0.26), where the arrowhead is painted over it.
    p.list.PathArcTo(p.P(0.5f, 0.5f), p.L(0.34f), float(M_PI) * 0.15f, float(M_PI) * 1.75f, 24);
    p.list.PathStroke(p.C(kWhite), 0, p.L(0.08f));
    p.Triangle(0.74f, 0.16f, 0.9f, 0.42f, 0.62f, 0.42f, kWhite);
}
void Swap(const Pen& p) {
    p.Line(0.14f, 0.36f, 0.72f, 0.36f, kWhite, 0.07f);
    p.Triangle(0.7f, 0.2f, 0.9f, 0.36f, 0.7f, 0.52f, kWhite);
    p.Line(0.28f, 0.66f, 0.86f, 0.66f, kWhite, 0.07f);
    p.Triangle(0.3f, 0.5f, 0.1f, 0.66f, 0.3f, 0.82f, kWhite);
}
void Pause(const Pen& p) {
    p.Rect(0.24f, 0.18f, 0.42f, 0.82f, kWhite, 0.03f);
    p.Rect(0.58f, 0.18f, 0.76f, 0.82f, kWhite, 0.03f);
}
void Play(const Pen& p) {
    p.Triangle(0.28f, 0.16f, 0.84f, 0.5f, 0.28f, 0.84f, kWhite);
}
void Gear(const Pen& p) {
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * float(M_PI) / 4;
        // The teeth start at radius 0.26, inside the body's 0.32, so the disc painted afterwards
        // covers their roots and no gap appears.
        p.Line(0.5f + 0.26f * std::cos(a), 0.5f + 0.26f * std::sin(a), 0.5f + 0.44f * std::cos(a),
               0.5f + 0.44f * std::sin(a), 0xB0BEC5, 0.14f);
    }
    p.Circle(0.5f, 0.5f, 0.32f, 0xB0BEC5);
    // The hole is a dark disc, not a transparent opening.
    p.Circle(0.5f, 0.5f, 0.13f, kDark);
}
void ArrowLeft(const Pen& p) {
    // The shaft begins inside the head, which reaches to 0.44, so the two join without a seam.
    p.Line(0.3f, 0.5f, 0.86f, 0.5f, kWhite, 0.1f);
    p.Triangle(0.1f, 0.5f, 0.44f, 0.2f, 0.44f, 0.8f, kWhite);
}
void ArrowUp(const Pen& p) {
    p.Polygon({{0.5f, 0.06f}, {0.86f, 0.9f}, {0.5f, 0.7f}, {0.14f, 0.9f}}, kWhite);
}
void Cross(const Pen& p) {
    p.Line(0.2f, 0.2f, 0.8f, 0.8f, kWhite, 0.12f);
    p.Line(0.8f, 0.2f, 0.2f, 0.8f, kWhite, 0.12f);
}
void Tick(const Pen& p) {
    p.Line(0.14f, 0.52f, 0.4f, 0.78f, kGreen, 0.12f);
    p.Line(0.4f, 0.78f, 0.88f, 0.22f, kGreen, 0.12f);
}
// Draws a skull around (u, v), with every offset multiplied by s. It reaches from 0.35 × s above v
// to 0.3 × s below: at v = 0.5 and s = 1.2 that is 0.08 to 0.86. The eyes and nose come last, on
// top of the bone.
void SkullAt(const Pen& p, float u, float v, float s) {
    p.Circle(u, v - 0.05f * s, 0.3f * s, 0xEEEEEE);
    p.Rect(u - 0.18f * s, v + 0.1f * s, u + 0.18f * s, v + 0.3f * s, 0xEEEEEE, 0.04f * s);
    p.Circle(u - 0.12f * s, v - 0.04f * s, 0.08f * s, kDark);
    p.Circle(u + 0.12f * s, v - 0.04f * s, 0.08f * s, kDark);
    p.Triangle(u, v + 0.06f * s, u - 0.04f * s, v + 0.14f * s, u + 0.04f * s, v + 0.14f * s, kDark);
}
void Skull(const Pen& p) {
    SkullAt(p, 0.5f, 0.48f, 1.4f);
}
void Headshot(const Pen& p) {
    SkullAt(p, 0.5f, 0.5f, 1.2f);
    // The skull's round part is centred at 0.5 − 0.05 × 1.2 = 0.44, so the ring and side marks use
    // that height; change them together with the SkullAt call.
    p.Ring(0.5f, 0.44f, 0.3f, kRed, 0.05f);
    p.Line(0.5f, 0.04f, 0.5f, 0.24f, kRed, 0.05f);
    p.Line(0.06f, 0.44f, 0.24f, 0.44f, kRed, 0.05f);
    p.Line(0.76f, 0.44f, 0.94f, 0.44f, kRed, 0.05f);
}
template <int Kills>
void Streak(const Pen& p) {
    // A badge with one skull per kill in the streak, hotter colours for longer streaks.
    constexpr unsigned kBadge[] = {0x546E7A, 0x2E7D32, 0xF9A825, 0xEF6C00, 0xC62828};
    // Kills indexes the colours from 1, so it must stay within 1 to 5; a longer streak needs
    // another colour here and its own entry in kArt.
    p.Rect(0.02f, 0.18f, 0.98f, 0.82f, kBadge[Kills - 1], 0.12f);
    p.list.AddRect(p.P(0.02f, 0.18f), p.P(0.98f, 0.82f), p.C(kGold), p.L(0.12f), 0, p.L(0.03f));
    // Shares 0.9 of the width among the skulls. Three kills give a step of 0.3, centres at 0.2,
    // 0.5 and 0.8, and a scale of 0.66, so neighbours overlap slightly. The cap of 0.9 keeps one
    // or two skulls within the badge's height.
    float step = 0.9f / float(Kills);
    float scale = std::min(0.9f, step * 2.2f);
    for (int i = 0; i < Kills; ++i) SkullAt(p, 0.05f + step * (float(i) + 0.5f), 0.5f, scale);
}

// Weapons face right, as shop pictures do.
void Rifle(const Pen& p) {
    p.Rect(0.04f, 0.42f, 0.7f, 0.52f, 0x37474F, 0.01f);
    p.Rect(0.7f, 0.45f, 0.96f, 0.49f, 0x263238);
    p.Polygon({{0.04f, 0.44f}, {0.2f, 0.44f}, {0.2f, 0.62f}, {0.04f, 0.66f}}, 0x5D4037);
    p.Polygon({{0.4f, 0.52f}, {0.48f, 0.52f}, {0.46f, 0.7f}, {0.4f, 0.7f}}, 0x263238);
    p.Polygon({{0.28f, 0.52f}, {0.34f, 0.52f}, {0.32f, 0.64f}, {0.26f, 0.64f}}, 0x37474F);
    p.Rect(0.34f, 0.38f, 0.5f, 0.42f, 0x263238);
}
void Sniper(const Pen& p) {
    p.Rect(0.04f, 0.46f, 0.8f, 0.53f, 0x3E4A3D, 0.01f);
    p.Rect(0.8f, 0.48f, 0.98f, 0.51f, 0x263238);
    p.Polygon({{0.04f, 0.47f}, {0.22f, 0.47f}, {0.22f, 0.6f}, {0.04f, 0.66f}}, 0x5D4037);
    // The raised block and the small mount below it set this silhouette apart from Rifle.
    p.Rect(0.32f, 0.36f, 0.56f, 0.43f, 0x212121, 0.03f);
    p.Rect(0.4f, 0.43f, 0.44f, 0.46f, 0x212121);
    p.Polygon({{0.3f, 0.53f}, {0.35f, 0.53f}, {0.33f, 0.64f}, {0.28f, 0.64f}}, 0x37474F);
}
void Shotgun(const Pen& p) {
    p.Rect(0.04f, 0.44f, 0.92f, 0.5f, 0x424242, 0.01f);
    p.Rect(0.46f, 0.5f, 0.8f, 0.55f, 0x6D4C41, 0.02f);
    p.Polygon({{0.04f, 0.45f}, {0.24f, 0.45f}, {0.24f, 0.56f}, {0.04f, 0.64f}}, 0x6D4C41);
    p.Polygon({{0.28f, 0.5f}, {0.34f, 0.5f}, {0.32f, 0.62f}, {0.26f, 0.62f}}, 0x424242);
}
void Smg(const Pen& p) {
    p.Rect(0.16f, 0.4f, 0.74f, 0.52f, 0x37474F, 0.02f);
    p.Rect(0.74f, 0.44f, 0.9f, 0.48f, 0x263238);
    p.Rect(0.04f, 0.42f, 0.16f, 0.46f, 0x263238);
    p.Polygon({{0.3f, 0.52f}, {0.38f, 0.52f}, {0.36f, 0.66f}, {0.3f, 0.66f}}, 0x263238);
    p.Polygon({{0.46f, 0.52f}, {0.52f, 0.52f}, {0.52f, 0.74f}, {0.46f, 0.74f}}, 0x212121);
}
void Pistol(const Pen& p) {
    p.Rect(0.2f, 0.36f, 0.82f, 0.48f, 0x455A64, 0.02f);
    p.Polygon({{0.22f, 0.48f}, {0.4f, 0.48f}, {0.36f, 0.78f}, {0.18f, 0.78f}}, 0x37474F);
    // The ring's top, 0.54 − 0.06, lies on the lower edge of the slide at 0.48, so it hangs from
    // it as a trigger guard.
    p.Ring(0.44f, 0.54f, 0.06f, 0x37474F, 0.03f);
}
void Knife(const Pen& p) {
    p.Polygon({{0.42f, 0.42f}, {0.9f, 0.44f}, {0.96f, 0.5f}, {0.42f, 0.56f}}, 0xCFD8DC);
    // Overlaps the root of the blade and meets the handle at 0.38, hiding the join.
    p.Rect(0.38f, 0.38f, 0.43f, 0.62f, 0x455A64);
    p.Rect(0.06f, 0.44f, 0.38f, 0.56f, 0x4E342E, 0.04f);
}
void Wheel(const Pen& p) {
    constexpr unsigned kSlices[] = {0xE53935, 0xFDD835, 0x43A047, 0x1E88E5,
                                    0x8E24AA, 0xFB8C00, 0x00ACC1, 0xD81B60};
    for (int i = 0; i < 8; ++i) {
        // Slice 0 starts at the top, and each further one follows 45° clockwise.
        float a0 = float(i) * float(M_PI) / 4 - float(M_PI) / 2, a1 = a0 + float(M_PI) / 4;
        // Starting the path at the centre turns the arc into a wedge, which at 45° is convex and
        // can be filled in one go.
        p.list.PathLineTo(p.P(0.5f, 0.5f));
        p.list.PathArcTo(p.P(0.5f, 0.5f), p.L(0.47f), a0, a1, 8);
        p.list.PathFillConvex(p.C(kSlices[i]));
    }
    p.Ring(0.5f, 0.5f, 0.47f, kWhite, 0.03f);
    // The hub covers the spot where the eight tips meet.
    p.Circle(0.5f, 0.5f, 0.08f, kWhite);
}

void DefaultLook(const Pen& p, std::string_view name) {
    float r = std::min(10.0f, (p.box.y1 - p.box.y0) * 0.2f);
    p.list.AddRectFilled({p.box.x0, p.box.y0}, {p.box.x1, p.box.y1}, p.C(0x607D8B), r);
    p.list.AddRect({p.box.x0, p.box.y0}, {p.box.x1, p.box.y1}, p.C(0xCFD8DC), r, 0, 2);
    // A string_view need not end in a zero byte, and the text calls below read up to one.
    std::string text(name);
    // 30% of the height within readable limits: a box 40 high gets size 12, one 100 high is held
    // at 22.
    float size = std::clamp((p.box.y1 - p.box.y0) * 0.3f, 9.0f, 22.0f);
    // Measured with the same wrap width as the drawing below, the box less 4 pixels, so that
    // wrapped text is centred correctly too.
    ImVec2 extent = p.font->CalcTextSizeA(size, FLT_MAX, p.box.x1 - p.box.x0 - 4, text.c_str());
    ImVec2 at{(p.box.x0 + p.box.x1 - extent.x) * 0.5f, (p.box.y0 + p.box.y1 - extent.y) * 0.5f};
    p.list.AddText(p.font, size, at, p.C(kWhite), text.c_str(), nullptr, p.box.x1 - p.box.x0 - 4);
}

struct Art {
    std::string_view name;
    void (*draw)(const Pen&);
};
// Names must match exactly, including case. Several names may share one drawing, and a new sprite
// needs only a function and an entry here.
constexpr Art kArt[] = {
    {"", Plain},
    {"panel", RoundedPanel},
    {"bar", Bar},
    {"particles", Particles},
    {"circle", Disc},
    {"knob", Disc},
    {"frame", Frame},
    {"minimapFrame", Frame},
    {"cash", Banknote},
    {"gold", Coin},
    {"coin", Coin},
    {"energy", Bolt},
    {"gernade", Grenade},
    {"grenade", Grenade},
    {"health", Medkit},
    {"medkit", Medkit},
    {"heart", Heart},
    {"star", Star},
    {"starEmpty", StarEmpty},
    {"lock", Padlock},
    {"crosshair", Crosshair},
    {"fire", FireIcon},
    {"aim", Scope},
    {"zoom", Scope},
    {"reload", Reload},
    {"switchWeapon", Swap},
    {"pause", Pause},
    {"play", Play},
    {"settings", Gear},
    {"back", ArrowLeft},
    {"arrowUp", ArrowUp},
    {"close", Cross},
    {"check", Tick},
    {"skull", Skull},
    {"headshot", Headshot},
    {"killstreak1", Streak<1>},
    {"killstreak2", Streak<2>},
    {"killstreak3", Streak<3>},
    {"killstreak4", Streak<4>},
    {"killstreak5", Streak<5>},
    {"rifle", Rifle},
    {"sniper", Sniper},
    {"shotgun", Shotgun},
    {"smg", Smg},
    {"pistol", Pistol},
    {"knife", Knife},
    {"wheel", Wheel},
};

// A linear search in which the first match wins. The pointer refers to the constant table and
// stays valid; null means the name has no drawing.
const Art* Find(std::string_view name) {
    for (const Art& art : kArt) {
        if (art.name == name) return &art;
    }
    return nullptr;
}

}  // namespace

// Paints over whatever the list already holds. Coin, Banknote and DefaultLook write text, so they
// need a usable labelFont.
void DrawSprite(ImDrawList& list, std::string_view sprite, SpriteBox box, unsigned tint,
                ImFont* labelFont) {
    // An empty or inverted box draws nothing, which also keeps side() above zero for every
    // drawing.
    if (box.x1 <= box.x0 || box.y1 <= box.y0) return;
    Pen pen{list, box, ImGui::ColorConvertU32ToFloat4(tint), labelFont};
    if (const Art* art = Find(sprite)) {
        art->draw(pen);
    } else {
        DefaultLook(pen, sprite);
    }
}
