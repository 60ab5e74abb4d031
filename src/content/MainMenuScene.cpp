/*
 * Builds the main menu scene as a tree of objects, wiring buttons to operations by name, such as
 * "MainMenuManager.OpenPanel", and filling component fields through Bind. BuildMainMenuScene
 * drives it all: the manager comes first, since the builders bind into its fields and aim their
 * buttons at its object. The hub and the overlay dialogs follow, then the panels from other
 * builders, and last the steps that look those panels up by name under the canvas. Little is
 * computed here beyond positions; behaviour belongs to the components added. The shared state is
 * the MainMenuManager, whose bound fields later builders also read.
 */
#include "content/MainMenuScene.h"
#include "content/AdPlacements.h"

#include <string>

#include "Script/Ads/AdsManager.h"
#include "Script/AlphaSettings.h"
#include "Script/AnimationWait.h"
#include "Script/EquippedWeapons.h"
#include "Script/GlowAnimation.h"
#include "Script/LoadingScreen.h"
#include "Script/MainMenuManager.h"
#include "Script/MainMenuTutorialController.h"
#include "Script/RandomTextureChange.h"
#include "Script/RateScene.h"
#include "Script/WeaponAnimation.h"
#include "content/AchievementsPanel.h"
#include "content/MenuWidgets.h"
#include "content/MissionPanels.h"
#include "content/QuestBoardPanel.h"
#include "content/SettingsPanels.h"
#include "content/StatsPanel.h"
#include "content/WeaponCatalogue.h"
#include "content/WeaponShopPanel.h"
#include "content/WheelPanel.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneWiring.h"
#include "platform/runtime/Tags.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The library is looked up at each call, so it must be registered with the runtime before the
// scene is built. Without it the clip fields are bound to null and the rest of the scene is still
// made.
const AudioClip* MenuClip(Runtime& runtime, std::string_view name) {
    ClipLibrary* clips = runtime.GetService<ClipLibrary>();
    return clips ? clips->Find(name) : nullptr;
}

// The panel travels as the click's argument, so one closePanel operation serves whichever panel
// the button is made for. `hubManager` must be the object that carries the MainMenuManager,
// because the operation is named on that component.
Button& AddCloseButton(SceneObject& parent, std::string caption, UiPlace place,
                       SceneObject& hubManager, SceneObject& panel) {
    return AddButton(parent, "Close", std::move(caption), place, "MainMenuManager.closePanel",
                     hubManager, Ref<SceneObject>(panel));
}

namespace {

SceneObject& BuildCamera(Runtime& runtime) {
    SceneObject& camera = runtime.CreateObject(ObjectNames::MainCamera);
    camera.tag = Tags::MainCamera;
    camera.AddComponent<Camera>();
    camera.AddComponent<AudioListener>();
    // The source gets no clip here. Panel builders reach it through the camera in MainMenuCanvas.
    AudioSource& clicks = camera.AddComponent<AudioSource>();
    // Clicks must sound over a paused menu too.
    clicks.ignoreTimeScale = true;
    clicks.playOnAwake = false;
    return camera;
}

// Nothing here starts the music: playOnAwake is left at its default, unlike on the camera's
// source.
SceneObject& BuildBackgroundMusic(Runtime& runtime) {
    SceneObject& music = runtime.CreateObject("BackgroundMusic");
    AudioSource& source = music.AddComponent<AudioSource>();
    Bind(source, "clip", source.clip, MenuClip(runtime, "music"));
    source.loop = true;
    source.volume = 0.5f;
    // The music keeps running while the time scale is changed or zero, like the clicks.
    source.ignoreTimeScale = true;
    return music;
}

// The top bar of the hub: the three balances and the energy shop's "+".
void BuildCounters(SceneObject& hub, MainMenuManager& manager, SceneObject& energyPanel) {
    // The anchor {0.5, 1} is the middle of the top edge. The bar is 72 high and its centre lies 36
    // below that edge, so its top meets the screen's; change the two numbers together.
    SceneObject& bar =
        AddBox(hub, "Counters", {{0, -36}, {1280, 72}, {0.5f, 1}}, menu_colors::Dialog);
    // Builds an icon and its number around `x` and returns the number's Text for binding. For
    // cash, x = -420: the icon is centred at -460 and covers -484 to -436, and the label is
    // centred at -360 and covers -430 to -290, clear of the gold icon, which starts at -184.
    auto counter = [&](const char* name, const char* icon, float x) -> Text& {
        AddPicture(bar, std::string(name) + "Icon", icon, {{x - 40, 0}, {48, 48}});
        return AddLabel(bar, name, "0", {{x + 60, 0}, {140, 50}}, 30, TextAlignment::MiddleLeft);
    };
    Bind(manager, "cashCount", manager.cashCount, &counter("cashCount", "cash", -420));
    Bind(manager, "goldCount", manager.goldCount, &counter("goldCount", "gold", -120));
    Bind(manager, "energyCount", manager.energyCount, &counter("energyCount", "energy", 180));
    AddButton(bar, "EnergyShop", "+", {{330, 0}, {56, 56}}, "MainMenuManager.OpenPanel",
              manager.gameObject(), Ref<SceneObject>(energyPanel));
}

// Cash a completed video from the "not enough gold" notice pays, besides its 50 gold.
constexpr int kVideoCash = 100;

// Buy 50 energy for 15 gold: shop, question, collect, and the "not enough gold" notice, which
// offers a video from `ads` (the scene's AdService) instead.
void BuildEnergyShop(SceneObject& overlay, MainMenuManager& manager, SceneObject& ads) {
    // The object carrying the manager, not the component, is the click target; the operation's
    // name then picks the component and the method.
    SceneObject& target = manager.gameObject();
    // The four steps are separate panels directly under the overlay rather than nested in one
    // another, so each can be shown or hidden without the others. All start hidden.
    SceneObject& energyPanel = AddPanel(overlay, "energyPanel", menu_colors::Dim, false);
    SceneObject& shop = AddBox(energyPanel, "Shop", {{}, {520, 320}}, menu_colors::Dialog);
    AddLabel(shop, "Title", "Energy", {{0, 120}, {400, 50}}, 34);
    // The amounts are plain text, repeated in the question and in the collect dialog. The buttons
    // pass no price to goldEnergy or OnPerYes, so a change of price has to be made in these labels
    // as well as in the manager.
    AddLabel(shop, "Offer", "50 energy for 15 gold", {{0, 40}, {460, 50}}, 26);
    AddButton(shop, "Buy", "Buy", {{-100, -90}}, "MainMenuManager.goldEnergy", target);
    AddCloseButton(shop, "Close", {{120, -90}, {180, 64}}, target, energyPanel);

    SceneObject& permission = AddPanel(overlay, "permissionPanel", menu_colors::Dim, false);
    SceneObject& question = AddBox(permission, "Question", {{}, {520, 280}}, menu_colors::Dialog);
    AddLabel(question, "Text", "Spend 15 gold on 50 energy?", {{0, 50}, {480, 80}}, 28);
    AddButton(question, "Yes", "Yes", {{-120, -70}, {180, 64}}, "MainMenuManager.OnPerYes", target);
    AddButton(question, "No", "No", {{120, -70}, {180, 64}}, "MainMenuManager.OnPerNo", target);

    SceneObject& collect = AddPanel(overlay, "collectEnergy", menu_colors::Dim, false);
    SceneObject& dialog = AddBox(collect, "Dialog", {{}, {520, 280}}, menu_colors::Dialog);
    AddLabel(dialog, "Text", "+50 energy", {{0, 50}, {480, 80}}, 34);
    AddButton(dialog, "Collect", "Collect", {{0, -70}}, "MainMenuManager.OnCollect", target);
    // Hangs on the panel rather than the dialog, so it is centred on the screen and, at 600 × 400,
    // spreads past the 520 × 280 dialog. It still disappears with the panel.
    Image& particles =
        AddPicture(collect, "particleGold", "coin", {{}, {600, 400}}, menu_colors::Accent, false);

    SceneObject& buyGold = AddPanel(overlay, "buyGold", menu_colors::Dim, false);
    SceneObject& notice = AddBox(buyGold, "Notice", {{}, {520, 280}}, menu_colors::Dialog);
    AddLabel(notice, "Text", "Not enough gold", {{0, 50}, {480, 80}}, 30);
    // Only the caption differs here: AddCloseButton names the object "Close" whatever text it
    // shows, so a search for "OK" would not find it.
    AddCloseButton(notice, "OK", {{-120, -70}, {180, 64}}, target, buyGold);
    // A video instead: a completed show pays its cash and 50 gold.
    AddButton(notice, "Watch", "Watch a video", {{120, -70}, {200, 64}}, "AdService.ShowRewardedAd",
              ads, OperationArg{kVideoCash});

    // These fields must be bound before BuildCounters runs, because its caller dereferences
    // manager.energyPanel to give the "+" button its panel.
    Bind(manager, "energyPanel", manager.energyPanel, &energyPanel);
    Bind(manager, "permissionPanel", manager.permissionPanel, &permission);
    Bind(manager, "collectEnergy", manager.collectEnergy, &collect);
    Bind(manager, "particleGold", manager.particleGold, &particles.gameObject());
    Bind(manager, "buyGold", manager.buyGold, &buyGold);
}

// The one-time welcome reward; the manager shows it until it is collected.
void BuildWelcomeReward(SceneObject& overlay, MainMenuManager& manager) {
    SceneObject& panel = AddPanel(overlay, "startReward", menu_colors::Dim, false);
    SceneObject& dialog = AddBox(panel, "Dialog", {{}, {640, 400}}, menu_colors::Dialog);
    AddLabel(dialog, "Title", "Welcome, soldier!", {{0, 140}, {560, 60}}, 36);
    // The reward is written out as text and is not passed to OnCollectOneTime, so this line and
    // the amounts granted there must be kept in step.
    AddLabel(dialog, "Reward", "500 cash  70 gold  100 energy\n5 grenades  5 medkits",
             {{0, 30}, {580, 120}}, 28);
    AddButton(dialog, "Collect", "Collect", {{0, -130}}, "MainMenuManager.OnCollectOneTime",
              manager.gameObject());
    Image& particles =
        AddPicture(panel, "particless", "particles", {{}, {800, 500}}, menu_colors::Accent, false);
    Bind(manager, "startReward", manager.startReward, &panel);
    Bind(manager, "particless", manager.particless, &particles.gameObject());
}

// The dialog goes on the overlay and the button that opens it on the hub. "No" is wired to
// closePanel directly instead of through AddCloseButton, which lets it have its own name,
// "QuitNo".
void BuildQuitDialog(SceneObject& overlay, SceneObject& hub, MainMenuManager& manager) {
    SceneObject& target = manager.gameObject();
    SceneObject& quit = AddPanel(overlay, "quitPanel", menu_colors::Dim, false);
    SceneObject& dialog = AddBox(quit, "Dialog", {{}, {520, 280}}, menu_colors::Dialog);
    AddLabel(dialog, "Text", "Leave the game?", {{0, 50}, {480, 80}}, 30);
    AddButton(dialog, "QuitYes", "Yes", {{-120, -70}, {180, 64}}, "MainMenuManager.QuitYes",
              target);
    AddButton(dialog, "QuitNo", "No", {{120, -70}, {180, 64}}, "MainMenuManager.closePanel", target,
              Ref<SceneObject>(quit));
    // Anchored to the bottom left corner: a centre at x = 90 with a width of 150 leaves 15 free at
    // the screen's edge.
    AddButton(hub, "Quit", "Quit", {{90, 50}, {150, 56}, {0, 0}}, "MainMenuManager.OpenPanel",
              target, Ref<SceneObject>(quit));
}

// The hub's own buttons that need nothing built by another panel.
void BuildHubButtons(SceneObject& hub, MainMenuManager& manager) {
    SceneObject& target = manager.gameObject();
    AddLabel(hub, "Title", "ZFPS", {{0, 210}, {800, 100}}, 72);
    AddButton(hub, "Play", "PLAY", {{0, 60}, {320, 110}}, "MainMenuManager.Play", target);
    AddButton(hub, "Swap", "Swap weapons", {{-380, -150}, {260, 56}}, "MainMenuManager.mainChange",
              target);
    // Anchor {1, 0} is the bottom right corner, so negative x runs inwards. The upper row at y =
    // 112 steps by 220 for buttons 200 wide, leaving gaps of 20: this one at -380, "Rate us" at
    // -600 and, from BuildRatePrompt, "Rate" at -820. A new button in this row must fit that
    // spacing.
    AddButton(hub, "MoreGames", "More games", {{-380, 112}, {200, 56}, {1, 0}},
              "MainMenuManager.MoreGames", target);
    AddButton(hub, "PrivacyPolicy", "Privacy", {{-160, 50}, {200, 56}, {1, 0}},
              "MainMenuManager.PrivacyPolicy", target);
    AddButton(hub, "RateUs", "Rate us", {{-600, 112}, {200, 56}, {1, 0}}, "MainMenuManager.RateUs",
              target);
}

// The hub's left half: the two weapons the slots hold, the primary gliding into view.
void BuildEquippedWeapons(SceneObject& hub) {
    SceneObject& box =
        AddBox(hub, "EquippedWeapons", {{-390, 70}, {380, 330}}, menu_colors::Dialog);
    // The box is for display only, so its image must not take presses.
    box.GetComponent<Image>()->raycastTarget = false;
    auto& shown = box.AddComponent<EquippedWeapons>();
    // Sprites are added in catalogue order, so index i here is weapon i of ShopWeapons. Skipping
    // or sorting entries would break that match.
    for (const ShopWeapon& weapon : ShopWeapons()) shown.sprites.emplace_back(weapon.sprite);
    AddLabel(box, "Title", "Equipped", {{0, 148}, {340, 30}}, 24).color = menu_colors::Accent;
    // Each gun on a lit plate of its own, so its dark steel reads on the dark hub.
    constexpr Color kPlate = Color::FromRgba(0x5B6B7AFF);
    // The plates share their centres with the guns, y = 78 and y = -58, and are added first so
    // that the guns are drawn over them. Move a plate and its gun together.
    AddPicture(box, "PrimaryPlate", "panel", {{0, 78}, {320, 84}}, kPlate);
    AddPicture(box, "SecondaryPlate", "panel", {{0, -58}, {320, 84}}, kPlate);
    Image& primary = AddPicture(box, "WeaponShowcase", "rifle", {{0, 78}, {320, 100}});
    // Starts 400 to the left of finalPosition, which gives WeaponAnimation a distance to cover.
    // Both are local positions, so the starting point and the end must be changed with each other
    // in mind.
    primary.gameObject().transform().SetLocalPosition({-400, 0, 0});
    primary.gameObject().AddComponent<WeaponAnimation>().finalPosition = {0, 0, 0};
    Bind(shown, "primaryPicture", shown.primaryPicture, &primary);
    // The secondary gets no WeaponAnimation and stands in its place from the start.
    Image& secondary = AddPicture(box, "secondaryPicture", "sniper", {{0, -58}, {320, 100}});
    Bind(shown, "secondaryPicture", shown.secondaryPicture, &secondary);
    Bind(shown, "primaryName", shown.primaryName,
         &AddLabel(box, "primaryName", "", {{0, 14}, {340, 30}}, 22));
    Bind(shown, "secondaryName", shown.secondaryName,
         &AddLabel(box, "secondaryName", "", {{0, -125}, {340, 30}}, 22));
}

// The hub's moving parts: a skyline of a random tone, the glow that slides in behind Play, the
// equipped weapons, and the tutorial's pointing hand over Play.
SceneObject& BuildHubDecorations(SceneObject& hub) {
    Image& skyline =
        AddPicture(hub, "Skyline", "", {{0, -250}, {1280, 220}}, Color::FromRgba(0x202A36FF));
    // The first tone is also the colour the picture is made with, so the skyline already has a
    // listed tone before the component picks one.
    skyline.gameObject().AddComponent<RandomTextureChange>().Matr = {
        Color::FromRgba(0x202A36FF), Color::FromRgba(0x2A2230FF), Color::FromRgba(0x1E2E26FF)};

    // Shares Play's centre, {0, 60}, and is 40 wider and 30 higher, so it shows as a rim of 20 at
    // the sides and 15 above and below. It has to be added to the hub before Play to lie behind
    // it.
    Image& glow = AddPicture(hub, "PlayGlow", "frame", {{0, 60}, {360, 140}}, menu_colors::Accent);
    glow.gameObject().transform().SetLocalPosition({-640, 0, 0});
    glow.gameObject().AddComponent<GlowAnimation>().finalPosition = {0, 0};

    BuildEquippedWeapons(hub);

    SceneObject& tutorial = AddBox(hub, "MainMenuTutorial", {{0, -40}, {420, 110}}, Color::Clear());
    // The clear box reaches up to y = 15 while Play's lower edge is at y = 5. Turning raycasts off
    // keeps this invisible image from taking presses in that strip.
    tutorial.GetComponent<Image>()->raycastTarget = false;
    AddLabel(tutorial, "Hint", "Tap PLAY to choose a mission", {{0, -35}, {420, 40}}, 24);
    Image& hand = AddPicture(tutorial, "hand", "arrowUp", {{0, 20}, {50, 50}}, menu_colors::Accent);
    AnimationWait& hint = tutorial.AddComponent<AnimationWait>();
    hint.HolderFinalPosition = {0, -20};
    hint.HolderFinalRotation = {0, 0, 0};
    Bind(hint, "hand", hint.hand, &hand.gameObject());
    hint.HandFinalPosition = {0, 16};
    hint.HandDuration = 0.6f;
    // The box is returned so that BuildTutorialController can bind it once the panels exist.
    return tutorial;
}

// The loading panel's mission hints, one picture and line for each of missions 1–5.
void BuildLoadingScreen(SceneObject& loadingPanel) {
    static constexpr const char* hints[] = {
        "Move with the stick, look by dragging", "Hold aim to look down the sights",
        "Every shot counts: aim for the head",   "Throw a grenade into a crowd",
        "Watch the minimap for enemies",
    };
    LoadingScreen& loading = loadingPanel.AddComponent<LoadingScreen>();
    for (size_t i = 0; i < std::size(hints); ++i) {
        // All five hints share one place, so no more than one can be readable at a time.
        SceneObject& hint = AddBox(loadingPanel, IndexedName("Hints", i), {{0, 40}, {760, 300}},
                                   menu_colors::Dialog, false);
        AddLabel(hint, "Text", hints[i], {{}, {720, 120}}, 32);
        // The index is the list's current size, so each bind goes one past the last entry. From an
        // empty list, mission 1's hint lands in slot 0 and mission 5's in slot 4; the order of the
        // texts above is therefore the order of the missions.
        Bind(loading, "Hints", loading.Hints, loading.Hints.size(), &hint);
    }
}

// The five-star prompt; its controller sits beside it so that hiding the prompt does not end the
// wait before the store page opens.
void BuildRatePrompt(SceneObject& overlay, SceneObject& hub, MainMenuManager& manager) {
    SceneObject& controller = overlay.runtime().CreateObject("RateScene", &overlay.transform());
    RateScene& rate = controller.AddComponent<RateScene>();
    SceneObject& prompt = AddPanel(overlay, "rateUS", menu_colors::Dim, false);
    SceneObject& dialog = AddBox(prompt, "Dialog", {{}, {640, 360}}, menu_colors::Dialog);
    AddLabel(dialog, "Title", "Enjoying the game?", {{0, 120}, {560, 60}}, 34);
    static constexpr const char* operations[] = {"RateScene.OnStar1", "RateScene.OnStar2",
                                                 "RateScene.OnStar3", "RateScene.OnStar4",
                                                 "RateScene.OnStar5"};
    // Names and captions count from 1, array slots from 0. For i = 4 the button is "Star5" at x =
    // (4 - 2) × 100 = 200, calls RateScene.OnStar5 and binds slot 4 of `stars`. The five centres
    // run from -200 to 200, and a width of 84 leaves gaps of 16. The bound must equal the number
    // of operations listed above.
    for (int i = 0; i < 5; ++i) {
        std::string n = std::to_string(i + 1);
        Button& star = AddButton(dialog, "Star" + n, n, {{float(i - 2) * 100, 20}, {84, 84}},
                                 operations[i], controller);
        Bind(rate, "stars", rate.stars, size_t(i),
             &AddPicture(star.gameObject(), IndexedName("stars", size_t(i)), "star", {{}, {70, 70}},
                         menu_colors::Accent, false)
                  .gameObject());
    }
    Bind(rate, "later", rate.later,
         &AddButton(dialog, "later", "Later", {{0, -120}}, "RateScene.OnLater", controller)
              .gameObject());
    Bind(rate, "thanks", rate.thanks,
         &AddLabel(dialog, "thanks", "Thank you!", {{0, -120}, {400, 60}}, 32).gameObject());
    // "Thank you!" occupies the same place as "Later", so it starts hidden to leave that button
    // visible. This must follow the Bind, which fills rate.thanks.
    rate.thanks->SetActive(false);
    Bind(rate, "rateUS", rate.rateUS, &prompt);
    // The prompt is handed over directly, so it needs no lookup by name, which would search the
    // canvas and not the overlay. The hub's "RateUs" button is separate and calls
    // MainMenuManager.RateUs.
    AddButton(hub, "RatePrompt", "Rate", {{-820, 112}, {200, 56}, {1, 0}},
              "MainMenuManager.OpenPanel", manager.gameObject(), Ref<SceneObject>(prompt));
}

// Promotions of three other apps, offered from the hub.
void BuildCrossPromotion(SceneObject& overlay, SceneObject& hub, SceneObject& loadingPanel) {
    // One promotion: the title on its card and the package name stored in AdsManager's adLink.
    struct App {
        const char* title;
        const char* package;
    };
    static constexpr App apps[] = {{"Sky Racer", "com.zfps.skyracer"},
                                   {"Tower Siege", "com.zfps.towersiege"},
                                   {"Deep Dive", "com.zfps.deepdive"}};
    // The controller sits beside the cards, not inside one, so hiding a card leaves AdsManager
    // active. Every card's buttons target this one object.
    SceneObject& controller = overlay.runtime().CreateObject("AdsManager", &overlay.transform());
    AdsManager& ads = controller.AddComponent<AdsManager>();
    Bind(ads, "panelLoading", ads.panelLoading, &loadingPanel);
    static constexpr const char* links[] = {"AdsManager.OnLink1", "AdsManager.OnLink2",
                                            "AdsManager.OnLink3"};
    // The index ties four things together: app i, operation links[i], slot i of staticAds and slot
    // i of adLink. "Tower Siege", i = 1, is installed through OnLink2 and kept in slot 1. A
    // further app needs its own OnLink operation and room in adLink.
    for (size_t i = 0; i < std::size(apps); ++i) {
        SceneObject& panel =
            AddPanel(overlay, IndexedName("staticAds", i), menu_colors::Dim, false);
        SceneObject& card = AddBox(panel, "Card", {{}, {640, 400}}, menu_colors::Dialog);
        AddLabel(card, "Title", apps[i].title, {{0, 120}, {560, 70}}, 40);
        AddLabel(card, "Text", "Try our other game, free on the store", {{0, 30}, {560, 60}}, 26);
        AddButton(card, "Install", "Get it", {{0, -100}}, links[i], controller);
        // OnCross gets no argument, so the click does not tell AdsManager which card it came from.
        AddButton(card, "Cross", "X", {{290, 170}, {56, 56}}, "AdsManager.OnCross", controller);
        Bind(ads, "staticAds", ads.staticAds, i, &panel);
        ads.adLink[i] = apps[i].package;
    }
    AddButton(hub, "Promotion", "More fun", {{140, 120}, {200, 56}, {0, 0}},
              "AdsManager.ShowTorvelAd", controller);
}

// The hub's buttons that open another builder's panel, on the side of the screen.
void ConnectHub(MainMenuCanvas& menu, MainMenuManager& manager) {
    // A row of the table: the button's object name, the text on it, and the name its panel must
    // have under the canvas.
    struct Entry {
        const char* button;
        const char* caption;
        const char* panel;
    };
    static constexpr Entry entries[] = {
        {"Shop", "Weapons", "WeaponShop"},
        {"Wheel", "Lucky wheel", "WheelPanel"},
        {"Quests", "Quests", "QuestBoard"},
        {"Achievements", "Achievements", "AchievementsPanel"},
        {"Stats", "Statistics", "StatsPanel"},
        {"Settings", "Settings", "SettingMenu"},
    };
    // Heights are measured from the middle of the right edge. The six buttons come out at y = 200,
    // 124, 48, -28, -104 and -180: each step of 76 is the height of 60 plus a gap of 16.
    float y = 200;
    for (const Entry& entry : entries) {
        // The button is made without an operation because its panel may not be found. BindClick
        // adds the operation only after the lookup succeeds, so a null panel is never
        // dereferenced.
        Button& button = AddButton(menu.MainMenu, entry.button, entry.caption,
                                   {{-140, y}, {240, 60}, {1, 0.5f}});
        // Stepped before the lookup, so a missing panel does not put the next button on top of
        // this one.
        y -= 76;
        Transform* panel = menu.canvas.transform().Find(entry.panel);
        if (!panel) {
            menu.runtime.log().Line(std::string("main menu: no panel \"") + entry.panel +
                                    "\" under the canvas; \"" + entry.button + "\" opens nothing");
            continue;
        }
        BindClick(button, "MainMenuManager.OpenPanel", manager.gameObject(),
                  Ref<SceneObject>(panel->gameObject()));
    }
}

// Which panel the menu opens on, once every panel exists.
void BuildTutorialController(MainMenuCanvas& menu, MainMenuManager& manager, SceneObject& hints) {
    // A panel that is not found gives null, which is bound as it is; unlike ConnectHub, this
    // lookup writes nothing to the log.
    auto panel = [&](const char* name) -> SceneObject* {
        Transform* found = menu.canvas.transform().Find(name);
        return found ? &found->gameObject() : nullptr;
    };
    // Bound this late because the panel comes from another builder and does not exist while the
    // manager's other fields are filled.
    Bind(manager, "LevelPanel", manager.LevelPanel, panel("LevelPanel"));
    SceneObject& object =
        menu.runtime.CreateObject("MainMenuTutorialController", &menu.canvas.transform());
    MainMenuTutorialController& tutorial = object.AddComponent<MainMenuTutorialController>();
    // The field and the object have different names here: MissionPanel takes "MissionMenu", while
    // LevelMenu below takes "LevelPanel", the same panel the manager was just given.
    Bind(tutorial, "MissionPanel", tutorial.MissionPanel, panel("MissionMenu"));
    Bind(tutorial, "MainMenu", tutorial.MainMenu, &menu.MainMenu);
    Bind(tutorial, "MainManager", tutorial.MainManager, &manager.gameObject());
    Bind(tutorial, "LevelMenu", tutorial.LevelMenu, panel("LevelPanel"));
    Bind(tutorial, "MainMenuTutorial", tutorial.MainMenuTutorial, &hints);
}

// Every panel another part of the menu builds, each by its own builder. One line per panel.
void BuildMenuPanels(MainMenuCanvas& menu) {
    // Each builder gets the same MainMenuCanvas. A panel the hub opens must end up under
    // menu.canvas with the exact name listed in ConnectHub, or its button stays unbound.
    BuildMissionPanels(menu);
    BuildWeaponShopPanel(menu);
    BuildMenuSettingsPanel(menu);
    BuildWheelPanel(menu);
    BuildQuestBoardPanel(menu);
    BuildAchievementsPanel(menu);
    BuildStatsPanel(menu);
}

}  // namespace

void BuildMainMenuScene(Runtime& runtime) {
    SceneObject& camera = BuildCamera(runtime);
    SceneObject& music = BuildBackgroundMusic(runtime);
    SceneObject& canvas = AddCanvas(runtime, "Canvas");
    // Dialogs, the loading panel and the prompts sit above every panel of the menu.
    SceneObject& overlay = AddCanvas(runtime, "Overlay", 10);

    // The manager hangs on the canvas, not on the hub panel, so hiding the hub does not deactivate
    // the object that opens and closes panels.
    SceneObject& managerObject = runtime.CreateObject("MainManager", &canvas.transform());
    MainMenuManager& manager = managerObject.AddComponent<MainMenuManager>();
    Bind(manager, "buttonClick", manager.buttonClick, MenuClip(runtime, "click"));
    Bind(manager, "bonusSound", manager.bonusSound, MenuClip(runtime, "reward"));
    SceneObject& hub = AddPanel(canvas, "MainMenu", menu_colors::Backdrop);
    Bind(manager, "MainMenu", manager.MainMenu, &hub);

    managerObject.AddComponent<AlphaSettings>();
    // Runs before BuildHubButtons, so the decorations come earlier among the hub's children than
    // Play does.
    SceneObject& hints = BuildHubDecorations(hub);

    // Made before the cross-promotion and the MainMenuCanvas, which both need a reference to it.
    SceneObject& loadingPanel = AddPanel(overlay, "loadingPanel", menu_colors::Backdrop, false);
    AddLabel(loadingPanel, "Text", "Loading...", {{0, -260}, {600, 80}}, 40);
    BuildLoadingScreen(loadingPanel);

    // Must exist before the energy shop is built, whose "Watch a video" button targets this
    // object.
    SceneObject& ads = runtime.CreateObject("AdService");
    AddAdService(ads, false);
    BuildEnergyShop(overlay, manager, ads);
    BuildCounters(hub, manager, *manager.energyPanel);
    BuildHubButtons(hub, manager);
    BuildQuitDialog(overlay, hub, manager);
    BuildRatePrompt(overlay, hub, manager);
    BuildCrossPromotion(overlay, hub, loadingPanel);
    BuildWelcomeReward(overlay, manager);

    // The values follow the order of the struct's fields. All but the first are SceneObject
    // references, so swapping two would still compile and hand builders the wrong object. The
    // struct itself lives only until this function returns; a builder that needs an object later
    // must keep that object, not a reference to `menu`.
    MainMenuCanvas menu{runtime, camera, canvas, hub, loadingPanel, music, managerObject};
    BuildMenuPanels(menu);
    // Must follow BuildMenuPanels: run earlier, the lookups would find no panels, and the buttons
    // would be logged and left unbound.
    ConnectHub(menu, manager);
    BuildTutorialController(menu, manager, hints);
}
