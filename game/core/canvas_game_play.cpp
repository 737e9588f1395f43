/*
 * Builds and runs the fight screen: health bars, veil and fade in the world, and a canvas with the
 * countdown, pause panel and round result. addToScene creates the objects and wires them into one
 * component; start resets them and launches the countdown, which shows the sticks and starts the
 * battle. A result blocks pausing through inBeat_, plays a short beat, then opens the round card
 * or, in a ladder battle, the UIGameOver panels. Pausing and the beat both write the global time
 * scale, so Restart, Home and NextRound leave through leaveFor, which sets it back to 1.
 */
#include "game/core/canvas_game_play.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/core/inspector.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "engine/ui/ui_builder.h"
#include "game/battle/name_tag.h"
#include "game/battle/ui_game_over.h"
#include "game/core/endgame.h"
#include "game/core/game_begin.h"
#include "game/core/game_manager.h"
#include "game/core/screen_pinned.h"
#include "game/core/transision_scene.h"
#include "game/economy/coin_label.h"
#include "game/economy/coin_manager.h"
#include "game/economy/effect_add_coin.h"
#include "game/economy/saved_keys.h"
#include "game/prefabs/menu_prefabs.h"
#include "game/scenes/economy_objects.h"
#include "game/services/cas_manager.h"
#include "game/fighter/barre.h"
#include "game/fighter/duel_camera.h"

namespace game {

// The screen that woke or started last. It is empty once that screen is destroyed, so test it
// before use.
engine::Ref<CanvasGamePlay> CanvasGamePlay::instance;

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Blue stands for the first side and red for the second throughout: bars, winner text, score tags
// and key hints share these two colours.
const Color kInk = Color::rgb(28, 28, 36);
const Color kBlue = Color::rgb(58, 120, 230);
const Color kRed = Color::rgb(226, 64, 64);
const Color kCard = Color::rgb(255, 246, 224);
const Color kGreen = Color::rgb(70, 190, 90);
const Color kSlate = Color::rgb(96, 104, 124);

// The viewport position is a fraction of the screen, so {0.5, 0.5} is the centre and {0.2, 0.93}
// lies near the top left.
GameObject& pinned(engine::Scene& s, const char* name, Vec2 viewport, Vec2 size) {
    return ScreenPinned::create(s, name, viewport, size);
}

// Everything built with this shares the "Overlay" layer, so `order` alone decides what covers
// what: bar parts use 19 to 22, the veil 30, the rating prompt 40 and the fade 90. A new sprite
// needs a number that fits between them.
engine::SpriteRenderer& overlaySprite(GameObject& o, engine::Sprite sprite, int order) {
    auto& r = o.addComponent<engine::SpriteRenderer>(std::move(sprite));
    r.setSortingLayerName("Overlay");
    r.sortingOrder = order;
    return r;
}

engine::UiRect& element(engine::Scene& s, const char* name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    return engine::ui::element(s, name, parent, anchor, pos, size);
}

// A bold centred text in its own element, empty until the screen fills it.
engine::UiText& label(engine::Scene& s, const char* name, GameObject& parent, Vec2 pos, Vec2 size, int fontSize,
                      Color color, float outline) {
    return engine::ui::label(element(s, name, parent, {0.5f, 0.5f}, pos, size), "", fontSize, color, outline);
}

// The rating prompt: five stars over a thumbs-up (green, "Yes") and a cross (red, "No"); it is a
// single sprite so that showing or hiding it is one switch, the two buttons are its colliders.
void buildRatePrompt(engine::Scene& s) {
    // Unit size keeps the prompt unscaled, so the sprite offsets and the collider positions below
    // are in the same units.
    GameObject& rate = pinned(s, "Rate", {0.5f, 0.13f}, {1, 1});
    engine::Sprite look = engine::Sprite::roundedBox({5.6f, 2.1f}, 0.3f, kCard).outlined(0.08f, kInk);
    for (int i = 0; i < 5; ++i) {
        engine::Sprite star = engine::Sprite::star(5, 0.62f, 0.3f, Color::rgb(255, 200, 40)).outlined(0.05f, kInk);
        // A star can consist of several parts, and all of them get the same shift. With a step of
        // 0.8 from -1.6 the five stars sit at x = -1.6, -0.8, 0, 0.8 and 1.6, centred on the card.
        for (engine::SpritePart p : star.parts()) {
            p.offset = p.offset + Vec2{-1.6f + 0.8f * static_cast<float>(i), 0.55f};
            p.tinted = false;
            look.add(p);
        }
    }
    // Adds a coloured box and its mark, both centred on (x, -0.45). The mark's points are relative
    // to that centre and reach at most 0.3 up or down, which keeps them inside the box's half
    // height of 0.4.
    auto addButton = [&](float x, Color c, bool yes) {
        engine::SpritePart box;
        box.shape = engine::SpriteShape::RoundedBox;
        box.size = {1.9f, 0.8f};
        box.cornerRadius = 0.2f;
        box.offset = {x, -0.45f};
        box.color = c;
        box.outlineWidth = 0.06f;
        box.outlineColor = kInk;
        box.tinted = false;
        look.add(box);
        engine::SpritePart mark;
        mark.shape = engine::SpriteShape::Polygon;
        mark.color = Color::white();
        mark.outlineWidth = 0.04f;
        mark.outlineColor = kInk;
        mark.tinted = false;
        mark.offset = {x, -0.45f};
        if (yes) mark.points = {{-0.32f, 0.0f}, {-0.2f, 0.12f}, {-0.06f, -0.02f}, {0.26f, 0.3f}, {0.38f, 0.18f}, {-0.06f, -0.26f}};
        else mark.points = {{-0.26f, 0.18f}, {-0.14f, 0.3f}, {0, 0.12f}, {0.14f, 0.3f}, {0.26f, 0.18f}, {0.08f, 0},
                            {0.26f, -0.18f}, {0.14f, -0.3f}, {0, -0.12f}, {-0.14f, -0.3f}, {-0.26f, -0.18f}, {-0.08f, 0}};
        look.add(mark);
    };
    addButton(-1.2f, kGreen, true);
    addButton(1.2f, kRed, false);
    // `look` is moved away here, so every part has to be added before this line. The renderer
    // starts disabled while the object itself stays active.
    overlaySprite(rate, std::move(look), 40).setEnabled(false);
    // These positions and the 1.9 by 0.8 size repeat the boxes drawn by addButton. Change both
    // together, or the clickable areas drift away from the picture.
    for (auto [name, x] : {std::pair{"Yes", -1.2f}, std::pair{"No", 1.2f}}) {
        GameObject& b = s.createObject(name, &rate);
        b.setLayer(5);  // the interface layer: the prompt's colliders only answer point queries
        b.transform().setLocalPosition({x, -0.45f, 0});
        auto& col = b.addComponent<engine::BoxCollider2D>();
        col.setSize({1.9f, 0.8f});
        col.setIsTrigger(true);
        // The colliders have their own switch, separate from the sprite's: code that shows the
        // prompt must enable them too, and code that hides it must disable them again.
        col.setEnabled(false);
    }
}

// A rounded button with a label that runs `action` on the screen when clicked.
engine::UiButton& roundButton(engine::Scene& s, const char* name, GameObject& parent, Vec2 pos, Vec2 size, Color color,
                              const char* text, int fontSize, CanvasGamePlay& screen, void (CanvasGamePlay::*action)()) {
    auto& r = element(s, name, parent, {0.5f, 0.5f}, pos, size);
    auto& image = r.gameObject().addComponent<engine::UiImage>();
    image.shape = engine::UiShape::RoundedBox;
    // Half the height turns both ends into half circles: a button 92 high gets a radius of 46.
    image.cornerRadius = size.y / 2;
    image.color = color;
    image.outlineWidth = 6;
    image.outlineColor = kInk;
    auto& button = r.gameObject().addComponent<engine::UiButton>();
    button.transition = engine::ButtonTransition::TintAndScale;
    // The handler keeps a Ref rather than a plain reference, so a click that arrives after the
    // screen is destroyed does nothing.
    button.addOnClick([ref = engine::Ref<CanvasGamePlay>(screen), action] {
        if (ref) (ref.get()->*action)();
    });
    auto& caption = label(s, "Text", r.gameObject(), {0, 0}, size, fontSize, Color::white(), 5);
    caption.text = text;
    return button;
}

}  // namespace

// One fighter's health bar: a dark frame, the coloured fill that `barre` shrinks towards its left
// end, a red flash border and a heart that light up for a while after each hit.
barre& CanvasGamePlay::buildHealthBar(engine::Scene& s, const char* name, Vec2 viewport, Color fill,
                                      bool emptyingWinsFirst) {
    GameObject& frame = pinned(s, name, viewport, {3.2f, 0.32f});
    overlaySprite(frame, engine::Sprite::rectangle({1, 1}, Color::rgb(50, 44, 52)).outlined(0.08f, kInk), 20);

    GameObject& flash = s.createObject("Flash", &frame);
    auto& flashSprite = overlaySprite(flash, engine::Sprite::rectangle({1, 1}, Color::rgb(255, 210, 80)), 19);
    // The scale is relative to the 3.2 by 0.32 frame: 0.06 * 3.2 and 0.6 * 0.32 are both 0.192, so
    // the flash sticks out 0.096 on every side. Its order 19 puts it behind the frame, and only
    // that even border shows.
    flash.transform().setLocalScale({1.06f, 1.6f, 1});
    flashSprite.color = Color::white().withAlpha(0);

    GameObject& bar = s.createObject("Barre", &frame);
    overlaySprite(bar, engine::Sprite::rectangle({1, 1}, fill), 21);
    auto& hp = bar.addComponent<barre>();
    hp.SurvivalModeOff = true;
    // This is true for the red bar and false for the blue one: when red runs empty, the first side
    // has won.
    hp.playerOne = emptyingWinsFirst;
    hp.TexteRouge = flashSprite;

    GameObject& heart = s.createObject("Coeur", &frame);
    // The heart goes to the outer end, left of a bar in the left half of the screen and right of
    // the other. The frame ends at 0.5 in local units, so 0.56 places the heart's centre just past
    // the edge.
    heart.transform().setLocalPosition({viewport.x < 0.5f ? -0.56f : 0.56f, 0, 0});
    // Uneven on purpose, to undo the frame's stretch: 0.16 * 3.2 and 1.6 * 0.32 both give 0.512,
    // so the star keeps its proportions.
    heart.transform().setLocalScale({0.16f, 1.6f, 1});
    auto& heartSprite = overlaySprite(heart, engine::Sprite::star(5, 1, 0.5f, Color::rgb(255, 220, 70)).outlined(0.1f, kInk), 22);
    heartSprite.color = Color::white().withAlpha(0);
    hp.TexteVert = heartSprite;
    // Deactivating the frame hides the fill, flash and heart with it, so the whole bar appears
    // with one switch.
    frame.setActive(false);
    return hp;
}

void CanvasGamePlay::awake() { instance = this; }

// Clears the pointer only if it is still this screen. When the next scene's screen has already
// registered itself, the old one must not wipe it out.
void CanvasGamePlay::onDestroy() {
    if (instance == this) instance = nullptr;
}

// Puts every panel into its opening state, whatever state it was built or left in, before the
// countdown takes over.
void CanvasGamePlay::start() {
    instance = this;
    if (panelPause) panelPause->setActive(false);
    // The keys are shown over the first fight of a match only.
    const Skirmish::GameManager* match = Skirmish::GameManager::instance.get();
    // No round won by either side means the match is just starting; at 1 - 0 the hint stays
    // hidden. Without a GameManager the fight counts as the first.
    const bool firstFight = !match || match->GaucheVictory + match->DroiteVictory == 0;
    if (controlHint) controlHint->setActive(firstFight);
    // addToScene may already have found it; this second search covers a GameBegin added to the
    // scene later.
    if (!gameBegin) gameBegin = scene().findObjectOfType<GameBegin>(true);
    if (panel321) panel321->setActive(true);
    // The sticks stay hidden until countdown shows them, just before the battle starts.
    SetJoyStick(false);
    if (uiGameOver) uiGameOver->setActive(false);
    if (txtCoinmain) txtCoinmain->text = std::to_string(readInt(keys::coin));
    if (playerName) playerName->text = readString(keys::userName, "You");
    if (otherPlayerName && Skirmish::GameManager::instance) otherPlayerName->text = Skirmish::GameManager::instance->curOtherPlayerName;
    startCoroutine(countdown());
}

void CanvasGamePlay::SetJoyStick(bool bStatus) {
    if (panelJoystick) panelJoystick->setActive(bStatus);
}

// Runs the whole countdown again, including its ending: the battle is started and, on the ladder,
// counted once more.
void CanvasGamePlay::DelayBeforeBattle() { startCoroutine(countdown()); }

// Shows the first three entries of spr321s for one second each, then opens the fight. spr321s must
// hold at least three entries.
engine::Coroutine CanvasGamePlay::countdown() {
    for (int i = 0; i < 3; ++i) {
        if (img321) img321->text = spr321s[static_cast<std::size_t>(i)];
        co_await engine::WaitForSeconds{1};
    }
    // Puts the first entry back while the panel is being hidden, so a later countdown does not
    // open on the last one.
    if (img321) img321->text = spr321s[0];
    if (panel321) panel321->setActive(false);
    SetJoyStick(true);
    if (gameBegin) gameBegin->StartBattle();
    // The top banner would lie over the pause button and the scores for the whole fight.
    if (CASManager::Instance) CASManager::Instance->HideBanner();
    // Only ladder battles count towards the win rate; other duels have no result to count.
    if (battleLadder) writeAndSave(keys::totalBattle, readInt(keys::totalBattle) + 1);
    // The hint's timer starts with the fight, not with the countdown, and only if start left the
    // hint visible.
    if (controlHint && controlHint->activeSelf()) startCoroutine(hideHintLater());
}

engine::Coroutine CanvasGamePlay::hideHintLater() {
    co_await engine::WaitForSeconds{kHintSeconds};
    // The hint is checked again because it may have gone during the wait. If showResult has hidden
    // it already, this changes nothing.
    if (controlHint) controlHint->setActive(false);
}

void CanvasGamePlay::update() {
    // Once the round is decided the result card holds the way out.
    if (inBeat_ || (uiGameOver && uiGameOver->activeSelf()) || (battleResult && battleResult->shown())) return;
    // At most one pause key is handled per frame. If two went down together, handling both would
    // pause and resume at once.
    for (const char* key : kPauseKeys) {
        if (!engine::Input::getKeyDown(key)) continue;
        if (paused_) Resume();
        else Pause();
        return;
    }
}

void CanvasGamePlay::Pause() {
    // A second call while paused would store the current scale of 0, and Resume would then leave
    // the game frozen.
    if (paused_) return;
    paused_ = true;
    scaleBeforePause_ = engine::Time::timeScale();
    engine::Time::setTimeScale(0);
    if (panelPause) panelPause->setActive(true);
}

void CanvasGamePlay::Resume() {
    if (!paused_) return;
    paused_ = false;
    // Restores the scale found by Pause rather than assuming 1, so a fight running at another
    // speed continues at that speed.
    engine::Time::setTimeScale(scaleBeforePause_);
    if (panelPause) panelPause->setActive(false);
}

void CanvasGamePlay::leaveFor(const char* sceneName) {
    // Resuming first clears the flag and the panel; the scale it restores is then overridden by
    // the fixed 1 below.
    if (paused_) Resume();
    // Neither a pause nor a beat outlives the scene.
    engine::Time::setTimeScale(1);
    if (engine::SceneManager* sm = engine::SceneManager::current()) sm->loadScene(sceneName);
}

// Reloads the fight without touching the win counters, so the match score carries over. Home is
// the way out that clears it.
void CanvasGamePlay::Restart() { leaveFor(kFightScene); }

void CanvasGamePlay::Home() {
    // Zeroes the match so that the next one starts at 0 - 0, which also makes start show the key
    // hint again.
    if (Skirmish::GameManager* gm = Skirmish::GameManager::instance.get()) {
        gm->GaucheVictory = 0;
        gm->DroiteVictory = 0;
        gm->nombreParty = 0;
    }
    leaveFor(kHomeScene);
}

// Win and lose are seen from the first side: ShowWin means blue won, ShowLose means red won.
void CanvasGamePlay::ShowWin() { showResult(true); }

void CanvasGamePlay::ShowLose() { showResult(false); }

// Dereferences battleResult without a check, so call it only when the ladder panels exist, as
// resultBeat does.
void CanvasGamePlay::revealBattleResult(bool firstWon) {
    if (firstWon) battleResult->ShowWin();
    else battleResult->ShowLose();
}

void CanvasGamePlay::WatchVideo() {
    // The video can end after this screen is gone; the Ref lets the callback notice that and skip
    // the bonus.
    engine::Ref<CanvasGamePlay> self(*this);
    CASManager::requestRewardedVideo([self] {
        if (self) self->Bonus();
    });
}

void CanvasGamePlay::Bonus() {
    // The coins are paid at once, while the counter on screen is only scheduled to follow, so the
    // number changes after the coin effect has begun.
    CoinManager::pay(kVideoBonusCoins);
    if (EffectAddCoin::Instance) EffectAddCoin::Instance->showCoin(kVideoBonusCoins);
    SettextCoin();
}

void CanvasGamePlay::SettextCoin() { startCoroutine(refreshCoinLater()); }

engine::Coroutine CanvasGamePlay::refreshCoinLater() {
    // Real time, so a pause with its time scale of 0 does not hold the counter back.
    co_await engine::WaitForSecondsRealtime{1.3f};
    UpdateTextCoin();
}

void CanvasGamePlay::UpdateTextCoin() {
    // Reads the live balance from CoinManager, whereas start fills the same text from the saved
    // value.
    if (txtCoinmain) txtCoinmain->text = std::to_string(CoinManager::coin);
}

void CanvasGamePlay::ShowInter() { CASManager::requestPacedInterstitial(countads); }

// Turns the plain fight screen into a ladder battle: economy objects, coin counter, name tags and
// the ladder result panels. It needs BtnRestart to exist already, so addToScene calls it last.
void CanvasGamePlay::addBattleParts(engine::Scene& s, GameObject& canvas, CanvasGamePlay& screen) {
    // countdown reads this flag to decide whether the fight adds to the total behind the win rate.
    screen.battleLadder = true;
    addEconomyObjects(s, true);
    GameObject& hud = addCoinHud(s, false);
    if (GameObject* text = hud.findDescendant("TextCoin")) {
        // The counter follows SettextCoin's pace, not every change of the balance.
        if (auto* live = text->getComponent<CoinLabel>()) live->setEnabled(false);
        screen.txtCoinmain = text->getComponent<engine::UiText>();
    }
    if (GameObject* pill = hud.findDescendant("CoinCounter")) {
        engine::Ref<CanvasGamePlay> ref(screen);
        engine::ui::button(s, "BtnVideo", *pill, {1, 0.5f}, {34, 0}, {54, 54}, menu_colors::green, "+", [ref] {
            if (ref) ref->WatchVideo();
        });
    }
    auto tag = [&](const char* name, const char* head, Color color) -> engine::TextMesh* {
        GameObject& o = s.createObject(name);
        auto& t = o.addComponent<engine::TextMesh>();
        t.fontSize = 10;
        t.characterSize = 0.5f;
        t.bold = true;
        t.color = color;
        t.outlineWidth = 0.12f;
        t.setSortingLayerName("Overlay");
        t.sortingOrder = 5;
        // The tag follows an object looked up by name right now, so the fighters must be in the
        // scene before this screen is built.
        o.addComponent<NameTag>().target = s.find(head);
        return &t;
    };
    screen.playerName = tag("PlayerName", "Tete", menu_colors::green);
    screen.otherPlayerName = tag("OtherPlayerName", "Tete (3)", menu_colors::red);
    // Once this is set, resultBeat opens these panels instead of the round card.
    screen.battleResult = UIGameOver::addToScene(s, canvas);
    // A ladder battle is one paid round: it is not restarted from the pause panel.
    if (screen.BtnRestart) screen.BtnRestart->gameObject().setActive(false);
}

// Clears the fight controls off the screen, fills in the round card and starts the beat that
// reveals it.
void CanvasGamePlay::showResult(bool firstWon) {
    SetJoyStick(false);
    if (BtnPause) BtnPause->gameObject().setActive(false);
    if (controlHint) controlHint->setActive(false);
    if (panel321) panel321->setActive(false);
    shownWinner_ = firstWon ? 1 : 2;
    const Skirmish::GameManager* gm = Skirmish::GameManager::instance.get();
    const int blue = gm ? gm->GaucheVictory : 0;
    const int red = gm ? gm->DroiteVictory : 0;
    if (txtWinner) {
        txtWinner->text = firstWon ? "BLUE WINS!" : "RED WINS!";
        txtWinner->color = firstWon ? kBlue : kRed;
    }
    if (txtScore) txtScore->text = std::to_string(blue) + "  -  " + std::to_string(red);
    // The round number is the sum of wins: 2 and 1 give "ROUND 3". This round's win must therefore
    // be in GameManager before the call.
    if (txtRound) txtRound->text = "ROUND " + std::to_string(blue + red);
    // A repeated call during the beat refreshes the texts but does not start a second beat, which
    // would reveal the result twice.
    if (inBeat_) return;
    inBeat_ = true;
    startCoroutine(resultBeat(firstWon));
}

engine::Coroutine CanvasGamePlay::resultBeat(bool firstWon) {
    // Must come before the beat sets its own time scale. A Resume afterwards would overwrite it
    // with the scale saved by Pause.
    if (paused_) Resume();
    if (cameraDualJoystick* view = cameraDualJoystick::main()) {
        // The camera moves in on the loser: "Corps d" when the first side won, "Corps" otherwise.
        engine::GameObject* loser = scene().find(firstWon ? "Corps d" : "Corps");
        if (loser) view->pushOn(loser);
    }
    engine::Time::setTimeScale(kBeatTimeScale);
    // Waits in real time, so the beat lasts kBeatSeconds whatever kBeatTimeScale does to the
    // fight.
    co_await engine::WaitForSecondsRealtime{kBeatSeconds};
    engine::Time::setTimeScale(1);
    // Pausing stays blocked after this, because update also returns while the round card or a
    // ladder panel is up.
    inBeat_ = false;
    if (battleResult) revealBattleResult(firstWon);
    else if (uiGameOver) uiGameOver->setActive(true);
}

void CanvasGamePlay::NextRound() { leaveFor(kFightScene); }

// Builds the screen into a fight scene. The world parts are created only when no object of that
// name exists, so a scene that brings its own keeps it; the joystick panel and the canvas are
// created on every call.
CanvasGamePlay& CanvasGamePlay::addToScene(engine::Scene& s) {
    engine::Scene::BuildScope scope(s);

    // World HUD: health bars, the round-end veil, the rating prompt, the fade.
    if (s.findAll("BarreGauche", true).empty()) CanvasGamePlay::buildHealthBar(s, "BarreGauche", {0.2f, 0.93f}, kBlue, false);
    if (s.findAll("BarreDroite", true).empty()) CanvasGamePlay::buildHealthBar(s, "BarreDroite", {0.8f, 0.93f}, kRed, true);
    if (s.findAll("EndMessage", true).empty()) {
        GameObject& veil = pinned(s, "EndMessage", {0.5f, 0.5f}, {30, 10});
        overlaySprite(veil, engine::Sprite::rectangle({1, 1}, Color{0.08f, 0.07f, 0.12f, 0.45f}), 30).setEnabled(false);
    }
    if (s.findAll("Rate", true).empty()) buildRatePrompt(s);
    if (s.findAll("Fondu", true).empty()) {
        GameObject& fade = pinned(s, "Fondu", {0.5f, 0.5f}, {30, 10});
        overlaySprite(fade, engine::Sprite::rectangle({1, 1}), 90);
        auto& f = fade.addComponent<TransisionScene>();
        f.Transparent = 1;
        f.SpeedTrans = 0.05f;
    }

    // Joystick panel: both sticks under one switch; hiding one side (one-player play) still works.
    GameObject& sticks = s.createObject("Joystick Panel");
    for (const char* name : {"Left Joystick", "Right Joystick"}) {
        for (GameObject* j : s.findAll(name, true)) {
            // Only sticks without a parent are moved, so one that the scene has placed under
            // another object stays there.
            if (!j->parent()) j->setParent(&sticks);
        }
    }

    // The canvas: countdown and result card.
    GameObject& root = s.createObject("CanvasGamePlay");
    auto& canvas = root.addComponent<engine::Canvas>();
    canvas.sortingOrder = 10;
    root.addComponent<engine::UiRect>();
    auto& screen = root.addComponent<CanvasGamePlay>();
    // SetJoyStick switches this parent, which leaves each stick's own active state untouched.
    screen.panelJoystick = sticks;

    auto& countPanel = element(s, "Panel321", root, {0.5f, 0.5f}, {0, 40}, {400, 300});
    screen.panel321 = countPanel.gameObject();
    screen.img321 = label(s, "Img321", countPanel.gameObject(), {0, 0}, {400, 300}, 220, Color::rgb(255, 214, 60), 10);
    // Shows the first entry from the outset, before the countdown writes its own.
    screen.img321->text = screen.spr321s[0];

    auto& over = element(s, "UIGameOver", root, {0.5f, 0.5f}, {0, 70}, {640, 400});
    screen.uiGameOver = over.gameObject();
    auto& card = over.gameObject().addComponent<engine::UiImage>();
    card.shape = engine::UiShape::RoundedBox;
    card.cornerRadius = 28;
    card.color = kCard;
    card.outlineWidth = 7;
    card.outlineColor = kInk;
    screen.txtWinner = label(s, "TxtWinner", over.gameObject(), {0, 130}, {600, 100}, 78, kBlue, 6);
    screen.txtRound = label(s, "TxtRound", over.gameObject(), {0, 66}, {600, 44}, 30, Color::rgb(120, 110, 100), 0);
    screen.txtScore = label(s, "TxtScore", over.gameObject(), {0, 0}, {600, 130}, 110, kInk, 0);
    auto& blueTag = label(s, "TxtBlue", over.gameObject(), {-140, -72}, {140, 44}, 32, kBlue, 3);
    blueTag.text = "BLUE";
    auto& redTag = label(s, "TxtRed", over.gameObject(), {140, -72}, {140, 44}, 32, kRed, 3);
    redTag.text = "RED";

    // The row fits the 640 wide card: NEXT ROUND spans -260 to 120 and HOME 135 to 285, leaving a
    // gap of 15 between them.
    screen.BtnNext = roundButton(s, "BtnNext", over.gameObject(), {-70, -142}, {380, 92}, kGreen, "NEXT ROUND", 46, screen,
                                 &CanvasGamePlay::NextRound);
    screen.BtnHome = roundButton(s, "BtnHome", over.gameObject(), {210, -142}, {150, 92}, kSlate, "HOME", 36, screen,
                                 &CanvasGamePlay::Home);
    over.gameObject().setActive(false);

    // The keys, over the first fight.
    auto& hint = element(s, "ControlHint", root, {0.5f, 0.0f}, {0, 150}, {1100, 90});
    screen.controlHint = hint.gameObject();
    auto& hintBack = hint.gameObject().addComponent<engine::UiImage>();
    hintBack.shape = engine::UiShape::RoundedBox;
    hintBack.cornerRadius = 20;
    hintBack.color = Color{0.08f, 0.07f, 0.12f, 0.6f};
    label(s, "TxtKeysBlue", hint.gameObject(), {0, 20}, {1080, 40}, 26, Color::white(), 0).text =
        "BLUE: W A S D move   SPACE / pad A ability";
    label(s, "TxtKeysRed", hint.gameObject(), {0, -20}, {1080, 40}, 26, Color::white(), 0).text =
        "RED: arrows move   ENTER / pad A ability      ESC / START pause";

    // Pause: a small button at the top, and the panel it opens.
    screen.BtnPause = roundButton(s, "BtnPause", root, {0, 300}, {84, 64}, kSlate, "II", 34, screen, &CanvasGamePlay::Pause);
    auto& pause = element(s, "PanelPause", root, {0.5f, 0.5f}, {0, 20}, {520, 440});
    screen.panelPause = pause.gameObject();
    auto& pauseCard = pause.gameObject().addComponent<engine::UiImage>();
    pauseCard.shape = engine::UiShape::RoundedBox;
    pauseCard.cornerRadius = 28;
    pauseCard.color = kCard;
    pauseCard.outlineWidth = 7;
    pauseCard.outlineColor = kInk;
    label(s, "TxtPause", pause.gameObject(), {0, 160}, {480, 80}, 64, kInk, 0).text = "PAUSED";
    // The three buttons are 100 apart and 84 high, leaving gaps of 16. In a ladder battle the
    // middle one is hidden and its space stays empty.
    screen.BtnResume = roundButton(s, "BtnResume", pause.gameObject(), {0, 60}, {360, 84}, kGreen, "RESUME", 42, screen,
                                   &CanvasGamePlay::Resume);
    screen.BtnRestart = roundButton(s, "BtnRestart", pause.gameObject(), {0, -40}, {360, 84}, kBlue, "RESTART", 42, screen,
                                    &CanvasGamePlay::Restart);
    screen.BtnPauseHome = roundButton(s, "BtnPauseHome", pause.gameObject(), {0, -140}, {360, 84}, kSlate, "HOME", 42,
                                      screen, &CanvasGamePlay::Home);
    pause.gameObject().setActive(false);


    if (auto* begin = s.findObjectOfType<GameBegin>(true)) screen.gameBegin = begin;
    // Read once, at build time: ladderBattle has to be set before the scene is built, as changing
    // it later adds no ladder parts.
    if (const Skirmish::GameManager* gm = Skirmish::GameManager::instance.get(); gm && gm->ladderBattle)
        addBattleParts(s, root, screen);
    return screen;
}

void CanvasGamePlay::inspect(engine::Inspector& in) {
    in.field("panelJoystick", panelJoystick);
    in.field("panel321", panel321);
    in.field("img321", img321);
    in.field("gameBegin", gameBegin);
    in.field("txtCoinmain", txtCoinmain);
    in.field("uiGameOver", uiGameOver);
    in.field("playerName", playerName);
    in.field("otherPlayerName", otherPlayerName);
    in.field("txtWinner", txtWinner);
    in.field("txtScore", txtScore);
    in.field("txtRound", txtRound);
    in.field("BtnNext", BtnNext);
    in.field("battleLadder", battleLadder);
    in.field("battleResult", battleResult);
    // Shown for information only, while the entries around it are registered as ordinary fields.
    in.readOnly("countads", countads);
    in.field("BtnHome", BtnHome);
    in.field("BtnPause", BtnPause);
    in.field("panelPause", panelPause);
    in.field("BtnResume", BtnResume);
    in.field("BtnRestart", BtnRestart);
    in.field("BtnPauseHome", BtnPauseHome);
    in.field("controlHint", controlHint);
    in.field("paused", paused_);
}

}  // namespace game
