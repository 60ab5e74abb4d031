#pragma once

#include <array>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class MissionManager;
class OperationRegistry;
class SceneObject;
class Text;
struct AudioClip;

// The level list of the main menu: fifteen mission buttons per page, each with a number label,
// a lock and a glow, and two buttons that page back and forth by fifteen missions. A button of
// an unlocked mission stores its number as "LevelCount" and opens the mission panel.
//
// The page shown starts at "Templevel" (a multiple of 15; button 0 shows Templevel + 1). Paging
// moves only this panel's copy: the stored page start changes when the player comes back from a
// won mission (see MissionManager), and every redraw from the store returns to it.
class LevelManager : public Component {
public:
    static constexpr int kButtonsPerPage = 15;

    // The hub, shown again by back_btn.
    Ref<SceneObject> MainMenu;
    // This list's own panel.
    Ref<SceneObject> levelMain;
    // The mission panel, shown when a mission is chosen.
    Ref<SceneObject> MissionMenu;
    Ref<SceneObject> LeftButton;
    // Never shown or hidden here: there is always a next page.
    Ref<SceneObject> RightButton;
    // Found by the tag "MainCamera"; its speaker plays the clicks.
    Ref<SceneObject> Camera;
    const AudioClip* clickSound = nullptr;
    // Index on this page (0–14) of the last unlocked button found by a redraw; -1 until one is.
    int lvlGlower = -1;
    // The highest unlocked mission, copied from "level".
    int unlock = 0;
    // First mission number − 1 of the page shown.
    int Templevel = 0;
    Ref<MissionManager> Mission;
    std::array<Ref<SceneObject>, kButtonsPerPage> locks;
    std::array<Ref<SceneObject>, kButtonsPerPage> LevelGlow;
    std::array<Ref<Text>, kButtonsPerPage> text;

    // "LevelManager.Initial", ".back_btn", ".Left", ".Right", ".SelectLevel" (int).
    static void RegisterOperations(OperationRegistry& operations);

    // Reads "level" and the stored page start and draws that page; the mission panel's back
    // button runs it again.
    void Start() override;
    // Draws the page that starts at the stored "Templevel", with its glow.
    void Initial();
    // Back to the hub, the list reset to the stored page.
    void back_btn();
    // One page back or forward. Glows are left as they are.
    void Left();
    void Right();
    // `LevelNumber` is the button's place on the page, 1–15. A locked mission only clicks.
    void SelectLevel(int LevelNumber);

private:
    void FindCamera();
    void ShowLabels();
    void ShowLocks();
    void ShowGlow();
    void Click();
};
