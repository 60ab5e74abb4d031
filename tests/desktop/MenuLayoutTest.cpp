#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Script/Ads/AdService.h"
#include "content/AchievementsPanel.h"
#include "content/Game.h"
#include "content/GameFixture.h"
#include "desktop/UiPainter.h"
#include "platform/packages/achievements/AchievementRegistry.h"
#include "platform/packages/ads/AdBanner.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenePaths.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Letters closer than this along a line read as one word.
constexpr float kGap = 4;

bool Overlap(const UiRectangle& a, const UiRectangle& b, float margin = 0) {
    return a.x < b.x + b.width + margin && b.x < a.x + a.width + margin && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}
bool Inside(const UiRectangle& inner, const UiRectangle& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

std::string Describe(const UiPainter::PaintedLabel& label) {
    return "\"" + label.object->GetComponent<Text>()->text + "\" (" + PathOf(*label.object) + ")";
}

// Every panel of the menus and the mission as the game's own font lays it out in a window of
// the size given: a label whose letters run past its rect, two labels that touch, and a picture
// drawn over part of a label are faults. A label a panel covers whole is simply hidden.
class MenuLayout : public testing::TestWithParam<Vector2> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kFontFile)) GTEST_SKIP() << "no " << kFontFile;
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {GetParam().x, GetParam().y};
        io.DeltaTime = 1 / 60.0f;
        font = io.Fonts->AddFontFromFileTTF(kFontFile, 48);
        unsigned char* pixels;
        int w, h;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::NewFrame();
        painter = std::make_unique<UiPainter>(font);
    }
    void TearDown() override {
        if (!painter) return;
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }

    // The faults of what is on the screen now; `banner`: the menus' ad banner is up.
    std::vector<std::string> Faults(const std::string& state, bool banner) {
        ImDrawList list(ImGui::GetDrawListSharedData());
        list._ResetForNewFrame();
        list.PushClipRectFullScreen();
        UiViewport viewport = UiViewport::Fit(GetParam());
        painter->Paint(*game.rt, viewport, list, {});
        std::vector<UiPainter::PaintedCover> covers = painter->paintedCovers();
        // Online, the menus' ad banner lies over the whole UI, where the ad service puts it.
        if (banner) {
            AdBanner strip;
            strip.position = AdService().bannerPosition;
            covers.push_back({nullptr, UiPainter::BannerRect(strip, viewport), 1 << 30});
        }
        auto name = [](const UiPainter::PaintedCover& cover) {
            return cover.object ? PathOf(*cover.object) : std::string("the ad banner");
        };
        std::vector<UiPainter::PaintedLabel> shown;
        std::vector<std::string> faults;
        auto fault = [&](const std::string& what) { faults.push_back(state + ": " + what); };
        for (const auto& label : painter->paintedLabels()) {
            // Under a panel drawn later that covers it whole, a label is simply not seen.
            auto later = [&](const UiPainter::PaintedCover& cover) {
                return cover.order > label.order && Overlap(cover.rect, label.ink);
            };
            bool hidden = false;
            for (const auto& cover : covers) {
                hidden = hidden || (later(cover) && Inside(label.ink, cover.rect) &&
                                    cover.rect.width * cover.rect.height >=
                                        4 * label.box.width * label.box.height);
            }
            if (hidden) continue;
            for (const auto& cover : covers) {
                if (later(cover)) fault(Describe(label) + " lies under " + name(cover));
            }
            if (!Inside(label.ink, label.box)) fault(Describe(label) + " leaves its box");
            for (const auto& other : shown) {
                if (Overlap(label.ink, other.ink, kGap))
                    fault(Describe(label) + " runs into " + Describe(other));
            }
            shown.push_back(label);
        }
        return faults;
    }

    // Each panel the scene holds hidden, shown alone over the scene as it stands.
    std::vector<std::string> FaultsOfEveryPanel(const std::string& scene, bool banner) {
        std::vector<std::string> faults = Faults(scene, banner);
        std::vector<SceneObject*> panels;
        for (Canvas* canvas : CanvasesInDrawOrder(*game.rt)) {
            for (Transform* child : canvas->transform().children()) {
                if (!child->gameObject().activeSelf()) panels.push_back(&child->gameObject());
            }
        }
        for (SceneObject* panel : panels) {
            panel->SetActive(true);
            game.rt.Frames(2);
            for (std::string& f : Faults(scene + " with " + PathOf(*panel), banner))
                faults.push_back(f);
            panel->SetActive(false);
            game.rt.Frames(1);
        }
        return faults;
    }

    GameFixture game;
    ImFont* font = nullptr;
    std::unique_ptr<UiPainter> painter;
};

std::string Lines(const std::vector<std::string>& faults) {
    std::ostringstream out;
    for (const std::string& f : faults) out << "\n  " << f;
    return out.str();
}

TEST_P(MenuLayout, NoTextOfTheMainMenuRunsIntoAnotherOrOutOfItsBox) {
    game.rt->LoadSceneNow(Scenes::MainMenu);
    game.rt.Frames(420);
    // The welcome reward, taken: it is one of the panels looked at on its own below.
    game.rt->Find("startReward")->SetActive(false);
    std::vector<std::string> faults = FaultsOfEveryPanel("main menu", true);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// Back from a mission, the mission panel is up when achievements are unlocked: their toast must
// leave its numbers readable.
TEST_P(MenuLayout, AnAchievementsToastLeavesTheMissionPanelReadable) {
    game.rt->LoadSceneNow(Scenes::MainMenu);
    game.rt.Frames(420);
    game.rt->Find("startReward")->SetActive(false);
    game.rt->Find("MainMenu")->SetActive(false);
    SceneObject* panel = nullptr;
    game.rt->ForEachObject([&](SceneObject& o) {
        if (o.name == "MissionMenu") panel = &o;
    });
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    AchievementRegistry::Of(*game.rt).Unlock(LifetimeAchievements().front().info.Key);
    game.rt.Frames(3);
    ASSERT_NE(game.rt->Find("AchievementNotification(Clone)"), nullptr) << "no toast came up";
    std::vector<std::string> faults = Faults("mission panel with a toast", true);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// A training mission with its hints, and one with the whole HUD; the hub's banner stays up
// through the missions a player starts from the hub.
TEST_P(MenuLayout, NoTextOfTheMissionRunsIntoAnotherOrOutOfItsBox) {
    for (int mission : {3, 7}) {
        game.rt.store->SetInt("LevelCount", mission);
        game.rt->LoadSceneNow(Scenes::Mission);
        // Mission 7 has no card to wait on: its first objective's box has slid away by 5 s, as
        // it has by the time any of its screens can come up.
        game.rt.Frames(mission == 3 ? 10 : 300);
        std::vector<std::string> faults =
            FaultsOfEveryPanel("mission " + std::to_string(mission), true);
        EXPECT_TRUE(faults.empty()) << Lines(faults);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuLayout,
                         testing::Values(Vector2{1280, 720}, Vector2{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(int(info.param.x)) + "x" +
                                    std::to_string(int(info.param.y));
                         });

}  // namespace
