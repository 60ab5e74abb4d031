/*
 * Builds two hidden menu screens, a paged list of missions and the panel for the mission chosen
 * from it, and connects their widgets to the components that run them. BuildMissionPanels makes
 * the list first, because BuildMissionMenu needs its LevelManager to store references both ways
 * between the two managers. A button names its operation as text, such as "MissionManager.Play",
 * and takes the object carrying that component as its target. Widgets a manager must reach later
 * are handed to its fields through Bind, or by plain assignment for the weapon pictures.
 */
#include "content/MissionPanels.h"
#include "content/AdPlacements.h"

#include <string>

#include "Script/LevelManager.h"
#include "Script/MainMenuManager.h"
#include "Script/MissionManager.h"
#include "content/MainMenuScene.h"
#include "content/MenuWidgets.h"
#include "content/WeaponCatalogue.h"
#include "kit/WeaponStats.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneWiring.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

// A dim full-screen notice with one line and an OK button that closes it.
SceneObject& AddNotice(SceneObject& parent, std::string name, std::string text,
                       SceneObject& hubManager, Vector2 okOffset = {0, -70}) {
    // Built hidden. Its child must keep the name "Dialog", because OfferEnergyShop finds the box
    // by that name to add a second button.
    SceneObject& panel = AddPanel(parent, std::move(name), menu_colors::Dim, false);
    SceneObject& box = AddBox(panel, "Dialog", {{}, {520, 260}}, menu_colors::Dialog);
    AddLabel(box, "Text", std::move(text), {{0, 50}, {480, 80}}, 30);
    AddCloseButton(box, "OK", {okOffset, {180, 64}}, hubManager, panel);
    return panel;
}

// Short of energy, the player is one press from the hub's energy shop, which opens over the
// mission panel; the notice closes on the way.
void OfferEnergyShop(SceneObject& energyBuy, SceneObject& hubManager) {
    // The energy panel is read now, not when the button is pressed, so the hub must already hold
    // it when these panels are built. Without it the notice keeps just its OK button.
    auto* hub = hubManager.GetComponent<MainMenuManager>();
    SceneObject* shop = hub ? hub->energyPanel.get() : nullptr;
    if (!shop) return;
    Transform* box = energyBuy.transform().Find("Dialog");
    // Shares the row with OK, which the energy notice moves to x = -120. The centres are 240 apart
    // and the half widths 90 + 100 = 190, which leaves a gap of 50.
    Button& buy = AddButton(box->gameObject(), "BuyEnergy", "Get energy", {{120, -70}, {200, 64}},
                            "MainMenuManager.OpenPanel", hubManager, Ref<SceneObject>(*shop));
    // A second action on the same button: the one given to AddButton opens the shop, this one
    // closes the notice.
    BindClick(buy, "MainMenuManager.closePanel", hubManager, Ref<SceneObject>(energyBuy));
}

// Lays out one page of buttons from the top left, row by row, and gives each button's label, glow
// and lock to the manager under the same index i, so the three fields stay in step.
void BuildLevelButtons(SceneObject& list, LevelManager& levels) {
    constexpr int columns = 5;
    for (int i = 0; i < LevelManager::kButtonsPerPage; ++i) {
        // Columns are counted from the middle one: i = 0 gives -2 * 190 = -380, i = 7 gives 0 and
        // i = 14 gives 380. A different column count needs a different offset than 2 to stay
        // centred.
        const float x = float(i % columns - 2) * 190;
        // The integer division picks the row before the conversion to float: i = 7 is in row 1, so
        // y = 150 - 150 = 0.
        const float y = 150 - float(i / columns) * 150;
        // The caption starts empty and SelectLevel receives the button's place on the page counted
        // from 1, so "LevelButton_0" passes 1.
        Button& button = AddButton(list, IndexedName("LevelButton", i), "", {{x, y}, {150, 120}},
                                   "LevelManager.SelectLevel", levels.gameObject(), i + 1);
        SceneObject& buttonObject = button.gameObject();
        // The caption is the button's number label.
        Transform* caption = buttonObject.transform().Find("Text");
        // Renamed only after the lookup, which needs the name "Text" that AddButton gave it.
        caption->gameObject().name = IndexedName("text", i);
        Text& label = *caption->gameObject().GetComponent<Text>();
        label.fontSize = 40;
        Bind(levels, "text", levels.text, i, &label);
        // Hidden at first, and 20 larger than the button both ways, so it shows as a rim of 10 on
        // each side.
        Bind(levels, "LevelGlow", levels.LevelGlow, i,
             &AddPicture(buttonObject, IndexedName("LevelGlow", i), "frame", {{}, {170, 140}},
                         menu_colors::Accent, false)
                  .gameObject());
        // In the corner, so the number of a locked mission still reads.
        Bind(levels, "locks", levels.locks, i,
             &AddPicture(buttonObject, IndexedName("locks", i), "lock", {{52, 38}, {36, 36}},
                         Color::FromRgba(0x000000C0))
                  .gameObject());
    }
}

// The LevelManager sits on the panel itself, which is why the paging and Back buttons take the
// list as their target. It is returned so that the mission panel can be tied to it.
LevelManager& BuildLevelPanel(MainMenuCanvas& menu) {
    SceneObject& list = AddPanel(menu.canvas, "LevelPanel", menu_colors::Backdrop, false);
    LevelManager& levels = list.AddComponent<LevelManager>();
    AddAdService(list, true);
    Bind(levels, "MainMenu", levels.MainMenu, &menu.MainMenu);
    Bind(levels, "levelMain", levels.levelMain, &list);
    Bind(levels, "clickSound", levels.clickSound, MenuClip(menu.runtime, "click"));

    AddLabel(list, "Title", "Choose a mission", {{0, 300}, {700, 70}}, 44);
    BuildLevelButtons(list, levels);
    // Anchored to the middle of the left edge, with its counterpart on the right edge. Both are
    // bound to fields so the manager can reach the objects; the Back button is not.
    Bind(levels, "LeftButton", levels.LeftButton,
         &AddButton(list, "LeftButton", "<", {{80, 0}, {90, 140}, {0, 0.5f}}, "LevelManager.Left",
                    list)
              .gameObject());
    Bind(levels, "RightButton", levels.RightButton,
         &AddButton(list, "RightButton", ">", {{-80, 0}, {90, 140}, {1, 0.5f}},
                    "LevelManager.Right", list)
              .gameObject());
    // Anchored to the bottom left corner. The offset is to the button's centre: 110 - 90 and 50 -
    // 30 both leave a margin of 20.
    AddButton(list, "Back", "Back", {{110, 50}, {180, 60}, {0, 0}}, "LevelManager.back_btn", list);
    return levels;
}

// The equipped weapons, one picture per weapon number in each slot; the panel shows the two
// the slots hold.
void BuildLoadout(SceneObject& panel, MissionManager& mission) {
    // Each weapon gets a hidden picture in both slots, all of a slot's pictures at the same spot,
    // so no more than one per slot should be shown at a time.
    for (const ShopWeapon& weapon : ShopWeapons()) {
        // Weapon numbers start at 1 and the manager's arrays at 0. The index is used as it is, so
        // a new weapon's number must fit those arrays.
        const int i = weapon.weaponNumber - 1;
        const std::string name = CatalogueWeaponStats(weapon.weaponNumber).name;
        for (int slot = 0; slot < 2; ++slot) {
            const float x = slot == 0 ? -300 : 0;
            SceneObject& picture =
                AddPicture(panel, IndexedName(slot == 0 ? "primaryWeapon" : "secondaryWeapon", i),
                           std::string(weapon.sprite), {{x, -70}, {240, 110}}, Color::White(),
                           false)
                    .gameObject();
            // A child of the picture, so the name appears and disappears with it.
            AddLabel(picture, "Name", name, {{0, -75}, {240, 40}}, 24);
            (slot == 0 ? mission.primaryWeapon : mission.secondaryWeapon)[i] = &picture;
        }
    }
    AddLabel(panel, "PrimaryCaption", "Primary", {{-300, 20}, {240, 40}}, 24);
    AddLabel(panel, "SecondaryCaption", "Secondary", {{0, 20}, {240, 40}}, 24);
    AddButton(panel, "Swap", "Swap", {{-150, -210}, {180, 56}}, "MissionManager.mainChange", panel);
}

// The counts start as "0" and are bound for the manager to fill in. The prices are fixed caption
// text, not read from the manager, so a changed price has to be changed here too.
void BuildConsumableShop(SceneObject& panel, MissionManager& mission) {
    AddPicture(panel, "GrenadePicture", "grenade", {{380, 150}, {90, 90}});
    Bind(mission, "grenadeCount", mission.grenadeCount,
         &AddLabel(panel, "grenadeCount", "0", {{460, 150}, {80, 50}}, 32));
    AddButton(panel, "GernadeBuy", "Buy: 300 cash", {{420, 80}, {240, 56}},
              "MissionManager.GernadeBuy", panel);
    AddPicture(panel, "MedkitPicture", "medkit", {{380, -20}, {90, 90}});
    Bind(mission, "healthCount", mission.healthCount,
         &AddLabel(panel, "healthCount", "0", {{460, -20}, {80, 50}}, 32));
    AddButton(panel, "HealthBuy", "Buy: 30 gold", {{420, -90}, {240, 56}},
              "MissionManager.HealthBuy", panel);
}

// One question serves both purchases: "Yes" goes to the manager, while "No" simply closes the
// panel through the hub.
void BuildPurchaseDialogs(SceneObject& panel, MissionManager& mission, SceneObject& hubManager) {
    SceneObject& confirm = AddPanel(panel, "ConfirmPanel", menu_colors::Dim, false);
    SceneObject& question = AddBox(confirm, "Dialog", {{}, {520, 260}}, menu_colors::Dialog);
    AddLabel(question, "Text", "Buy this item?", {{0, 50}, {480, 80}}, 30);
    AddButton(question, "Confirm", "Yes", {{-120, -70}, {180, 64}}, "MissionManager.Confirm",
              panel);
    AddCloseButton(question, "No", {{120, -70}, {180, 64}}, hubManager, confirm);
    Bind(mission, "ConfirmPanel", mission.ConfirmPanel, &confirm);

    SceneObject& collect = AddPanel(panel, "collectPanel", menu_colors::Dim, false);
    SceneObject& dialog = AddBox(collect, "Dialog", {{}, {520, 300}}, menu_colors::Dialog);
    // The grenade and the medkit share one position and both start hidden, so the one that was
    // bought can be shown alone.
    Bind(mission, "GrenadeCollect", mission.GrenadeCollect,
         &AddPicture(dialog, "GrenadeCollect", "grenade", {{0, 60}, {120, 120}}, Color::White(),
                     false)
              .gameObject());
    Bind(
        mission, "HealthCollect", mission.HealthCollect,
        &AddPicture(dialog, "HealthCollect", "medkit", {{0, 60}, {120, 120}}, Color::White(), false)
             .gameObject());
    AddButton(dialog, "Collect", "Collect", {{0, -90}}, "MissionManager.Collect", panel);
    Bind(mission, "collectPanel", mission.collectPanel, &collect);
    Bind(mission, "particle", mission.particle,
         &AddPicture(collect, "particle", "particles", {{}, {700, 450}}, menu_colors::Accent, false)
              .gameObject());

    Bind(mission, "cashBuy", mission.cashBuy,
         &AddNotice(panel, "cashBuy", "Not enough cash", hubManager));
    Bind(mission, "goldBuy", mission.goldBuy,
         &AddNotice(panel, "goldBuy", "Not enough gold", hubManager));
    // OK moves left from its usual centre to make room for the button OfferEnergyShop adds.
    Bind(mission, "energyBuy", mission.energyBuy,
         &AddNotice(panel, "energyBuy", "Not enough energy: a mission costs 5", hubManager,
                    {-120, -70}));
    // Has to follow the Bind of energyBuy, whose object it takes from the field.
    OfferEnergyShop(*mission.energyBuy, hubManager);
}

void BuildMissionMenu(MainMenuCanvas& menu, LevelManager& levels, SceneObject& hubManager) {
    SceneObject& panel = AddPanel(menu.canvas, "MissionMenu", menu_colors::SolidBackdrop, false);
    MissionManager& mission = panel.AddComponent<MissionManager>();
    Bind(mission, "levelMenu", mission.levelMenu, &levels.gameObject());
    Bind(mission, "loadingPanel", mission.loadingPanel, &menu.loadingPanel);
    Bind(mission, "levelControl", mission.levelControl, &levels);
    Bind(mission, "StartSound", mission.StartSound, MenuClip(menu.runtime, "click"));
    Bind(mission, "clickSound", mission.clickSound, MenuClip(menu.runtime, "click"));
    Bind(mission, "bonusSound", mission.bonusSound, MenuClip(menu.runtime, "reward"));
    // The list also needs the way back: the panel object to open and the manager on it.
    Bind(levels, "MissionMenu", levels.MissionMenu, &panel);
    Bind(levels, "Mission", levels.Mission, &mission);

    AddLabel(panel, "MissionCaption", "Mission", {{-300, 290}, {240, 50}}, 32);
    Bind(mission, "missionNumber", mission.missionNumber,
         &AddLabel(panel, "missionNumber", "1", {{-300, 230}, {240, 70}}, 56));
    AddLabel(panel, "KillCaption", "Enemies to kill", {{0, 290}, {300, 50}}, 32);
    Bind(mission, "EnemiesToKill", mission.EnemiesToKill,
         &AddLabel(panel, "EnemiesToKill", "", {{0, 230}, {240, 70}}, 56));
    Bind(mission, "Tutorial", mission.Tutorial,
         &AddBox(panel, "Tutorial", {{-150, 120}, {700, 60}}, menu_colors::Accent));
    // Reads the field that the Bind above has just filled, so the two must stay in this order.
    AddLabel(*mission.Tutorial, "Text", "Training mission: follow the hints on screen",
             {{}, {680, 56}}, 24);

    BuildLoadout(panel, mission);
    BuildConsumableShop(panel, mission);
    AddButton(panel, "Play", "PLAY", {{-150, 50}, {280, 90}, {1, 0}}, "MissionManager.Play", panel);
    // Pressing Back does two things: it tells the MissionManager, and through the action added
    // next it has the hub close this panel.
    Button& back = AddButton(panel, "Back", "Back", {{110, 50}, {180, 60}, {0, 0}},
                             "MissionManager.OnBack", panel);
    BindClick(back, "MainMenuManager.closePanel", hubManager, Ref<SceneObject>(panel));

    // Covers the panel while the mission starts, so nothing else can be pressed in that second.
    Bind(mission, "MissionStartAnimation", mission.MissionStartAnimation,
         &AddPanel(panel, "MissionStartAnimation", menu_colors::Dim, false));
    AddLabel(*mission.MissionStartAnimation, "Text", "Get ready!", {{}, {600, 100}}, 56);
    BuildPurchaseDialogs(panel, mission, hubManager);
}

}  // namespace

void BuildMissionPanels(MainMenuCanvas& menu) {
    LevelManager& levels = BuildLevelPanel(menu);
    BuildMissionMenu(menu, levels, menu.MainManager);
}
