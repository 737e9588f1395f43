/*
 * Builds the canvases, buttons, counters and pop-ups of a stunt level and stores references to
 * them in the managers that drive them. buildStuntPlayScreen creates the GUIManager before the
 * helpers that fill its fields, and they also wire up the launch control, the score, the end
 * screen and the mission objects. Input flows the other way: the callbacks look up a manager's
 * Instance, or the end screen in the current scene, at the moment of the click and do nothing if
 * it is absent. Pop-ups are separate canvases that start hidden, and their order numbers decide
 * which one covers which.
 */
#include "game/scenes/stunt_play_screen.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_pointer_hooks.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/economy/bad_logic.h"
#include "game/economy/effect_add_coin.h"
#include "game/economy/panel_animator.h"
#include "game/economy/panel_buy_items.h"
#include "game/fighter/joystick_left.h"
#include "game/prefabs/menu_prefabs.h"
#include "game/prefabs/stunt_level_prefab.h"
#include "game/scenes/economy_objects.h"
#include "game/scenes/joystick_objects.h"
#include "game/stunt/camera_effect_before_game.h"
#include "game/stunt/gui_manager.h"
#include "game/stunt/mission_control.h"
#include "game/stunt/mission_manager.h"
#include "game/stunt/player_control_manager.h"
#include "game/stunt/score_end_game.h"
#include "game/stunt/score_manager.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::UiRect;
using engine::Vec2;
namespace ui = engine::ui;
namespace mc = menu_colors;

// The fourth value is alpha: 235 of 255 makes the cards almost solid, while 150 lets the level
// show through the dim layer.
const Color kPanel = Color::rgb(22, 27, 48, 235);
const Color kDim = Color::rgb(10, 12, 24, 150);

// Leaving `value` out makes an empty label. The component is returned so that the caller can
// change its alignment or store it for the manager that writes the text later.
engine::UiText& text(engine::Scene& s, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size, int font,
                     Color color, const std::string& value = "") {
    return ui::label(ui::element(s, name, parent, anchor, at, size), value, font, color, 3);
}

// A pop-up card on its own canvas, hidden; a dim layer behind it catches the pointer.
GameObject& popUpCard(engine::Scene& s, const std::string& name, int order, Vec2 size, bool dim, GameObject** canvasOut = nullptr) {
    // The canvas is the part to show or hide, which is why canvasOut hands it out beside the
    // returned card. Hiding the card alone would leave the dim layer on screen, still catching the
    // pointer.
    GameObject& canvas = ui::canvas(s, name, order);
    // Created before the card so that it lies behind it; made afterwards it would cover the card
    // and take the clicks meant for its buttons.
    if (dim) ui::box(ui::fill(s, "Dim", canvas), engine::UiShape::Rectangle, kDim);
    UiRect& card = ui::element(s, "Card", canvas, {0.5f, 0.5f}, {0, 0}, size);
    ui::box(card, engine::UiShape::RoundedBox, kPanel, 5, 28);
    addPopUpAnimation(canvas);
    canvas.setActive(false);
    if (canvasOut) *canvasOut = &canvas;
    return card.gameObject();
}

void image(engine::Scene& s, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size, engine::Sprite sprite) {
    ui::picture(ui::element(s, name, parent, anchor, at, size), std::move(sprite));
}

void buildLaunchControls(engine::Scene& s, GameObject& canvas, PlayerControlManager& control) {
    // The launch bar and its button, bottom right.
    UiRect& barBack = ui::element(s, "PowerBar", canvas, {1, 0}, {-90, 380}, {44, 300});
    ui::box(barBack, engine::UiShape::Capsule, Color::rgb(22, 27, 48, 220), 4);
    UiRect& fillRect = ui::element(s, "Fill", barBack.gameObject(), {0.5f, 0.5f}, {0, 0}, {30, 284});
    engine::UiImage& fill = ui::box(fillRect, engine::UiShape::Capsule, mc::orange, 0);
    // A filled image shows only the share given by fillAmount, from the bar's empty start at 0 up
    // to 1. At 0.25, about 71 of the 284 units are visible.
    fill.type = engine::UiImageType::Filled;
    fill.fillMethod = engine::FillMethod::Vertical;
    fill.fillAmount = 0;
    control.progressBar = fill;

    // The click callback is left empty because a launch needs both ends of a hold. The pointer
    // hooks below report the press and the release separately.
    engine::UiButton& play = ui::button(s, "btnPlay", canvas, {1, 0}, {-90, 150}, {150, 150}, mc::green, "GO!", {});
    auto& hooks = play.gameObject().addComponent<engine::UiPointerHooks>();
    hooks.down = [](engine::PointerEventData&) {
        // A new press is refused while a run is playing or the game is paused.
        if (PlayerControlManager::Instance && !BadLogic::playing && !BadLogic::pause) PlayerControlManager::Instance->OnStartPress();
    };
    hooks.up = [](engine::PointerEventData&) {
        // Release tests only `pressing`, not the playing and pause flags, so a pause that comes
        // during the hold does not keep OnFinishPress from being called.
        if (PlayerControlManager::Instance && PlayerControlManager::Instance->pressing)
            PlayerControlManager::Instance->OnFinishPress();
    };
    control.btnPlay = play.gameObject();
    // Shares the corner with btnPlay: this button covers y 55 to 165 and the launch button 75 to
    // 225. It therefore starts hidden, and control receives both so that it can show one in place
    // of the other.
    engine::UiButton& reset = ui::button(s, "btnReset", canvas, {1, 0}, {-120, 110}, {210, 110}, mc::blue, "RESET", [] {
        if (PlayerControlManager::Instance) PlayerControlManager::Instance->click_Reset(false);
    });
    reset.gameObject().setActive(false);
    control.btnReset = reset.gameObject();
}

void buildPreLaunchPanel(engine::Scene& s, GameObject& canvas, GUIManager& gui) {
    GameObject& panel = ui::element(s, "panelUIGPL", canvas, {0.5f, 0}, {-70, 62}, {760, 104}).gameObject();
    ui::box(ui::fill(s, "bgGO", panel), engine::UiShape::RoundedBox, Color::rgb(22, 27, 48, 150), 0, 52);
    // The background is fetched back by its name, so this string must match the one given to
    // ui::fill above. Without a match there would be nothing to dereference.
    gui.bgGO = *panel.findDescendant("bgGO");
    gui.panelUIGPL = panel;
    // The pose buttons check the pause flag in their own callbacks, so a pose cannot be changed
    // through them while the game is paused.
    gui.btnPrev = ui::button(s, "btnPrev", panel, {0, 0.5f}, {56, 0}, {92, 84}, mc::purple, "<", [] {
                      if (PlayerControlManager::Instance && !BadLogic::pause) PlayerControlManager::Instance->PrevPose();
                  }).gameObject();
    gui.btnNext = ui::button(s, "btnNext", panel, {1, 0.5f}, {-56, 0}, {92, 84}, mc::purple, ">", [] {
                      if (PlayerControlManager::Instance && !BadLogic::pause) PlayerControlManager::Instance->NextPose();
                  }).gameObject();
    engine::UiButton& vehicle = ui::button(s, "btnVehicle", panel, {0.5f, 0.5f}, {-135, 0}, {250, 84}, mc::orange, "VEHICLE", [] {
        if (GUIManager::Instance) GUIManager::Instance->OnClick_Vehicle();
    });
    gui.btnVehicle = vehicle.gameObject();
    // The badge: vehicles the balance could buy now.
    UiRect& badge = ui::element(s, "statusVehicle", vehicle.gameObject(), {1, 1}, {-8, -6}, {40, 40});
    ui::box(badge, engine::UiShape::Ellipse, mc::red, 3);
    gui.textStatus = text(s, badge.gameObject(), "textStatus", {0.5f, 0.5f}, {0, 0}, {40, 40}, 22, Color::white());
    badge.gameObject().setActive(false);
    gui.statusVehicle = badge.gameObject();
    gui.btnCharacter = ui::button(s, "btnCharacter", panel, {0.5f, 0.5f}, {135, 0}, {250, 84}, mc::blue, "RIDER", [] {
                           if (GUIManager::Instance) GUIManager::Instance->OnClick_Character();
                       }).gameObject();
}

void buildBoosters(engine::Scene& s, GameObject& canvas, GUIManager& gui) {
    const auto icons = itemIconSprites();
    // `button` and `count` point at fields of `gui`, so the loop below stores each new widget
    // directly in the manager. A further booster needs one more row here and two fields in
    // GUIManager.
    struct Entry {
        const char* name;
        int icon;
        Color fill;
        float y;
        engine::Ref<engine::UiButton>* button;
        engine::Ref<engine::UiText>* count;
    };
    const Entry entries[] = {
        {"btnMagnet", kIconMagnet, mc::red, 70, &gui.btnMagnet, &gui.txtMagnet},
        {"btnFlyer", kIconFlyer, mc::blue, -40, &gui.btnFlyer, &gui.txtFlyer},
        {"btnX2Reward", kIconX2, mc::purple, -150, &gui.btnX2Reward, &gui.txtX2},
    };
    for (const Entry& e : entries) {
        // No click action is attached here; the manager gets the button through the row's pointer.
        // The rows are 110 apart and the buttons 96 high, which leaves a gap of 14.
        engine::UiButton& b = ui::button(s, e.name, canvas, {0, 0.5f}, {70, e.y}, {96, 96}, e.fill, "", {});
        image(s, b.gameObject(), "Icon", {0.5f, 0.5f}, {0, 6}, {62, 62}, icons[static_cast<std::size_t>(e.icon)]);
        UiRect& pill = ui::element(s, "Count", b.gameObject(), {0.5f, 0}, {0, 2}, {70, 32});
        ui::box(pill, engine::UiShape::Capsule, mc::ink, 0);
        *e.count = text(s, pill.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {70, 32}, 22, mc::yellow);
        *e.button = b;
    }
    // The "x2" marker sits to the right of the third booster button and stays hidden until
    // GUIManager turns it on through imgUsedX2.
    UiRect& used = ui::element(s, "imgUsedX2", canvas, {0, 0.5f}, {150, -128}, {78, 40});
    ui::box(used, engine::UiShape::Capsule, mc::yellow, 3);
    text(s, used.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {78, 40}, 24, mc::ink, "x2");
    used.gameObject().setActive(false);
    gui.imgUsedX2 = used.gameObject();
}

void buildMissionBox(engine::Scene& s, GUIManager& gui, MissionControl& missions) {
    // Above the end screen, where the run's result for the mission is shown too.
    GameObject& canvas = ui::canvas(s, "MissionCanvas", 66);
    UiRect& box = ui::element(s, "mission", canvas, {0, 1}, {24, -96}, {420, 112});
    // With the pivot in the top left corner, the position below names that corner instead of the
    // centre. The box then covers x 24 to 444 and runs from 96 to 208 below the top edge.
    box.setPivot({0, 1});
    ui::box(box, engine::UiShape::RoundedBox, kPanel, 4, 22);
    auto& man = box.gameObject().addComponent<MissionManager>();
    // The animation and the hiding apply to the box, not to its canvas. The canvas stays active,
    // so activating the box is enough to show the mission.
    man.animator = addPopUpAnimation(box.gameObject());
    text(s, box.gameObject(), "Title", {0, 1}, {80, -22}, {140, 30}, 20, mc::yellow, "MISSION").alignment = engine::TextAnchor::MiddleLeft;
    man.txtInfoMission = text(s, box.gameObject(), "Info", {0, 1}, {210, -56}, {400, 36}, 24, Color::white());
    man.txtStatic = text(s, box.gameObject(), "Progress", {0, 1}, {110, -90}, {200, 30}, 22, Color::white());
    image(s, box.gameObject(), "Coin", {1, 1}, {-112, -90}, {28, 28}, itemIconSprites()[kIconCoin]);
    man.txtCoinCompleted = text(s, box.gameObject(), "Reward", {1, 1}, {-56, -90}, {80, 30}, 24, mc::yellow);
    box.gameObject().setActive(false);
    missions.missionMan = man;
    gui.mission = box.gameObject();
}

void buildEndScreen(engine::Scene& s, GUIManager& gui, ScoreManager& score) {
    GameObject* canvas = nullptr;
    GameObject& card = popUpCard(s, "EndScreen", 60, {980, 486}, true, &canvas);
    card.getComponent<UiRect>()->setAnchoredPosition({0, 30});
    // The component goes on the canvas, not on the card, because popUpCard put the pop-up
    // animation there and the next line fetches it from the same object.
    auto& end = canvas->addComponent<ScoreEndGame>();
    end.anim = canvas->getComponent<PanelAnimator>();
    end.txtTitle = text(s, card, "Title", {0.5f, 1}, {0, -50}, {900, 66}, 44, mc::yellow);
    // The order matters: TEXTS receives the value labels in this sequence, so index 0 is damage
    // and index 5 is coins. A new row also needs the loop's limit of 6 and the colour test for 5
    // adjusted.
    static constexpr const char* kRows[] = {"DAMAGE", "AIR TIME", "FLIPS", "BROKEN BONES", "BROKEN PARTS", "COINS"};
    for (int i = 0; i < 6; ++i) {
        // Rows go down in steps of 46: the first is at -114 and the last at -114 - 5 * 46 = -344.
        const float y = -114.0f - static_cast<float>(i) * 46.0f;
        const Color c = i == 5 ? mc::yellow : Color::white();
        engine::UiText& name = text(s, card, std::string("Row ") + kRows[i], {0, 1}, {180, y}, {280, 44}, 26, c, kRows[i]);
        name.alignment = engine::TextAnchor::MiddleLeft;
        // The name column spans x 40 to 320 and this one 320 to 640. They meet without
        // overlapping, and the ring on the right begins only at 692.
        engine::UiText& value = text(s, card, std::string("Value ") + kRows[i], {0, 1}, {480, y}, {320, 44}, 26, c);
        value.alignment = engine::TextAnchor::MiddleRight;
        end.TEXTS.emplace_back(value);
    }
    // The level's point bar: a ring that fills toward the reward.
    UiRect& ring = ui::element(s, "PointBar", card, {1, 1}, {-190, -222}, {196, 196});
    ui::box(ring, engine::UiShape::Ellipse, Color::rgb(44, 52, 84), 4);
    UiRect& fillRect = ui::element(s, "imgCircle", ring.gameObject(), {0.5f, 0.5f}, {0, 0}, {182, 182});
    // The ring is made of stacked discs: a dark base of 196, this green fill of 182 and a hole of
    // 134 on top. What remains visible of the fill is a band (182 - 134) / 2 = 24 wide.
    engine::UiImage& circle = ui::box(fillRect, engine::UiShape::Ellipse, mc::green, 0);
    circle.type = engine::UiImageType::Filled;
    circle.fillMethod = engine::FillMethod::Radial360;
    circle.fillOrigin = 2;
    circle.fillAmount = 0;
    end.imgCircle = circle;
    UiRect& hole = ui::element(s, "Hole", ring.gameObject(), {0.5f, 0.5f}, {0, 0}, {134, 134});
    ui::box(hole, engine::UiShape::Ellipse, kPanel, 3);
    end.txtRewardPoint = text(s, hole.gameObject(), "txtRewardPoint", {0.5f, 0.5f}, {0, 14}, {130, 46}, 36, Color::white(), "0");
    end.txtTotalRewardPoint = text(s, hole.gameObject(), "txtTotalRewardPoint", {0.5f, 0.5f}, {0, -24}, {130, 32}, 22, mc::yellow);
    text(s, card, "LevelPoints", {1, 1}, {-190, -100}, {300, 34}, 24, Color::white(), "LEVEL POINTS");
    image(s, card, "RewardCoin", {1, 1}, {-252, -348}, {34, 34}, itemIconSprites()[kIconCoin]);
    end.txtRewardCoin = text(s, card, "txtRewardCoin", {1, 1}, {-176, -348}, {120, 40}, 30, mc::yellow);
    engine::UiButton& claim = ui::button(s, "Claim", card, {1, 1}, {-190, -410}, {210, 60}, mc::green, "CLAIM", [] {
        if (auto* e = engine::Scene::current() ? engine::Scene::current()->findObjectOfType<ScoreEndGame>() : nullptr) e->ClaimCoinReward();
    });
    end.Claim = claim;
    // Relies on ui::button naming its label "Text". If no such child is found, txtClaim is left
    // null.
    end.txtClaim = claim.gameObject().findDescendant("Text") ? claim.gameObject().findDescendant("Text")->getComponent<engine::UiText>() : nullptr;
    // Both lists hold the grey look at index 0 and the bright one at index 1, so their order has
    // to stay in step.
    end.btnClaimSprites = {Color::rgb(90, 98, 120), mc::green};
    end.colorClaimText = {Color::rgb(170, 176, 190), Color::white()};
    // Centred on the same point as the ring and created after it, so the coin gain appears across
    // the ring's middle.
    UiRect& gain = ui::element(s, "AnimGetCoin", card, {1, 1}, {-190, -222}, {190, 54});
    ui::box(gain, engine::UiShape::Capsule, mc::yellow, 3);
    end.txtAnimCoin = text(s, gain.gameObject(), "txtAnimCoin", {0.5f, 0.5f}, {0, 0}, {200, 54}, 32, mc::ink);
    end.AnimGetCoin = gain.gameObject();
    engine::UiButton& like = ui::button(s, "btnLike", card, {1, 1}, {-58, -52}, {84, 60}, mc::red, "LIKE", [] {
        if (auto* e = engine::Scene::current() ? engine::Scene::current()->findObjectOfType<ScoreEndGame>() : nullptr) e->Like();
    });
    like.gameObject().setActive(false);
    end.btnLike = like.gameObject();
    // Both lists grow together, so index i in either one belongs to stunt level i.
    for (int i = 0; i < stuntLevelCount(); ++i) {
        const StuntLevelInfo info = stuntLevelInfo(i);
        end.PointLevel.push_back(info.pointLevel);
        end.RewardLevel.push_back(info.rewardLevel);
    }

    auto again = [] {
        if (GUIManager::Instance) GUIManager::Instance->ClickAgain();
    };
    auto menu = [] {
        if (GUIManager::Instance) GUIManager::Instance->ClickToMenu();
    };
    gui.btnRePlay = ui::button(s, "btnRePlay", card, {0.5f, 0}, {-240, 54}, {250, 78}, mc::green, "AGAIN", again);
    gui.btnTomenu1 = ui::button(s, "btnTomenu1", card, {0.5f, 0}, {30, 54}, {250, 78}, mc::slate, "MENU", menu);
    // Takes the place of the AGAIN and MENU pair: it spans x -250 to 50 and would overlap both,
    // hence it starts hidden. It runs the same action as btnTomenu1.
    gui.btnTomenu2 = ui::button(s, "btnTomenu2", card, {0.5f, 0}, {-100, 54}, {300, 78}, mc::blue, "MENU", menu);
    gui.btnTomenu2->gameObject().setActive(false);
    // The manager and the score share this one end screen, so both act on the same labels and
    // claim state.
    gui.scoreEndGame = end;
    score._scoreUI = end;
}

void buildPauseMenu(engine::Scene& s, GUIManager& gui) {
    GameObject* canvas = nullptr;
    GameObject& card = popUpCard(s, "PauseMenu", 80, {520, 420}, true, &canvas);
    text(s, card, "Title", {0.5f, 1}, {0, -64}, {480, 80}, 56, Color::white(), "PAUSED");
    ui::button(s, "btnResume", card, {0.5f, 0.5f}, {0, -10}, {320, 90}, mc::green, "RESUME", [] {
        if (GUIManager::Instance) GUIManager::Instance->hidePause();
    });
    ui::button(s, "btnPauseMenu", card, {0.5f, 0}, {0, 80}, {320, 84}, mc::slate, "MENU", [] {
        if (GUIManager::Instance) GUIManager::Instance->ClickToMenu();
    });
    // The whole canvas is stored, so that showing or hiding it takes the dim layer along with the
    // card. Order 80 puts it above the end screen at 60, the mission box at 66 and the offers at
    // 70 and 75.
    gui.pauseManager = *canvas;
}

void buildOffers(engine::Scene& s, GameObject& hud, GUIManager& gui) {
    // Free coins: the "+" beside the coin counter opens the offer.
    gui.btnWatchVideo = ui::button(s, "btnWatchVideo", hud, {0, 1}, {270, -50}, {58, 58}, mc::green, "+", [] {
                            if (GUIManager::Instance) GUIManager::Instance->showWatchVideo();
                        }).gameObject();
    GameObject* coins = nullptr;
    GameObject& card = popUpCard(s, "panelWatchVideo", 75, {560, 360}, true, &coins);
    text(s, card, "Title", {0.5f, 1}, {0, -56}, {520, 60}, 40, mc::yellow, "FREE COINS");
    text(s, card, "Content", {0.5f, 1}, {0, -120}, {520, 40}, 26, Color::white(), "Watch a video for coins");
    // The 200 is only the button's caption. The reward itself comes from WatchVideo, so a change
    // to the amount must be made in both places.
    ui::button(s, "btnWatch", card, {0.5f, 0}, {-130, 74}, {230, 84}, mc::green, "+200", [] {
        if (GUIManager::Instance) {
            GUIManager::Instance->WatchVideo();
            GUIManager::Instance->hideWatchVideo();
        }
    });
    ui::button(s, "btnLucky", card, {0.5f, 0}, {130, 74}, {230, 84}, mc::orange, "LUCKY", [] {
        if (GUIManager::Instance) {
            GUIManager::Instance->WatchVideoGetRandomCoin();
            GUIManager::Instance->hideWatchVideo();
        }
    });
    ui::button(s, "btnCloseVideo", card, {1, 1}, {-34, -34}, {56, 56}, mc::red, "X", [] {
        if (GUIManager::Instance) GUIManager::Instance->hideWatchVideo();
    });
    gui.panelWatchVideo = *coins;

    // The level-trial offer.
    GameObject* trial = nullptr;
    GameObject& tryCard = popUpCard(s, "PanelTryMap", 70, {600, 470}, true, &trial);
    text(s, tryCard, "Title", {0.5f, 1}, {0, -50}, {560, 56}, 38, mc::yellow, "TRY A NEW LEVEL!");
    UiRect& pic = ui::element(s, "imgMap", tryCard, {0.5f, 0.5f}, {0, 30}, {440, 220});
    // Added without a sprite; the picture comes from imgMaps once a level has been picked for the
    // offer.
    gui.imgMap = pic.gameObject().addComponent<engine::UiImage>();
    gui.txtMapName = text(s, tryCard, "txtMapName", {0.5f, 0.5f}, {0, -100}, {520, 40}, 28, Color::white());
    ui::button(s, "btnTry", tryCard, {0.5f, 0}, {0, 56}, {300, 76}, mc::green, "TRY IT", [] {
        if (GUIManager::Instance) GUIManager::Instance->WatchVideoToTryMap();
    });
    ui::button(s, "btnCloseTry", tryCard, {1, 1}, {-34, -34}, {56, 56}, mc::red, "X", [] {
        if (GUIManager::Instance) GUIManager::Instance->ClosePanelTry();
    });
    gui.PanelTryMap = *trial;
    // imgMaps and keyNameMap are parallel lists: the preview and the id at index i describe the
    // same level. The previews are requested at 440 by 220, the size of imgMap, so they need no
    // stretching.
    for (int i = 0; i < stuntLevelCount(); ++i) {
        gui.imgMaps.push_back(stuntLevelPreview(i, {440, 220}));
        gui.keyNameMap.push_back(stuntLevelInfo(i).id);
    }
}

}  // namespace

void buildStuntPlayScreen(engine::Scene& s, PlayerControlManager& control, ScoreManager& score, CameraEffectBeforeGame& zoom) {
    // Stays alive until the function returns, so all objects below are created while it is in
    // force.
    engine::Scene::BuildScope scope(s);
    GameObject& canvas = ui::canvas(s, "StuntCanvas", 40);

    // Live and best score, top centre, below the advertising banner's strip.
    score.txtScore = text(s, canvas, "Score", {0.5f, 1}, {0, -130}, {400, 70}, 56, Color::white(), "0");
    score.txtBestScore = text(s, canvas, "BestScore", {0.5f, 1}, {0, -182}, {400, 40}, 26, mc::yellow);

    buildLaunchControls(s, canvas, control);
    // Must come before the panel, booster, offer, mission and end screen helpers, since they write
    // into its fields.
    auto& gui = canvas.addComponent<GUIManager>();
    gui.ControlManager = control;
    buildPreLaunchPanel(s, canvas, gui);
    buildBoosters(s, canvas, gui);

    // The overview: VIEW frames the whole level, DONE comes back to the rider.
    engine::UiButton& view = ui::button(s, "btnZoomOn", canvas, {1, 1}, {-100, -140}, {160, 64}, mc::slate, "VIEW", {});
    control.btnView = view.gameObject();
    gui.btnZoomOn = view.gameObject();
    engine::UiButton& done = ui::button(s, "btnDone", canvas, {0.5f, 0}, {0, 70}, {240, 84}, mc::green, "DONE", {});
    gui.btnDone = done.gameObject();
    zoom.btnZoomOut = view;
    zoom.btnDone = done;

    gui.btnPause = ui::button(s, "btnPause", canvas, {1, 1}, {-62, -56}, {84, 84}, mc::slate, "II", [] {
                       if (GUIManager::Instance) GUIManager::Instance->showPause();
                   }).gameObject();

    gui.txtCountdown = text(s, canvas, "txtCountdown", {0.5f, 0.5f}, {0, 120}, {300, 200}, 150, mc::yellow);
    gui.goBtnEject = ui::button(s, "btnEject", canvas, {0.5f, 0}, {-330, 160}, {180, 100}, mc::red, "EJECT", [] {
                         if (PlayerControlManager::Instance) PlayerControlManager::Instance->__OnClickEject();
                     }).gameObject();
    // Despite its name, gui.Hud is this hidden warning about missing coins; the coin counter is
    // the separate `hud` object below.
    engine::UiText& broke = text(s, canvas, "Hud", {0.5f, 0.5f}, {0, -40}, {700, 80}, 44, mc::red, "NOT ENOUGH COINS!");
    broke.gameObject().setActive(false);
    gui.Hud = broke.gameObject();

    GameObject& hud = addCoinHud(s, false);
    // Finds the counter's label by its path inside the coin display. If either name changes there,
    // txtCoinmain stays unset and no error is raised here.
    if (GameObject* t = hud.findDescendant("CoinCounter/TextCoin")) gui.txtCoinmain = t->getComponent<engine::UiText>();
    buildOffers(s, hud, gui);

    // The flyer's stick, shown while the flyer runs.
    auto& stick = addJoystick<LeftJoystick>(s, "Joystick", {40 + kStickSize, 40});
    stick.gameObject().setActive(false);
    gui.Joystick = stick.gameObject();

    auto& missions = s.createObject("MissionControl").addComponent<MissionControl>();
    // Set before buildMissionBox, which completes the link by giving the mission control its
    // MissionManager and the GUI the box to show.
    gui.missionControl = missions;
    buildMissionBox(s, gui, missions);
    buildEndScreen(s, gui, score);
    buildPauseMenu(s, gui);

    // The booster panel's video offer, used when a booster's counter is empty.
    auto& buy = s.createObject("PanelBuyItems").addComponent<PanelBuyItems>();
    // The callbacks keep their own copy of this Ref and test it before use. With an empty Ref,
    // currentType returns 0 and redrawItems does nothing.
    engine::Ref<GUIManager> guiRef = gui;
    buy.currentType = [guiRef] { return guiRef ? guiRef->typeItem : 0; };
    buy.redrawItems = [guiRef] {
        if (guiRef) guiRef->CheckItems();
    };
    gui.PanelBuyItems = buy;
}

}  // namespace game
