/*
 * Builds the survival interface into a scene, once, when the scene is made. addSurvivalToScene is
 * the entry: it creates the two linked health bars, hangs the score texts on the first, builds the
 * end screen and the skin banner hidden, and adds the chasers' spawner last. SurvivalRun later
 * finds the end screen's objects by the names used here and shows, writes or hides them.
 */
#include "game/survival/survival_screen.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/canvas_game_play.h"
#include "game/core/screen_pinned.h"
#include "game/fighter/barre.h"
#include "game/scenes/economy_objects.h"
#include "game/survival/survival_run.h"
#include "game/survival/survival_spawner.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

const Color kInk = Color::rgb(28, 28, 36);
const Color kCard = Color::rgb(255, 246, 224);
const Color kBlue = Color::rgb(58, 120, 230);
const Color kRed = Color::rgb(226, 64, 64);
const Color kGreen = Color::rgb(70, 190, 90);
const Color kPurple = Color::rgb(150, 90, 220);
const Color kSlate = Color::rgb(96, 104, 124);
const Color kGold = Color::rgb(255, 206, 64);
// The interface layer: its colliders answer point queries and touch nothing.
constexpr int kInterfaceLayer = 5;

// Texts start at order 45, above the card at 40 and the buttons at 41. Callers use the returned
// reference to change this, as the banner at 50 does by lifting its text to 51.
engine::TextMesh& text(engine::Scene& s, const char* name, GameObject& parent, Vec2 at, float em, Color color,
                       const std::string& value = {}) {
    GameObject& o = s.createObject(name, &parent);
    o.transform().setLocalPosition({at, 0});
    auto& t = o.addComponent<engine::TextMesh>(value);
    t.fontSize = 10;
    t.characterSize = em;
    t.bold = true;
    t.color = color;
    t.outlineWidth = 0.1f;
    t.setSortingLayerName("Overlay");
    t.sortingOrder = 45;
    return t;
}

engine::SpritePart roundedPart(Vec2 size, Vec2 offset, Color color, float outline, float radius = -1) {
    engine::SpritePart p;
    p.shape = engine::SpriteShape::RoundedBox;
    p.size = size;
    p.offset = offset;
    // A negative radius means half the height, which gives round ends: a button 1.05 high gets
    // 0.525. An explicit 0 keeps square corners, as the veil does.
    p.cornerRadius = radius >= 0 ? radius : size.y * 0.5f;
    p.color = color;
    p.outlineWidth = outline;
    p.outlineColor = kInk;
    p.tinted = false;
    return p;
}

// A white polygon with the ink outline: the end screen's icons.
engine::SpritePart inkedPolygon(std::vector<Vec2> points, Vec2 offset, float outline) {
    engine::SpritePart p;
    p.shape = engine::SpriteShape::Polygon;
    p.points = std::move(points);
    p.offset = offset;
    p.color = Color::white();
    p.outlineWidth = outline;
    p.outlineColor = kInk;
    p.tinted = false;
    return p;
}

engine::SpriteRenderer& overlay(GameObject& o, engine::Sprite sprite, int order) {
    auto& r = o.addComponent<engine::SpriteRenderer>(std::move(sprite));
    r.setSortingLayerName("Overlay");
    r.sortingOrder = order;
    return r;
}

// A touchable end-screen sprite: the collider covers the button drawn at `button` in it.
void touchArea(GameObject& o, Vec2 size, Vec2 offset) {
    o.setLayer(kInterfaceLayer);
    auto& box = o.addComponent<engine::BoxCollider2D>();
    box.setSize(size);
    box.setOffset(offset);
    box.setIsTrigger(true);
}

// Switches off both the renderer and the object; SurvivalRun's showSprites switches both on again,
// and doing only one of them would leave the sprite unseen.
void hideSprite(GameObject& o) {
    if (auto* r = o.getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
    o.setActive(false);
}

barre& survivalBar(engine::Scene& s, const char* name, Vec2 viewport, Color fill, bool survival) {
    barre& b = CanvasGamePlay::buildHealthBar(s, name, viewport, fill, !survival);
    // The flag is the reverse of the parameter. The first bar gets false and ends a run on its own
    // record; the second gets true and ends through the two-player path of SurvivalRun::end.
    b.SurvivalModeOff = !survival;
    // Relies on the bar having a parent, as the pointer is used without a test.
    b.gameObject().parent()->setActive(true);
    return b;
}

void buildScores(engine::Scene& s, barre& first) {
    GameObject& top = ScreenPinned::create(s, "Survival Scores", {0.5f, 0.915f}, {1, 1});
    // Only the first bar receives the score texts. On the second they stay unset, and
    // SurvivalRun's null tests turn its score updates and fades into no-ops.
    first.score = text(s, "Score", top, {0, 0.1f}, 0.95f, Color::white(), "0");
    first.score->outlineWidth = 0.12f;
    first.score->shadowOffset = {0.04f, -0.06f};
    first.highScore = text(s, "Best Score", top, {0, -0.62f}, 0.34f, kGold);
}

void buildEndScreen(engine::Scene& s) {
    // The three buttons share this row without overlapping: replay spans x -4.2 to -1.6, video
    // -1.5 to 1.5 and home 1.7 to 4.1, all within the card's 4.6 on either side. Widening one
    // means moving its neighbours, or a touch could hit two.
    constexpr Vec2 kButtonRow{0, -1.45f};
    GameObject& card = ScreenPinned::create(s, SurvivalRun::kReplay, {0.5f, 0.47f}, {1, 1});
    engine::Sprite look;
    // A veil over the course behind the card.
    look.add(roundedPart({40, 12}, {0, 0}, Color{0.08f, 0.07f, 0.12f, 0.35f}, 0, 0));
    look.add(roundedPart({9.4f, 5.6f}, {0.12f, -0.16f}, Color{0.08f, 0.07f, 0.12f, 0.25f}, 0, 0.5f));
    look.add(roundedPart({9.2f, 5.4f}, {0, 0}, kCard, 0.1f, 0.45f));
    look.add(roundedPart({9.2f, 1.25f}, {0, 2.08f}, kRed, 0.1f, 0.45f));
    const Vec2 replayAt = kButtonRow + Vec2{-2.9f, 0};
    overlay(card, std::move(look), 40);
    // The card itself bears the replay name, but its collider covers only the green button, so
    // touching the veil or the rest of the card does not restart the run.
    touchArea(card, {2.6f, 1.05f}, replayAt);
    GameObject& replayButton = s.createObject("Replay Button", &card);
    overlay(replayButton, engine::Sprite(roundedPart({2.6f, 1.05f}, replayAt, kGreen, 0.08f)), 41);
    text(s, "Titre Fin", card, {0, 2.08f}, 0.72f, Color::white(), "RUN OVER");
    text(s, "Replay Text", card, replayAt, 0.44f, Color::white(), "REPLAY");

    // A child of the card, so it appears and vanishes with it and needs no call of its own in the
    // end screen.
    GameObject& home = s.createObject(SurvivalRun::kHome, &card);
    const Vec2 homeAt = kButtonRow + Vec2{2.9f, 0};
    overlay(home, engine::Sprite(roundedPart({2.4f, 1.05f}, homeAt, kSlate, 0.08f)), 41);
    touchArea(home, {2.4f, 1.05f}, homeAt);
    text(s, "Home Text", home, homeAt, 0.4f, Color::white(), "HOME");

    // Not a child of the card, because it is shown only while revive offers remain. It is pinned
    // at the same point as the card, so offsets from kButtonRow mean the same place on both.
    GameObject& video = ScreenPinned::create(s, SurvivalRun::kWatchVideo, {0.5f, 0.47f}, {1, 1});
    const Vec2 videoAt = kButtonRow;
    engine::Sprite videoLook(roundedPart({3.0f, 1.05f}, videoAt, kPurple, 0.08f));
    videoLook.add(inkedPolygon({{-0.16f, 0.22f}, {0.2f, 0}, {-0.16f, -0.22f}}, videoAt + Vec2{-0.95f, 0}, 0.04f));
    overlay(video, std::move(videoLook), 41);
    touchArea(video, {3.0f, 1.05f}, videoAt);
    text(s, "Video Text", video, videoAt + Vec2{0.22f, 0}, 0.4f, Color::white(), "REVIVE");
    // Hidden until SurvivalRun::endDisplay brings them up.
    hideSprite(video);
    hideSprite(card);

    // Emptied, not hidden: the end screen writes them and a revive clears them.
    GameObject& numbers = ScreenPinned::create(s, "Survival Numbers", {0.5f, 0.47f}, {1, 1});
    text(s, SurvivalRun::kScoreText, numbers, {0, 0.55f}, 0.9f, kInk).outlineWidth = 0;
    text(s, SurvivalRun::kBestText, numbers, {0, -0.35f}, 0.46f, Color::rgb(200, 140, 20)).outlineWidth = 0;
    // One above the card's own texts at 45.
    for (engine::TextMesh* t : numbers.getComponentsInChildren<engine::TextMesh>(true)) t->sortingOrder = 46;
}

void buildSkinBanner(engine::Scene& s) {
    GameObject& banner = ScreenPinned::create(s, "SkinSuccess", {0.5f, 0.845f}, {1, 1});
    engine::Sprite look(roundedPart({7.6f, 1.3f}, {0, 0}, kGold, 0.1f));
    for (float x : {-3.3f, 3.3f}) {
        std::vector<Vec2> tips;
        // Ten points, 36 degrees apart and starting straight up, alternate between radius 0.42 and
        // 0.18 to make a five-pointed star: the first is (0, 0.42), the second about (-0.11,
        // 0.15).
        for (int i = 0; i < 10; ++i) {
            const float a = 3.14159265f * (0.5f + 0.2f * static_cast<float>(i));
            const float r = i % 2 == 0 ? 0.42f : 0.18f;
            tips.push_back({r * std::cos(a), r * std::sin(a)});
        }
        look.add(inkedPolygon(std::move(tips), {x, 0}, 0.05f));
    }
    overlay(banner, std::move(look), 50);
    text(s, "Skin Text", banner, {0, 0}, 0.5f, Color::white(), "NEW ACCESSORY UNLOCKED!").sortingOrder = 51;
    hideSprite(banner);
}

}  // namespace

void addSurvivalToScene(engine::Scene& s) {
    // Held until the function returns, so everything below is built inside the scope.
    engine::Scene::BuildScope scope(s);
    addEconomyObjects(s, false);
    // A run has no rounds to count.
    for (const char* name : {"ScoreGauche", "ScoreDroite"})
        for (GameObject* o : s.findAll(name, true)) o->setActive(false);
    // The partner's bar is built either way; the spawner hides it when the run is played alone.
    barre& first = survivalBar(s, SurvivalRun::kFirstBar, {0.17f, 0.93f}, kBlue, true);
    barre& second = survivalBar(s, SurvivalRun::kSecondBar, {0.83f, 0.93f}, kRed, false);
    // Linked both ways, since SurvivalRun::end reads the partner's TimeRecord from whichever bar
    // ends the run.
    first.AutreJoueurVie = second;
    second.AutreJoueurVie = first;
    buildScores(s, first);
    buildEndScreen(s);
    buildSkinBanner(s);
    // Comes last, when both bars, including the one the spawner may hide, are already in the
    // scene.
    GameObject& chasers = s.createObject("Chasers");
    chasers.transform().setPosition({0, 30, 0});
    chasers.addComponent<SurvivalSpawner>();
}

}  // namespace game
