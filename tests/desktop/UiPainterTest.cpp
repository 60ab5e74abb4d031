/*
 * Runs the painter over small scenes and inspects the vertices, clip rectangles and callbacks it
 * leaves in an ImGui draw list, without rendering anything. The fixture opens an ImGui frame and
 * makes a canvas; a test hangs objects under that canvas, calls Paint and reads the list.
 * Reference coordinates are doubled on the way, so the screen's centre falls at (1280, 720) in the
 * window.
 */
#include "desktop/UiPainter.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <memory>
#include <optional>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestRuntime.h"

namespace {

// ImGui with its font built, and no window: draw lists are plain vertex data.
class UiPainterTest : public testing::Test {
protected:
    UiPainterTest() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Without a file name ImGui neither loads nor saves window settings, so no run can affect
        // another.
        io.IniFilename = nullptr;
        io.DisplaySize = {2560, 1440};
        io.DeltaTime = 1 / 60.0f;
        font = io.Fonts->AddFontDefault();
        unsigned char* pixels;
        int w, h;
        // Asked for only because it builds the font atlas, which has to be done before NewFrame;
        // the pixels are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::NewFrame();
        painter.emplace(font);
        canvas.AddComponent<Canvas>();
    }
    ~UiPainterTest() override {
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }

    // A picture of `size` reference pixels centred on the reference screen.
    SceneObject& Centred(const char* name, Vector2 size) {
        SceneObject& object = runtime->CreateObject(name, &canvas.transform());
        object.AddComponent<UiRect>().Place({0.5f, 0.5f}, {}, size);
        return object;
    }

    // Paints afresh on a window twice the reference size, so every reference pixel is two.
    ImDrawList& Paint(UiPainter::MinimapDraw minimap = {}) {
        // Each call replaces the previous list, so a reference returned earlier must not be used
        // after painting again. The reset comes first because it adds the draw command that
        // pushing a clip rectangle then updates.
        list = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
        list->_ResetForNewFrame();
        list->PushClipRectFullScreen();
        painter->Paint(*runtime, UiViewport::Fit({2560, 1440}), *list, std::move(minimap));
        return *list;
    }

    struct Box {
        // Starts inside out so that the first vertex sets all four sides; a list with no vertices
        // leaves it that way.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    };
    // Looks at vertices alone, so whatever a clip rectangle cuts off still counts towards the
    // bounds.
    static Box Bounds(const ImDrawList& list) {
        Box b;
        for (const ImDrawVert& v : list.VtxBuffer) {
            b.x0 = std::min(b.x0, v.pos.x), b.y0 = std::min(b.y0, v.pos.y);
            b.x1 = std::max(b.x1, v.pos.x), b.y1 = std::max(b.y1, v.pos.y);
        }
        return b;
    }

    TestRuntime runtime;
    // Has to be declared after the runtime, which creates it.
    SceneObject& canvas = runtime->CreateObject("Canvas");
    ImFont* font = nullptr;
    // Optional because the font it needs exists only once the constructor body has run.
    std::optional<UiPainter> painter;
    std::unique_ptr<ImDrawList> list;
};

TEST_F(UiPainterTest, APictureLandsWhereItsRectIsInTheWindow) {
    Centred("Panel", {200, 100}).AddComponent<Image>();
    Box b = Bounds(Paint());
    // 200 × 100 reference pixels at the centre of a window scaled by two.
    EXPECT_NEAR(b.x0, 1080, 1);
    EXPECT_NEAR(b.x1, 1480, 1);
    EXPECT_NEAR(b.y0, 620, 1);
    EXPECT_NEAR(b.y1, 820, 1);
}

TEST_F(UiPainterTest, AFilledPictureShowsOnlyItsFraction) {
    struct Case {
        Image::FillMethod method;
        ImVec4 clip;  // the clip rect the picture is drawn under
    };
    // The picture covers 1080 to 1480 by 620 to 820. A quarter of its width is 100, kept at the
    // left; a quarter of its height is 50, kept at the bottom, hence 770.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, {1080, 620, 1180, 820}},
        {Image::FillMethod::Vertical, {1080, 770, 1480, 820}},
    };
    SceneObject& bar = Centred("Bar", {200, 100});
    auto& image = bar.AddComponent<Image>();
    image.type = Image::Type::Filled;
    image.SetFillAmount(0.25f);
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        // Guards against the loop passing because no command drew anything.
        bool found = false;
        for (const ImDrawCmd& cmd : Paint().CmdBuffer) {
            if (cmd.ElemCount == 0) continue;
            EXPECT_NEAR(cmd.ClipRect.x, c.clip.x, 1) << int(c.method);
            EXPECT_NEAR(cmd.ClipRect.y, c.clip.y, 1) << int(c.method);
            EXPECT_NEAR(cmd.ClipRect.z, c.clip.z, 1) << int(c.method);
            EXPECT_NEAR(cmd.ClipRect.w, c.clip.w, 1) << int(c.method);
            found = true;
        }
        EXPECT_TRUE(found) << int(c.method);
    }
    // The first bar would otherwise add its own vertices to the count expected to be zero below.
    bar.SetActive(false);

    // Nothing of an empty bar is drawn.
    auto& empty = Centred("Empty", {200, 100}).AddComponent<Image>();
    empty.type = Image::Type::Filled;
    empty.SetFillAmount(0);
    EXPECT_EQ(Paint().VtxBuffer.Size, 0);
}

TEST_F(UiPainterTest, AQuarterTurnSwapsThePicturesSides) {
    SceneObject& panel = Centred("Panel", {200, 100});
    panel.AddComponent<Image>();
    // The picture is 400 × 200 in the window, so on its side it measures 200 × 400.
    panel.transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    Box b = Bounds(Paint());
    EXPECT_NEAR(b.x1 - b.x0, 200, 2);
    EXPECT_NEAR(b.y1 - b.y0, 400, 2);
}

TEST_F(UiPainterTest, AButtonThatCannotBePressedIsFaded) {
    SceneObject& button = Centred("Button", {200, 100});
    button.AddComponent<Image>().color = Color::White();
    button.AddComponent<Button>();
    // The colour is copied out, since the next Paint discards this list.
    ImU32 live = Paint().VtxBuffer[0].col;
    button.GetComponent<Button>()->interactable = false;
    ImU32 faded = Paint().VtxBuffer[0].col;
    // ImU32 packs four 8-bit channels; the shift and mask leave alpha alone, from 0 to 255.
    auto alpha = [](ImU32 c) { return (c >> IM_COL32_A_SHIFT) & 0xFF; };
    EXPECT_EQ(alpha(live), 255u);
    EXPECT_LT(alpha(faded), 128u);
}

TEST_F(UiPainterTest, TheMinimapWindowIsDrawnInItsTurn) {
    Centred("Map", {200, 200}).AddComponent<Image>().sprite = kMinimapSprite;
    std::vector<UiRectangle> asked;
    ImDrawList& drawn = Paint([&](const UiRectangle& rect) { asked.push_back(rect); });
    // Nothing is drawn until the list is replayed; then the view comes with its window rect.
    EXPECT_TRUE(asked.empty());
    for (const ImDrawCmd& cmd : drawn.CmdBuffer) {
        // ImDrawCallback_ResetRenderState is a marker for the rendering backend, not a function
        // that can be called.
        if (cmd.UserCallback && cmd.UserCallback != ImDrawCallback_ResetRenderState)
            cmd.UserCallback(&drawn, &cmd);
    }
    ASSERT_EQ(asked.size(), 1u);
    // 200 reference pixels become 400, centred on (1280, 720): 1280 - 200 = 1080 and 720 - 200 =
    // 520.
    EXPECT_NEAR(asked[0].x, 1080, 1);
    EXPECT_NEAR(asked[0].y, 520, 1);
    EXPECT_NEAR(asked[0].width, 400, 1);
    EXPECT_NEAR(asked[0].height, 400, 1);
}

TEST_F(UiPainterTest, HiddenObjectsAndTheirChildrenAreNotDrawn) {
    SceneObject& panel = Centred("Panel", {200, 100});
    panel.AddComponent<Image>();
    SceneObject& label = runtime->CreateObject("Label", &panel.transform());
    label.AddComponent<Text>().text = "Play";
    // Shows that the scene draws something while active, so the zero below can only come from
    // hiding the panel. The label itself is never switched off.
    EXPECT_GT(Paint().VtxBuffer.Size, 0);
    panel.SetActive(false);
    EXPECT_EQ(Paint().VtxBuffer.Size, 0);
}

}  // namespace
