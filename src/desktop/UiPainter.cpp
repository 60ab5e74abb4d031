/*
 * Turns the scene's UI tree into ImGui draw commands. Paint clears the state of the previous frame
 * and then walks the canvases in drawing order. PaintObject maps each object's rect to window
 * pixels, finds the pressed or disabled look it inherits, draws its controls and text, and finally
 * turns the vertices just added by the object's roll. Labels and solid pictures are noted along
 * the way, so their lists describe only the latest Paint. Minimap windows become callbacks in the
 * list, which hold pointers into this painter until the list is rendered. The banner, notice and
 * house ad are painted by separate calls that leave those lists alone.
 */
#include "desktop/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "desktop/HouseAdOverlay.h"
#include "desktop/SpriteArt.h"
#include "desktop/TextLayout.h"
#include "platform/packages/ads/AdBanner.h"
#include "platform/packages/ads/HouseAd.h"
#include "platform/packages/touch/TouchButton.h"
#include "platform/packages/touch/TouchInput.h"
#include "platform/packages/touch/TouchStick.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

constexpr float kPressedShade = 0.75f;
constexpr float kDisabledAlpha = 0.45f;
// Lines a little taller than the letters, as labels on the reference screen are laid out.
constexpr float kLineSpacing = 1.15f;

// The extra alpha multiplies the colour's own, so a tint of alpha 0.5 packed with 0.3 comes out at
// 0.15.
unsigned Packed(Color c, float alpha = 1) {
    return PackedColor(c.r, c.g, c.b, c.a * alpha);
}

// Alpha is left alone, so a shaded colour hides as much of what lies under it as before.
Color Shaded(Color c, float shade) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

// A look applied to a colour: pressed controls darken, disabled ones fade to grey.
Color WithLook(Color c, bool pressed, bool disabled) {
    // The two looks add up: white that is both pressed and disabled is first darkened to 0.75 and
    // then faded to alpha 0.45.
    if (pressed) c = Shaded(c, kPressedShade);
    if (disabled) {
        // Each channel moves halfway to the average of the three. For {1, 0.4, 0.1} the grey is
        // 0.5, which gives {0.75, 0.45, 0.3}, so a hint of the hue survives.
        float grey = (c.r + c.g + c.b) / 3;
        c = {(c.r + grey) * 0.5f, (c.g + grey) * 0.5f, (c.b + grey) * 0.5f, c.a * kDisabledAlpha};
    }
    return c;
}

// The roll of the object on screen, radians, counter-clockwise as the reference screen counts.
float RollOf(const SceneObject& object) {
    // The turned right-hand axis shows the roll directly: unturned it is (1, 0) and gives 0, a
    // quarter turn makes it (0, 1) and gives half pi.
    Vector3 right = object.transform().rotation() * Vector3::right();
    return std::atan2(right.y, right.x);
}

// Turns what was added to the list since `firstVertex` about `centre` (window pixels, y down).
void RotateSince(ImDrawList& list, int firstVertex, ImVec2 centre, float roll) {
    // The window's y runs down, so a counter-clockwise turn on the reference screen is clockwise
    // here.
    float s = std::sin(-roll), c = std::cos(-roll);
    // Works on vertices already in the list, so the caller must note the buffer's size before it
    // draws anything that should turn.
    for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
        ImVec2& p = list.VtxBuffer[i].pos;
        // Both offsets are read before the position is overwritten, because each new coordinate
        // depends on both old ones.
        float x = p.x - centre.x, y = p.y - centre.y;
        p = {centre.x + x * c - y * s, centre.y + x * s + y * c};
    }
}

// The upright rect holding `rect` turned by `roll` (radians, as RotateSince turns) about
// `centre`.
UiRectangle TurnedBounds(const UiRectangle& rect, ImVec2 centre, float roll) {
    float s = std::sin(-roll), c = std::cos(-roll);
    // The bounds start inside out, so the first corner replaces all four values.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // The extremes of a turned rect lie at its corners, so four points are enough. A 100 × 20 rect
    // turned a quarter about its middle has corners at ±10 across and ±50 down, giving 20 × 100.
    for (float cx : {rect.x, rect.x + rect.width}) {
        for (float cy : {rect.y, rect.y + rect.height}) {
            float x = cx - centre.x, y = cy - centre.y;
            float px = centre.x + x * c - y * s, py = centre.y + x * s + y * c;
            x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px),
            y1 = std::max(y1, py);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Goes from a corner and a size to two opposite corners, the form the sprite and shape painters
// take.
SpriteBox BoxOf(const UiRectangle& windowRect) {
    return {windowRect.x, windowRect.y, windowRect.x + windowRect.width,
            windowRect.y + windowRect.height};
}

void PaintRadialFill(ImDrawList& list, SpriteBox box, float fill, unsigned color) {
    ImVec2 centre{(box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f};
    float radius = std::min(box.x1 - box.x0, box.y1 - box.y0) * 0.5f;
    // Clockwise from twelve o'clock, in the window's y-down angles.
    float start = -float(M_PI) * 0.5f;
    // Starting the path at the centre makes the closed shape a pie slice; the arc alone would be
    // closed by a straight chord.
    list.PathLineTo(centre);
    // With y running down, growing angles go clockwise. A fill of 0.25 ends at angle 0, which is
    // three o'clock.
    list.PathArcTo(centre, radius, start, start + fill * 2 * float(M_PI), 48);
    list.PathFillConvex(color);
}

void PaintImage(const Image& image, SpriteBox box, Color tint, ImDrawList& list, ImFont* font) {
    // The fill amount counts only for the Filled type; other types are drawn whole whatever it
    // holds.
    float fill = image.type == Image::Type::Filled ? image.fillAmount() : 1.0f;
    if (fill <= 0) return;
    // A full picture needs no cutting. This also means a radial dial that reaches 1 is drawn as
    // the plain sprite in its full tint, without the faint layer.
    if (fill >= 1) {
        DrawSprite(list, image.sprite, box, Packed(tint), font);
        return;
    }
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            // The sprite is still drawn over its whole box and merely clipped, so it is cut off
            // rather than squeezed. For a box from x 100 to 300 and a fill of 0.25, the clip ends
            // at 150. Passing true keeps the cut within the clip already in force, and each push
            // needs its pop or later objects would be cut too.
            list.PushClipRect({box.x0, box.y0}, {box.x0 + (box.x1 - box.x0) * fill, box.y1}, true);
            DrawSprite(list, image.sprite, box, Packed(tint), font);
            list.PopClipRect();
            break;
        case Image::FillMethod::Vertical:
            // Window y runs down, so filling from the bottom moves the top edge: from y 100 to 200
            // with a fill of 0.3, the clip starts at 170.
            list.PushClipRect({box.x0, box.y1 - (box.y1 - box.y0) * fill}, {box.x1, box.y1}, true);
            DrawSprite(list, image.sprite, box, Packed(tint), font);
            list.PopClipRect();
            break;
        case Image::FillMethod::Radial360:
            // The whole picture faint, the filled sweep strong over it: a cool-down dial.
            DrawSprite(list, image.sprite, box, Packed(tint, 0.3f), font);
            PaintRadialFill(list, box, fill, Packed(tint, 0.7f));
            break;
    }
}

// All sizes follow the box's height. At 40 pixels high and 200 wide, the track is 12 thick and the
// knob's radius 18, so the knob's centre travels from 18 to 182 and stands at 100 for a value of
// one half.
void PaintSlider(const Slider& slider, SpriteBox box, Color tint, ImDrawList& list) {
    float height = box.y1 - box.y0;
    float trackHeight = std::max(4.0f, height * 0.3f);
    float middle = (box.y0 + box.y1) * 0.5f;
    // The knob's radius is never smaller than the track is thick. In a box 8 pixels high the track
    // is held at 4, and so is the radius, which would otherwise be 3.6.
    float knobRadius = std::max(trackHeight, height * 0.45f);
    // The ends are drawn in by the knob's radius so that it does not stick out at either extreme.
    // In a box too narrow for that, the track shrinks to nothing instead of running backwards.
    float left = box.x0 + knobRadius, right = std::max(left, box.x1 - knobRadius);
    float at = left + (right - left) * slider.normalizedValue();
    list.AddRectFilled({left, middle - trackHeight * 0.5f}, {right, middle + trackHeight * 0.5f},
                       Packed(Shaded(tint, 0.3f)), trackHeight * 0.5f);
    // Multiplying by the tint channel by channel lets the filled part darken or fade with the
    // control.
    list.AddRectFilled({left, middle - trackHeight * 0.5f}, {at, middle + trackHeight * 0.5f},
                       Packed(Color{0.95f * tint.r, 0.7f * tint.g, 0.2f * tint.b, tint.a}),
                       trackHeight * 0.5f);
    list.AddCircleFilled({at, middle}, knobRadius, Packed(tint), 24);
}

void PaintToggle(const Toggle& toggle, SpriteBox box, Color tint, ImDrawList& list) {
    // The box is a square on the shorter side, at the left and centred vertically; a rect of 200 ×
    // 30 gets a 30-pixel square and leaves the rest free.
    float side = std::min(box.y1 - box.y0, box.x1 - box.x0);
    float top = (box.y0 + box.y1 - side) * 0.5f;
    ImVec2 a{box.x0, top}, b{box.x0 + side, top + side};
    list.AddRectFilled(a, b, Packed(Shaded(tint, 0.25f)), side * 0.15f);
    list.AddRect(a, b, Packed(tint), side * 0.15f, 0, std::max(1.5f, side * 0.08f));
    if (toggle.isOn()) {
        // The tick is two strokes that meet at (0.42, 0.74) of the square, so that point must stay
        // the same in both. Only the tint's alpha is used: the tick fades when disabled but does
        // not darken when pressed.
        list.AddLine({a.x + side * 0.22f, a.y + side * 0.52f},
                     {a.x + side * 0.42f, a.y + side * 0.74f},
                     Packed(Color{0.3f, 0.9f, 0.4f, tint.a}), side * 0.12f);
        list.AddLine({a.x + side * 0.42f, a.y + side * 0.74f},
                     {a.x + side * 0.8f, a.y + side * 0.28f},
                     Packed(Color{0.3f, 0.9f, 0.4f, tint.a}), side * 0.12f);
    }
}

void PaintStick(const TouchStick& stick, SpriteBox box, Color tint, ImDrawList& list) {
    ImVec2 centre{(box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f};
    float radius = std::min(box.x1 - box.x0, box.y1 - box.y0) * 0.5f;
    list.AddCircleFilled(centre, radius, Packed(Color{0.1f, 0.1f, 0.12f, 0.35f * tint.a}), 40);
    list.AddCircle(centre, radius, Packed(tint, 0.7f), 40, std::max(2.0f, radius * 0.05f));
    // The knob follows the deflection; y is up on the stick and down in the window.
    Vector2 knob = stick.knob();
    // The knob's centre moves 0.6 of the radius and the knob itself takes 0.4, so a deflection of
    // length 1 brings its edge just to the ring.
    ImVec2 at{centre.x + knob.x * radius * 0.6f, centre.y - knob.y * radius * 0.6f};
    list.AddCircleFilled(at, radius * 0.4f, Packed(tint, 0.85f), 32);
}

void PaintTouchButton(const TouchButton& button, SpriteBox box, Color tint, ImDrawList& list,
                      ImFont* font) {
    ImVec2 centre{(box.x0 + box.x1) * 0.5f, (box.y0 + box.y1) * 0.5f};
    float radius = std::min(box.x1 - box.x0, box.y1 - box.y0) * 0.5f;
    list.AddCircleFilled(centre, radius, Packed(Color{0.12f, 0.12f, 0.14f, 0.55f * tint.a}), 40);
    list.AddCircle(centre, radius, Packed(tint, 0.8f), 40, std::max(2.0f, radius * 0.06f));
    float size = radius * 0.45f;
    // The name wraps at 1.8 radii, and the same width is passed when drawing; with different
    // widths the measured extent would not centre the text. For a radius of 50 the letters are
    // 22.5 pixels and the wrap width is 90.
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, radius * 1.8f, button.buttonName.c_str());
    list.AddText(font, size, {centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f}, Packed(tint),
                 button.buttonName.c_str(), nullptr, radius * 1.8f);
}

// Runs while the list is being rendered, not while it is built. The user data points at a pair
// owned by the painter's minimapRequests, so both the painter and that entry must still exist by
// then.
void MinimapCallback(const ImDrawList*, const ImDrawCmd* command) {
    auto* request = static_cast<std::pair<UiPainter*, UiRectangle>*>(command->UserCallbackData);
    request->first->DrawMinimapRequest(request->second);
}

// Pictures that are only a rim (or scattered dots): what lies under them still shows.
bool IsOutlineSprite(const std::string& sprite) {
    // Names are matched exactly, and a sprite not listed here counts as solid.
    return sprite == "frame" || sprite == "minimapFrame" || sprite == "particles" ||
           sprite == "crosshair";
}

}  // namespace

// Clamping holds channels pushed out of range, for instance by a bright tint, at the nearest end:
// 1.3 packs as 1.
unsigned PackedColor(float r, float g, float b, float a) {
    return ImGui::ColorConvertFloat4ToU32({std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f),
                                           std::clamp(b, 0.0f, 1.0f), std::clamp(a, 0.0f, 1.0f)});
}

void UiPainter::Paint(const Runtime& runtime, const UiViewport& viewport, ImDrawList& list,
                      MinimapDraw drawMinimap) {
    minimapDraw = std::move(drawMinimap);
    // Frees the pairs that the previous list's callbacks point to, so that list must not be
    // rendered after this.
    minimapRequests.clear();
    const auto* touch = runtime.GetService<TouchInput>();
    // A runtime without the touch service shows the on-screen controls.
    onScreenControlsShown = !touch || touch->onScreenControlsShown();
    labels.clear();
    covers.clear();
    for (Canvas* canvas : CanvasesInDrawOrder(runtime)) {
        ForEachInDrawOrder(*canvas, [&](SceneObject& object, const UiPlacement& placement) {
            PaintObject(object, placement, viewport, list);
        });
    }
}

void UiPainter::DrawMinimapRequest(const UiRectangle& windowRect) const {
    // An empty function is allowed: the window then simply shows what was painted under it.
    if (minimapDraw) minimapDraw(windowRect);
}

// Gathers the look from the object itself up to the nearest canvas, so a label or icon below a
// button changes along with it. One pressed or non-interactable control on the way is enough to
// set its flag.
UiPainter::Look UiPainter::LookOf(const SceneObject& object) {
    Look look;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const SceneObject* at = &t->gameObject();
        for (const auto& component : at->components()) {
            const auto* control = dynamic_cast<const UiControl*>(component.get());
            // A control whose component is switched off has no say, even if it is marked as not
            // interactable.
            if (!control || !control->enabled()) continue;
            look.pressed = look.pressed || control->pressed();
            look.disabled = look.disabled || !control->interactable;
        }
        // Checked after the canvas's own components, so a control on the canvas object still
        // counts while anything above it does not.
        if (at->GetComponent<Canvas>()) break;
    }
    return look;
}

void UiPainter::PaintObject(SceneObject& object, const UiPlacement& placement,
                            const UiViewport& viewport, ImDrawList& list) {
    if (!onScreenControlsShown && IsOnScreenControl(object)) return;
    UiRectangle rect = viewport.ToWindow(placement.rect());
    // An object without area paints nothing, its text included.
    if (rect.width <= 0 || rect.height <= 0) return;
    Look look = LookOf(object);
    SpriteBox box = BoxOf(rect);
    // Taken before the first shape, so that the turn at the end covers all of this object's
    // vertices and none of an earlier object's.
    int firstVertex = list.VtxBuffer.Size;

    const Image* image = object.GetComponent<Image>();
    // A disabled image is treated as absent, which lets a button fall back to its panel and a
    // touch button to its disc.
    if (image && !image->enabled()) image = nullptr;
    if (image && image->sprite == kMinimapSprite) {
        AddMinimap(rect, list);
    } else if (image) {
        PaintImage(*image, box, WithLook(image->color, look.pressed, look.disabled), list, font);
        // The order is the length of both lists together, so labels and covers share one sequence:
        // after two labels and one cover, the next entry gets 3.
        if (image->color.a >= 0.5f && !IsOutlineSprite(image->sprite))
            covers.push_back({&object, rect, int(labels.size() + covers.size())});
    }
    // The controls have no colour of their own here, so the look is applied to white and serves as
    // their tint.
    Color controlTint = WithLook(Color::White(), look.pressed, look.disabled);
    if (auto* button = object.GetComponent<Button>(); button && button->enabled() && !image) {
        DrawSprite(list, "panel", box,
                   Packed(WithLook(Color{0.16f, 0.2f, 0.26f, 0.9f}, look.pressed, look.disabled)),
                   font);
    }
    if (auto* slider = object.GetComponent<Slider>(); slider && slider->enabled()) {
        PaintSlider(*slider, box, controlTint, list);
    }
    if (auto* toggle = object.GetComponent<Toggle>(); toggle && toggle->enabled()) {
        PaintToggle(*toggle, box, controlTint, list);
    }
    if (auto* stick = object.GetComponent<TouchStick>(); stick && stick->enabled()) {
        PaintStick(*stick, box, controlTint, list);
    }
    if (auto* touch = object.GetComponent<TouchButton>(); touch && touch->enabled() && !image) {
        PaintTouchButton(*touch, box, controlTint, list, font);
    }
    // The rect already carries the tree's scale; the letters take the same share of it.
    PaintText(object, rect, viewport.scale * placement.scale.y, look, list);

    float roll = RollOf(object);
    // Nearly upright objects skip the turn, which spares the work on their vertices.
    if (std::abs(roll) > 1e-4f) {
        ImVec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
        RotateSince(list, firstVertex, centre, roll);
        // PaintText may have added no label for this object. The last entry then belongs to an
        // earlier one and must not be turned again.
        if (!labels.empty() && labels.back().object == &object) {
            labels.back().box = TurnedBounds(labels.back().box, centre, roll);
            labels.back().ink = TurnedBounds(labels.back().ink, centre, roll);
        }
    }
}

void UiPainter::PaintText(const SceneObject& object, const UiRectangle& rect, float scale,
                          Look look, ImDrawList& list) {
    const Text* text = object.GetComponent<Text>();
    if (!text || !text->enabled() || text->text.empty()) return;
    // Font sizes are in reference units: 30 at a scale of 0.5 is drawn at 15 pixels.
    float size = float(text->fontSize) * scale;
    if (size < 1) return;
    // Measures with the same font and size as the drawing below, so lines break where the letters
    // really end. A piece is a view into a longer string, so its end is passed explicitly instead
    // of relying on a terminator.
    auto measure = [&](std::string_view piece) {
        return font->CalcTextSizeA(size, FLT_MAX, 0, piece.data(), piece.data() + piece.size()).x;
    };
    std::vector<PlacedText> placed = LayOutText(text->runs(), rect.width, rect.height,
                                                text->alignment, size * kLineSpacing, measure);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const PlacedText& piece : placed) {
        x0 = std::min(x0, rect.x + piece.x);
        y0 = std::min(y0, rect.y + piece.y);
        x1 = std::max(x1, rect.x + piece.x + piece.width);
        // A line counts as tall as its letters, without the extra spacing. Two lines of size 20
        // starting at 0 and 23 therefore cover 43 pixels, not 46.
        y1 = std::max(y1, rect.y + piece.y + size);
    }
    // With no pieces the bounds are still inside out, so no label is noted.
    if (!placed.empty()) {
        labels.push_back(
            {&object, rect, {x0, y0, x1 - x0, y1 - y0}, int(labels.size() + covers.size())});
    }
    for (const PlacedText& piece : placed) {
        // Letters ignore the pressed look and keep their brightness on the darkened control; only
        // the disabled look reaches them.
        Color c = WithLook(piece.color, false, look.disabled);
        // A thin shadow keeps white labels readable over the bright sky.
        list.AddText(font, size, {rect.x + piece.x + size * 0.06f, rect.y + piece.y + size * 0.06f},
                     Packed(Color{0, 0, 0, 0.5f * c.a}), piece.text.c_str());
        // Drawn after the shadow so the letters lie on top of it.
        list.AddText(font, size, {rect.x + piece.x, rect.y + piece.y}, Packed(c),
                     piece.text.c_str());
    }
}

void UiPainter::AddMinimap(const UiRectangle& rect, ImDrawList& list) {
    // Each pair has its own heap allocation, so the address handed to ImGui stays valid when the
    // vector grows for a further minimap.
    minimapRequests.push_back(std::make_unique<std::pair<UiPainter*, UiRectangle>>(this, rect));
    list.AddCallback(MinimapCallback, minimapRequests.back().get());
    // The minimap's drawing may change the graphics state, so the backend is told to set up its
    // own again before the commands that follow.
    list.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
}

// Static and independent of the banner's visibility, so the strip's place can be asked for without
// a painter.
UiRectangle UiPainter::BannerRect(const AdBanner& banner, const UiViewport& viewport) {
    constexpr Vector2 kSize{640, 60};
    // Column and row of the position on the reference screen, bottom-left origin.
    Vector2 at;
    switch (banner.position) {
        case BannerPosition::TopLeft:
            // Positions name the strip's lower left corner, so a strip at the top starts its own
            // height below the screen's upper edge.
            at = {0, kUiReferenceSize.y - kSize.y};
            break;
        case BannerPosition::TopCenter:
            at = {(kUiReferenceSize.x - kSize.x) / 2, kUiReferenceSize.y - kSize.y};
            break;
        case BannerPosition::TopRight:
            at = {kUiReferenceSize.x - kSize.x, kUiReferenceSize.y - kSize.y};
            break;
        case BannerPosition::BottomLeft:
            at = {0, 0};
            break;
        case BannerPosition::BottomCenter:
            at = {(kUiReferenceSize.x - kSize.x) / 2, 0};
            break;
        case BannerPosition::BottomRight:
            at = {kUiReferenceSize.x - kSize.x, 0};
            break;
        case BannerPosition::Center:
            at = {(kUiReferenceSize.x - kSize.x) / 2, (kUiReferenceSize.y - kSize.y) / 2};
            break;
    }
    return viewport.ToWindow(UiRectangle{at.x, at.y, kSize.x, kSize.y});
}

void UiPainter::PaintBanner(const AdBanner& banner, const UiViewport& viewport,
                            ImDrawList& list) const {
    if (!banner.visible) return;
    UiRectangle strip = BannerRect(banner, viewport);
    // The corner colours go clockwise from the top left: top left, top right, bottom right, bottom
    // left.
    list.AddRectFilledMultiColor(
        {strip.x, strip.y}, {strip.x + strip.width, strip.y + strip.height},
        PackedColor(0.45f, 0.08f, 0.08f, 0.95f), PackedColor(0.2f, 0.05f, 0.1f, 0.95f),
        PackedColor(0.08f, 0.05f, 0.12f, 0.95f), PackedColor(0.3f, 0.1f, 0.05f, 0.95f));
    const char* text = "NEW MISSIONS EVERY WEEK  -  Ad";
    float size = strip.height * 0.4f;
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text);
    list.AddText(
        font, size,
        {strip.x + (strip.width - extent.x) * 0.5f, strip.y + (strip.height - extent.y) * 0.5f},
        PackedColor(1, 0.85f, 0.3f, 1), text);
}

// The strip is 40 reference units high and its text half of that. The text is not wrapped: it
// stays on its line, centred by its measured width.
void UiPainter::PaintNotice(const std::string& text, const UiViewport& viewport,
                            ImDrawList& list) const {
    constexpr float kHeight = 40;
    UiRectangle strip = viewport.ToWindow(
        UiRectangle{0, kUiReferenceSize.y - kHeight, kUiReferenceSize.x, kHeight});
    list.AddRectFilled({strip.x, strip.y}, {strip.x + strip.width, strip.y + strip.height},
                       PackedColor(0.6f, 0.05f, 0.05f, 0.92f));
    float size = strip.height * 0.5f;
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
    list.AddText(
        font, size,
        {strip.x + (strip.width - extent.x) * 0.5f, strip.y + (strip.height - extent.y) * 0.5f},
        PackedColor(1, 1, 1, 1), text.c_str());
}

void UiPainter::PaintHouseAd(const HouseAd& ad, const UiViewport& viewport,
                             ImDrawList& list) const {
    HouseAdLayout layout = HouseAdLayout::OnReferenceScreen();
    Vector2 window = viewport.windowSize;
    // Uses the window's size rather than the reference screen's rect, so margins beside the scaled
    // screen are covered as well.
    list.AddRectFilled({0, 0}, {window.x, window.y}, PackedColor(0.02f, 0.02f, 0.04f, 0.96f));

    UiRectangle poster = viewport.ToWindow(layout.poster);
    SpriteBox posterBox = BoxOf(poster);
    list.AddRectFilledMultiColor(
        {posterBox.x0, posterBox.y0}, {posterBox.x1, posterBox.y1},
        PackedColor(0.45f, 0.08f, 0.08f, 1), PackedColor(0.2f, 0.05f, 0.1f, 1),
        PackedColor(0.08f, 0.05f, 0.12f, 1), PackedColor(0.3f, 0.1f, 0.05f, 1));
    DrawSprite(list, "skull",
               {posterBox.x0 + poster.width * 0.38f, posterBox.y0 + poster.height * 0.12f,
                posterBox.x0 + poster.width * 0.62f, posterBox.y0 + poster.height * 0.55f},
               PackedColor(1, 1, 1, 1), font);
    // Centres a line across the poster. The size is in window pixels, so callers multiply by the
    // scale, and v is where the line's top lies as a share of the poster's height: 0.62 on a
    // 500-pixel poster is 310 down.
    auto centred = [&](const char* text, float size, float v, unsigned color) {
        ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, text);
        list.AddText(
            font, size,
            {posterBox.x0 + (poster.width - extent.x) * 0.5f, posterBox.y0 + poster.height * v},
            color, text);
    };
    float scale = viewport.scale;
    centred("NEW MISSIONS EVERY WEEK", 44 * scale, 0.62f, PackedColor(1, 0.85f, 0.3f, 1));
    // The placement's name is the SDK's, not the player's: say what the ad is for instead.
    bool rewarded = ad.placementId.find("Rewarded") != std::string::npos;
    centred(rewarded ? "Watch to the end for your reward" : "Advertisement", 22 * scale, 0.78f,
            PackedColor(0.9f, 0.9f, 0.9f, 0.8f));
    if (ad.testMode)
        centred("Test advertisement", 22 * scale, 0.86f, PackedColor(0.6f, 0.9f, 1, 0.9f));

    UiRectangle bar = viewport.ToWindow(layout.progress);
    // An ad without a positive length counts as fully played, which also avoids dividing by zero.
    // Otherwise 7.5 seconds of 30 fill a quarter of the bar, and overrunning the length leaves it
    // full.
    float played = ad.durationSeconds > 0
                       ? std::clamp(ad.elapsedSeconds / ad.durationSeconds, 0.0f, 1.0f)
                       : 1.0f;
    list.AddRectFilled({bar.x, bar.y}, {bar.x + bar.width, bar.y + bar.height},
                       PackedColor(1, 1, 1, 0.2f));
    list.AddRectFilled({bar.x, bar.y}, {bar.x + bar.width * played, bar.y + bar.height},
                       PackedColor(1, 0.8f, 0.2f, 1));

    UiRectangle skip = viewport.ToWindow(layout.skipButton);
    bool available = ad.skipAvailable();
    Color face = available ? Color{0.9f, 0.9f, 0.92f, 1} : Color{0.35f, 0.35f, 0.38f, 0.8f};
    list.AddRectFilled({skip.x, skip.y}, {skip.x + skip.width, skip.y + skip.height}, Packed(face),
                       8 * scale);
    // Rounded up so the countdown does not reach 0 early: 2.1 seconds left reads 3, and 0.2 reads
    // 1.
    std::string label =
        available ? "Skip" : "Skip in " + std::to_string(int(std::ceil(ad.secondsUntilSkip())));
    float size = 26 * scale;
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, label.c_str());
    list.AddText(
        font, size,
        {skip.x + (skip.width - extent.x) * 0.5f, skip.y + (skip.height - extent.y) * 0.5f},
        available ? PackedColor(0.1f, 0.1f, 0.1f, 1) : PackedColor(0.8f, 0.8f, 0.8f, 1),
        label.c_str());
}
