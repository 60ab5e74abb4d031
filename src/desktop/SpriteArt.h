#pragma once

#include <string_view>
#include <vector>

struct ImDrawList;
struct ImFont;

// The pictures the game names by sprite, drawn from shapes: there are no image files. Each is
// readable at a glance at icon size — a coin, a banknote, a grenade, a medkit, a star, weapon
// silhouettes, the HUD's fire, aim, reload and pause icons, kill-streak badges — and takes the
// image's colour as a tint (white shows the drawing's own colours).

// Where a sprite is drawn: window pixels, top-left origin, y down.
struct SpriteBox {
    float x0, y0, x1, y1;
};

// Draws `sprite` filling the box. The empty name is a plain rectangle of the tint colour (a
// panel, a bar); a name without a drawing gets the default look, a rounded rectangle in the
// tint labelled with the name in `labelFont`, so a missing drawing shows which one it is.
// `tint` is ImGui's packed colour.
void DrawSprite(ImDrawList& list, std::string_view sprite, SpriteBox box, unsigned tint,
                ImFont* labelFont);
