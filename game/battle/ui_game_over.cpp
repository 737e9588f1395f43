/*
 * Shows the result of a ladder battle, updates the saved ladder record and offers the ways on.
 * ShowWin() and ShowLose() pick a random change in points, may move the saved computer level by
 * one, and pass the signed change to CheckAndPushPoints(), which stores it and refills the texts.
 * The paid buttons go through continueWith(), which takes coins or falls back on a video before
 * the chosen step runs. The ladder figures live in the saved settings, and the object itself holds
 * references to the UI. Each Show call changes the record again, so it belongs to one finished
 * battle.
 */
#include "game/battle/ui_game_over.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/core/canvas_game_play.h"
#include "game/core/game_manager.h"
#include "game/economy/coin_manager.h"
#include "game/economy/effect_add_coin.h"
#include "game/economy/saved_keys.h"
#include "game/prefabs/menu_prefabs.h"
#include "game/services/cas_manager.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiRect;
using engine::Vec2;
using Skirmish::GameManager;
namespace ui = engine::ui;
namespace mc = menu_colors;

void load(const char* scene) {
    if (engine::SceneManager* sm = engine::SceneManager::current()) sm->loadScene(scene);
}

// Without a manager the rate counts as 0, which puts the player in the lower branch of both
// results.
float winRate() {
    const GameManager* gm = GameManager::instance.get();
    return gm ? gm->CheckWinRate() : 0.0f;
}

// A Ref that is not set is skipped, so callers can switch optional parts without testing them.
void setShown(engine::Ref<GameObject>& o, bool shown) {
    if (o) o->setActive(shown);
}

// The text is left empty here and gets its content when a result is shown.
engine::UiText& text(engine::Scene& s, const char* name, GameObject& parent, Vec2 at, Vec2 size, int fontSize,
                     Color color, float outline = 4) {
    return ui::label(ui::element(s, name, parent, {0.5f, 0.5f}, at, size), "", fontSize, color, outline);
}

// What a continue costs, shown in the button: coins, or a video when the wallet is short.
GameObject& price(engine::Scene& s, const char* name, GameObject& button, engine::Sprite icon, const std::string& t) {
    UiRect& tag = ui::element(s, name, button, {0.5f, 0.5f}, {0, -24}, {150, 40});
    ui::picture(ui::element(s, "Icon", tag.gameObject(), {0.5f, 0.5f}, {-42, 0}, {36, 36}), std::move(icon));
    ui::label(ui::element(s, "Text", tag.gameObject(), {0.5f, 0.5f}, {22, 0}, {100, 40}), t, 28, mc::yellow, 3);
    return tag.gameObject();
}

// Raw pointers for use while the screen is being built; addToScene() stores them in the
// component's Refs. The two price tags stay null for an unpaid button.
struct Choice {
    GameObject* button;
    GameObject* byCoin;
    GameObject* byVideo;
};

// A big button with a caption and, for the paid ones, both price tags (one shown at a time).
Choice choice(engine::Scene& s, const char* name, GameObject& panel, Vec2 at, Color fill, const std::string& caption,
              bool paid, const char* coinName, const char* videoName, std::function<void()> onClick) {
    engine::UiButton& b = ui::button(s, name, panel, {0.5f, 0.5f}, at, {244, 104}, fill, "", std::move(onClick));
    GameObject& o = b.gameObject();
    // A paid button lifts its caption by 18 to make room for the price tag, which price() puts 24
    // below the centre.
    ui::label(ui::element(s, "Caption", o, {0.5f, 0.5f}, {0, paid ? 18.0f : 0.0f}, {236, 56}), caption, 34,
              Color::white(), 4);
    Choice c{&o, nullptr, nullptr};
    if (paid) {
        c.byCoin = &price(s, coinName, o, itemIconSprites()[kIconCoin], std::to_string(UIGameOver::kContinueCoins));
        c.byVideo = &price(s, videoName, o, videoIcon(), "FREE");
        // Both tags lie on the same spot, so one has to be hidden. ShowWin() and ShowLose() choose
        // between them later from the wallet.
        c.byVideo->setActive(false);
    }
    return c;
}

// Carries the texts of one panel back to addToScene(), which stores them in the win fields or in
// the lose fields.
struct Panel {
    GameObject* root;
    engine::UiText* delta;
    engine::UiText* current;
    engine::UiText* best;
    engine::UiText* record;
};

// Builds the part both results share. The buttons are left to the caller, which finds the child
// named "Card" to attach them.
Panel panel(engine::Scene& s, GameObject& canvas, const char* name, const std::string& title, Color tone,
            Color deltaColor) {
    UiRect& dim = ui::fill(s, name, canvas);
    ui::box(dim, engine::UiShape::Rectangle, Color{0.05f, 0.04f, 0.1f, 0.55f});
    GameObject& root = dim.gameObject();
    // Below the banner at the top of the screen.
    UiRect& card = ui::element(s, "Card", root, {0.5f, 0.5f}, {0, -45}, {820, 560});
    ui::box(card, engine::UiShape::RoundedBox, Color::rgb(22, 27, 48), 7, 40);
    UiRect& head = ui::element(s, "Header", card.gameObject(), {0.5f, 1}, {0, -56}, {820, 112});
    ui::box(head, engine::UiShape::RoundedBox, tone, 0, 40);
    ui::label(ui::fill(s, "Title", head.gameObject()), title, 72, mc::yellow, 6);

    Panel p{&root, nullptr, nullptr, nullptr, nullptr};
    GameObject& c = card.gameObject();
    p.delta = &text(s, "Delta", c, {0, 116}, {600, 90}, 76, deltaColor, 6);
    // One pass builds both boxes, the current points at x -170 and the best at 170. The first
    // letter of the caption decides which pointer gets the value text: P means current, anything
    // else best. A changed caption can therefore send the number to the wrong box.
    for (auto [caption, x] : {std::pair{"POINTS", -170.0f}, std::pair{"BEST", 170.0f}}) {
        UiRect& box = ui::element(s, caption, c, {0.5f, 0.5f}, {x, 14}, {300, 110});
        ui::box(box, engine::UiShape::RoundedBox, Color{1, 1, 1, 0.08f}, 0, 24);
        ui::label(ui::element(s, "Caption", box.gameObject(), {0.5f, 0.5f}, {0, 30}, {280, 40}), caption, 26, mc::cream, 0);
        engine::UiText& value = text(s, "Value", box.gameObject(), {0, -16}, {280, 60}, 50, Color::white());
        (caption[0] == 'P' ? p.current : p.best) = &value;
    }
    p.record = &text(s, "Record", c, {0, -74}, {700, 44}, 30, mc::cream, 0);
    return p;
}

}  // namespace

// Grants 250 to 349 points at a win rate above 50 and 350 to 449 otherwise, so a player who is
// behind climbs faster. A rate of exactly 50 counts as behind.
void UIGameOver::ShowWin() {
    // Stored before showRecord() runs further down, so the record line already includes this win.
    writeAndSave(keys::winNum, readInt(keys::winNum) + 1);
    setShown(UIWin, true);
    // The tags are chosen once, when the panel opens. The click itself goes by what charge()
    // answers in continueWith().
    const bool coins = CoinManager::coin >= kContinueCoins;
    setShown(TextNextByCoin, coins);
    setShown(TextNextByVideo, !coins);

    int gain;
    if (winRate() > 50) {
        gain = engine::Random::rangeInclusive(250, 349);
        // Winning while ahead makes the computer stronger.
        if (const int level = readInt(keys::aiLevel); level < kMaxAiLevel) write(keys::aiLevel, level + 1);
    } else {
        gain = engine::Random::rangeInclusive(350, 449);
    }
    if (txtBonusPoint) txtBonusPoint->text = "+" + std::to_string(gain);
    // Comes after the level change, so that the saveSettings() inside follows that write as well.
    CheckAndPushPoints(gain);
}

// Takes 150 to 199 points at a win rate above 50 and 100 to 149 otherwise, so a player who is
// behind also falls more slowly. The win count is left alone.
void UIGameOver::ShowLose() {
    setShown(UILose, true);
    const bool coins = CoinManager::coin >= kContinueCoins;
    setShown(LoseTextNextByCoin, coins);
    setShown(LoseTextAgainByCoin, coins);
    setShown(LoseTextNextByVideo, !coins);
    setShown(LoseTextAgainByVideo, !coins);

    int loss;
    if (winRate() > 50) {
        loss = engine::Random::rangeInclusive(150, 199);
    } else {
        loss = engine::Random::rangeInclusive(100, 149);
        // Losing while behind makes the computer weaker.
        if (const int level = readInt(keys::aiLevel); level > kMinAiLevel) write(keys::aiLevel, level - 1);
    }
    // Shows the full loss even where the total stops at zero: with 80 points and a loss of 120 it
    // reads -120 and the total becomes 0.
    if (txtMinusPoint) txtMinusPoint->text = "-" + std::to_string(loss);
    CheckAndPushPoints(-loss);
}

// Takes a signed change, positive after a win and negative after a loss. The total is kept at zero
// or above.
void UIGameOver::CheckAndPushPoints(int points) {
    const int current = std::max(readInt(keys::currentBattlePoints) + points, 0);
    write(keys::currentBattlePoints, current);
    // The best mark only rises: a total of 900 replaces a best of 850, while an equal or lower
    // total leaves it.
    if (readInt(keys::bestBattlePoints) < current) write(keys::bestBattlePoints, current);
    saveSettings();
    const std::string best = std::to_string(readInt(keys::bestBattlePoints));
    // The texts of both panels are filled although one is shown, so this method need not know
    // which result it serves.
    for (engine::UiText* t : {txtCurrentPointWin.get(), txtCurrentPointLose.get()})
        if (t) t->text = std::to_string(current);
    for (engine::UiText* t : {txtBestPointWin.get(), txtBestPointLose.get()})
        if (t) t->text = best;
    showRecord();
}

// A panel that is not set counts as not shown.
bool UIGameOver::shown() const {
    return (UIWin && UIWin->activeSelf()) || (UILose && UILose->activeSelf());
}

void UIGameOver::showRecord() {
    const std::string record = "WINS " + std::to_string(readInt(keys::winNum)) + " / " +
                               std::to_string(readInt(keys::totalBattle)) + "     AI LV " +
                               std::to_string(readInt(keys::aiLevel));
    for (engine::UiText* t : {txtRecordWin.get(), txtRecordLose.get()})
        if (t) t->text = record;
}

// Takes the step as a member pointer, so one payment path serves both NextBattle() and
// PlayAgain(). When charge() succeeds the step runs at once; otherwise it waits for the video's
// callback.
void UIGameOver::continueWith(void (UIGameOver::*next)()) {
    // The callback can come after this screen is gone, so it captures a Ref and tests it instead
    // of relying on this.
    engine::Ref<UIGameOver> self(*this);
    if (CoinManager::charge(kContinueCoins)) {
        // Runs on the coin path only, and before the step that loads another scene; the video path
        // does not call ShowInter().
        if (CanvasGamePlay* screen = CanvasGamePlay::instance.get()) {
            screen->SettextCoin();
            screen->ShowInter();
        }
        (this->*next)();
        return;
    }
    CASManager::requestRewardedVideo([self, next] {
        if (self) (self.get()->*next)();
    });
}

void UIGameOver::NextClick() { continueWith(&UIGameOver::NextBattle); }

void UIGameOver::PlayAgainClick() { continueWith(&UIGameOver::PlayAgain); }

// Loads the same scene as PlayAgain(); the isAgain flag on the manager is the only difference.
// Without a manager the scene is still loaded.
void UIGameOver::NextBattle() {
    if (GameManager* gm = GameManager::instance.get()) gm->isAgain = false;
    load("Menu 1");
}

void UIGameOver::PlayAgain() {
    if (GameManager* gm = GameManager::instance.get()) gm->isAgain = true;
    load("Menu 1");
}

// The unpaid way out: it neither charges coins nor asks for a video. The manager's own BackHome()
// runs before the scene is loaded.
void UIGameOver::BackHome() {
    if (GameManager* gm = GameManager::instance.get()) gm->BackHome();
    if (CanvasGamePlay* screen = CanvasGamePlay::instance.get()) screen->ShowInter();
    load("Menu");
}

UIGameOver& UIGameOver::addToScene(engine::Scene& s, GameObject& canvas) {
    engine::Scene::BuildScope scope(s);
    // The component sits on a full-size root that is left active here; only the two panels below
    // it are switched.
    GameObject& root = ui::fill(s, "BattleResult", canvas).gameObject();
    auto& over = root.addComponent<UIGameOver>();
    engine::Ref<UIGameOver> ref(over);
    // Makes a click handler from a member pointer. The handler holds its own copy of the Ref, so a
    // click after the component is gone does nothing.
    auto call = [ref](void (UIGameOver::*action)()) {
        return [ref, action] {
            if (ref) (ref.get()->*action)();
        };
    };

    const Panel win = panel(s, root, "UIWin", "VICTORY!", mc::green, mc::green);
    over.UIWin = win.root;
    over.txtBonusPoint = win.delta;
    over.txtCurrentPointWin = win.current;
    over.txtBestPointWin = win.best;
    over.txtRecordWin = win.record;
    // Dereferenced without a test because panel() has just created a child of this name; renaming
    // the card there breaks this line.
    GameObject& winCard = *win.root->findChild("Card");
    const Choice next =
        choice(s, "BtnNext", winCard, {130, -185}, mc::green, "NEXT", true, "TextNextByCoin", "TextNextByVideo",
               call(&UIGameOver::NextClick));
    over.BtnNext = next.button;
    over.TextNextByCoin = next.byCoin;
    over.TextNextByVideo = next.byVideo;
    const Choice home = choice(s, "BtnHome", winCard, {-130, -185}, mc::slate, "HOME", false, "", "",
                               call(&UIGameOver::BackHome));
    over.BtnHome = home.button;

    const Panel lose = panel(s, root, "UILose", "DEFEAT", mc::red, mc::red);
    over.UILose = lose.root;
    over.txtMinusPoint = lose.delta;
    over.txtCurrentPointLose = lose.current;
    over.txtBestPointLose = lose.best;
    over.txtRecordLose = lose.record;
    GameObject& loseCard = *lose.root->findChild("Card");
    // The three buttons stand 262 apart and are 244 wide, which leaves gaps of 18. Together they
    // take 768 of the card's 820.
    const Choice again = choice(s, "BtnLosePlayAgain", loseCard, {0, -185}, mc::orange, "REMATCH", true,
                                "LoseTextAgainByCoin", "LoseTextAgainByVideo", call(&UIGameOver::PlayAgainClick));
    over.BtnLosePlayAgain = again.button;
    over.LoseTextAgainByCoin = again.byCoin;
    over.LoseTextAgainByVideo = again.byVideo;
    // Shares NextClick() with the win panel's button but needs its own tag fields, since the tags
    // are separate objects on each button.
    const Choice loseNext = choice(s, "BtnLoseNext", loseCard, {262, -185}, mc::green, "NEXT", true,
                                   "LoseTextNextByCoin", "LoseTextNextByVideo", call(&UIGameOver::NextClick));
    over.BtnLoseNext = loseNext.button;
    over.LoseTextNextByCoin = loseNext.byCoin;
    over.LoseTextNextByVideo = loseNext.byVideo;
    const Choice loseHome = choice(s, "BtnLoseHome", loseCard, {-262, -185}, mc::slate, "HOME", false, "", "",
                                   call(&UIGameOver::BackHome));
    over.BtnLoseHome = loseHome.button;

    // Hidden only after the cards have been found and filled. shown() then stays false until a
    // result is displayed.
    win.root->setActive(false);
    lose.root->setActive(false);
    return over;
}

void UIGameOver::inspect(engine::Inspector& in) {
    in.field("UIWin", UIWin);
    in.field("UILose", UILose);
    in.field("BtnHome", BtnHome);
    in.field("BtnNext", BtnNext);
    in.field("BtnLosePlayAgain", BtnLosePlayAgain);
    in.field("BtnLoseHome", BtnLoseHome);
    in.field("BtnLoseNext", BtnLoseNext);
    in.field("TextNextByCoin", TextNextByCoin);
    in.field("TextNextByVideo", TextNextByVideo);
    in.field("LoseTextNextByCoin", LoseTextNextByCoin);
    in.field("LoseTextNextByVideo", LoseTextNextByVideo);
    in.field("LoseTextAgainByCoin", LoseTextAgainByCoin);
    in.field("LoseTextAgainByVideo", LoseTextAgainByVideo);
    in.field("txtCurrentPointWin", txtCurrentPointWin);
    in.field("txtBestPointWin", txtBestPointWin);
    in.field("txtCurrentPointLose", txtCurrentPointLose);
    in.field("txtBestPointLose", txtBestPointLose);
    in.field("txtBonusPoint", txtBonusPoint);
    in.field("txtMinusPoint", txtMinusPoint);
    in.field("txtRecordWin", txtRecordWin);
    in.field("txtRecordLose", txtRecordLose);
    // The ladder record as stored, so a dump shows what the screen reads.
    in.readOnly("CurrentBattlePoints", readInt(keys::currentBattlePoints));
    in.readOnly("BestBattlePoints", readInt(keys::bestBattlePoints));
    in.readOnly("WinNum", readInt(keys::winNum));
    in.readOnly("TotalBattle", readInt(keys::totalBattle));
    in.readOnly("AiLevel", readInt(keys::aiLevel));
}

}  // namespace game
