#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiRect.h"
#include "platform/ui/UiViewport.h"

struct AdBanner;
struct HouseAd;
struct ImDrawList;
struct ImFont;
class Runtime;
class SceneObject;

// Where a UI object asks for the world seen from above: an active Image whose sprite is
// "minimap" is not a picture but the window through which the minimap's top-down view shows.
inline constexpr const char* kMinimapSprite = "minimap";

// Draws the scene's UI model into ImGui draw lists, on the reference screen scaled into the
// window by `viewport`: every active canvas bottom first, each tree parents before children.
//
//   Image      its sprite (see SpriteArt.h) tinted by its colour, cut to its fill fraction
//              (Horizontal from the left, Vertical from the bottom, Radial360 clockwise from
//              twelve), turned with its transform's roll
//   Text       its colour runs, wrapped in its rect and placed by its alignment
//   Button     a plain panel when it has no Image; darker while pressed, faded when not
//              interactable (the look carries to everything under the control)
//   Slider     a track, the part up to its value filled, and a knob
//   Toggle     a box at its left end, ticked while on
//   TouchStick a ring with its knob where the stick is deflected
//   TouchButton without an Image, a disc labelled with its input's name
//
// The on-screen controls (stick, look pad, touch buttons) are left out while TouchInput has
// them hidden, because the player is on keys, mouse or a pad.
//
// A minimap window (kMinimapSprite) calls `drawMinimap` with its rect in window pixels (top-left
// origin) while the draw list is replayed, so it lands between what lies under it and over it.
class UiPainter {
public:
    // The font must stay alive while the painter draws with it; it is drawn at any size.
    explicit UiPainter(ImFont* font) : font(font) {}

    using MinimapDraw = std::function<void(const UiRectangle& windowRect)>;
    // Paints every canvas into `list`. Minimap requests hold on to `drawMinimap` until the list
    // has been rendered, which the caller does before the next Paint.
    void Paint(const Runtime& runtime, const UiViewport& viewport, ImDrawList& list,
               MinimapDraw drawMinimap);

    // The banner strip, 640 × 60 reference pixels at its position, over the game's UI.
    void PaintBanner(const AdBanner& banner, const UiViewport& viewport, ImDrawList& list) const;
    // Where the banner's strip lies, in window pixels.
    static UiRectangle BannerRect(const AdBanner& banner, const UiViewport& viewport);

    // The full-screen house advertisement over everything (see HouseAdOverlay.h for its parts).
    void PaintHouseAd(const HouseAd& ad, const UiViewport& viewport, ImDrawList& list) const;

    // A line of warning across the top of the screen, over everything but a house ad.
    void PaintNotice(const std::string& text, const UiViewport& viewport, ImDrawList& list) const;

    // Called back from the rendering of the list, for one minimap window.
    void DrawMinimapRequest(const UiRectangle& windowRect) const;

    // What the last Paint put on the screen, in window pixels and in drawing order (`order`
    // counts the objects painted), for checking a layout: every label with its rect and the
    // rect its letters cover, and every picture solid enough to hide what lies under it (at
    // least half opaque, not an outline such as a frame).
    struct PaintedLabel {
        const SceneObject* object;
        UiRectangle box, ink;
        int order;
    };
    struct PaintedCover {
        const SceneObject* object;
        UiRectangle rect;
        int order;
    };
    const std::vector<PaintedLabel>& paintedLabels() const { return labels; }
    const std::vector<PaintedCover>& paintedCovers() const { return covers; }

private:
    struct Look {
        bool pressed = false;
        bool disabled = false;
    };
    void PaintObject(SceneObject& object, const UiPlacement& placement, const UiViewport& viewport,
                     ImDrawList& list);
    void PaintText(const SceneObject& object, const UiRectangle& rect, float scale, Look look,
                   ImDrawList& list);
    void AddMinimap(const UiRectangle& rect, ImDrawList& list);
    static Look LookOf(const SceneObject& object);

    ImFont* font;
    // The touch controls' choice for the frame being painted (see TouchInput).
    bool onScreenControlsShown = true;
    MinimapDraw minimapDraw;
    std::vector<PaintedLabel> labels;
    std::vector<PaintedCover> covers;
    // The requests of the draw list being built; ImGui calls back with a pointer to one.
    std::vector<std::unique_ptr<std::pair<UiPainter*, UiRectangle>>> minimapRequests;
};

// A colour 0–1 as ImGui packs it, alpha multiplied by `alpha`.
unsigned PackedColor(float r, float g, float b, float a);
