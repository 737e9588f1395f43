/*
 * Builds the versus screen: a camera, sound and game manager, then two mirrored fighter cards with
 * a badge between them and a search panel over the red card's texts. The name and points labels
 * start empty. The BattleVS component on the canvas root is handed the figures, labels, badge and
 * panel, so it has what it needs to run the encounter. Two helpers keep both sides on the same
 * measurements, and the search dots animate themselves without any call from outside.
 */
#include "game/scenes/versus_scene.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/battle/battle_vs.h"
#include "game/core/game_manager.h"
#include "game/core/sound_followers.h"
#include "game/prefabs/menu_prefabs.h"
#include "game/scenes/economy_objects.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::UiRect;
using engine::Vec2;
namespace ui = engine::ui;
namespace mc = menu_colors;

const Color kGreen = Color::rgb(34, 197, 94);
const Color kGreenDark = Color::rgb(21, 94, 52);
const Color kRedDark = Color::rgb(127, 29, 29);
// Both the row's width and the dots' stagger follow from this count, so it can change without
// touching the animation.
constexpr int kDots = 5;

// The opponent search: a row of dots that brighten in turn (real time, so it never stalls).
class SearchDots : public engine::Component {
    ENGINE_COMPONENT("SearchDots")
public:
    // Used as a divisor in update(), so it must not be zero.
    float period = 1.1f;  // seconds per sweep

    // Brightness is worked out afresh from the clock each frame, so a dropped frame makes the wave
    // jump ahead but never drift.
    void update() override {
        const float t = static_cast<float>(engine::Time::realtimeSinceStartup()) / period;
        for (std::size_t i = 0; i < dots_.size(); ++i) {
            engine::UiImage* dot = dots_[i].get();
            if (!dot) continue;
            // Each dot trails its left neighbour by an equal share of the sweep. With five dots
            // and t = 0.4, dot 2 has phase 0.4 - 2/5 = 0 and is at its brightest.
            const float phase = t - static_cast<float>(i) / static_cast<float>(dots_.size());
            // The factor is two pi, so one unit of phase is one full cycle, and the cosine is
            // shifted from -1..1 to 0..1.
            const float wave = 0.5f + 0.5f * std::cos(phase * 6.2831853f);
            // Opacity runs from 0.25 at phase 0.5 to 1 at phase 0, so a dot dims but never
            // vanishes.
            dot->color = Color{1, 1, 1, 0.25f + 0.75f * wave};
        }
    }
    // The order of adding is the order of the sweep. A dot that is later destroyed keeps its slot,
    // so the others hold their rhythm.
    void add(engine::UiImage& dot) { dots_.emplace_back(dot); }
    void inspect(engine::Inspector& in) override { in.field("period", period); }

private:
    std::vector<engine::Ref<engine::UiImage>> dots_;
};

// Makes an empty label placed from the middle of its parent, so it can reuse the offsets of the
// card's plates.
engine::UiText& text(engine::Scene& s, const char* name, GameObject& parent, Vec2 at, Vec2 size, int fontSize,
                     Color color = Color::white()) {
    return ui::label(ui::element(s, name, parent, {0.5f, 0.5f}, at, size), "", fontSize, color, 4);
}

// A fighter card: a coloured panel with a stick figure, a name plate and a points plate.
GameObject& card(engine::Scene& s, GameObject& root, const char* name, float x, Color top, Color bottom, bool red) {
    // At x = -330 and 330, cards 420 wide span -540 to -120 and 120 to 540, leaving a gap of 240
    // for the badge.
    UiRect& c = ui::element(s, name, root, {0.5f, 0.5f}, {x, -10}, {420, 520});
    auto& image = ui::box(c, engine::UiShape::RoundedBox, top, 7, 36);
    image.gradient = true;
    image.gradientBottom = bottom;
    // buildVersusScene finds the figure by this name, so the two places must change together.
    UiRect& figure = ui::element(s, red ? "ImgRed" : "ImgGreen", c.gameObject(), {0.5f, 0.5f}, {0, 70}, {230, 250});
    auto& stick = figure.gameObject().addComponent<engine::UiImage>();
    stick.sprite = stickFigureSprite();
    stick.preserveAspect = true;
    stick.color = red ? mc::red : kGreen;
    // The name and points labels are created later with the same offsets and sizes as these two
    // plates; moving a plate means moving its label on both cards.
    UiRect& plate = ui::element(s, "Plate", c.gameObject(), {0.5f, 0.5f}, {0, -118}, {360, 70});
    ui::box(plate, engine::UiShape::RoundedBox, Color{0, 0, 0, 0.35f}, 0, 35);
    UiRect& points = ui::element(s, "Points", c.gameObject(), {0.5f, 0.5f}, {0, -200}, {300, 62});
    ui::box(points, engine::UiShape::RoundedBox, mc::yellow, 5, 31);
    return c.gameObject();
}

}  // namespace

void buildVersusScene(engine::Scene& s) {
    auto& cam = s.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(engine::Vec3{0, 0, -10});
    cam.addComponent<engine::Camera>().backgroundColor = Color::rgb(30, 27, 75);
    auto& fx = s.createObject("SoundEffect");
    fx.addComponent<engine::AudioSource>().playOnAwake = false;
    fx.addComponent<Sound>();
    // A game manager that already exists is kept, along with whatever state it holds.
    if (!Skirmish::GameManager::instance) s.createObject("GameManager").addComponent<Skirmish::GameManager>();

    engine::Scene::BuildScope scope(s);
    GameObject& root = ui::canvas(s, "BattleCanvas", 0);
    auto& sky = ui::box(ui::fill(s, "Background", root), engine::UiShape::Rectangle, Color::rgb(30, 27, 75));
    sky.gradient = true;
    sky.gradientBottom = Color::rgb(56, 120, 196);
    ui::label(ui::element(s, "Title", root, {0.5f, 1}, {0, -62}, {800, 90}), "BATTLE", 70, mc::yellow, 6);

    auto& vs = root.addComponent<BattleVS>();
    GameObject& green = card(s, root, "Green", -330, kGreen, kGreenDark, false);
    GameObject& red = card(s, root, "Red", 330, mc::red, kRedDark, true);
    vs.ImgGreen = green.findChild("ImgGreen");
    vs.ImgRed = red.findChild("ImgRed");
    vs.textNameGreen = text(s, "textNameGreen", green, {0, -118}, {360, 70}, 40);
    vs.textPointGreen = text(s, "textPointGreen", green, {0, -200}, {300, 62}, 34, mc::ink);
    // text() gives labels an outline; the ink-coloured points on their yellow plate go without it.
    vs.textPointGreen->outlineWidth = 0;
    vs.textNameRed = text(s, "textNameRed", red, {0, -118}, {360, 70}, 40);
    vs.textPointRed = text(s, "textPointRed", red, {0, -200}, {300, 62}, 34, mc::ink);
    vs.textPointRed->outlineWidth = 0;

    // Centred at the same height as the cards, the badge spans -85 to 85 and so clears both of
    // them.
    UiRect& badge = ui::element(s, "ImgVS", root, {0.5f, 0.5f}, {0, -10}, {170, 170});
    ui::box(badge, engine::UiShape::Ellipse, mc::orange, 8);
    ui::label(ui::fill(s, "Text", badge.gameObject()), "VS", 78, Color::white(), 6);
    vs.ImgVS = badge.gameObject();

    // The panel spans -250 to -70 vertically, which takes in the name plate (-153 to -83) and the
    // points plate (-231 to -169). The figure ends at -55 and stays in view.
    UiRect& loading = ui::element(s, "LoadingRed", red, {0.5f, 0.5f}, {0, -160}, {380, 180});
    ui::box(loading, engine::UiShape::RoundedBox, Color::rgb(30, 27, 75), 5, 30);
    ui::label(ui::element(s, "Searching", loading.gameObject(), {0.5f, 0.5f}, {0, 28}, {340, 60}), "SEARCHING", 36,
              Color::white(), 4);
    auto& dots = loading.gameObject().addComponent<SearchDots>();
    for (int i = 0; i < kDots; ++i) {
        // Subtracting half of kDots - 1 centres the row: five dots land at -92, -46, 0, 46 and 92,
        // with gaps of 18 between them.
        UiRect& d = ui::element(s, "Dot", loading.gameObject(), {0.5f, 0.5f},
                                {(static_cast<float>(i) - (kDots - 1) * 0.5f) * 46, -32}, {28, 28});
        dots.add(ui::box(d, engine::UiShape::Ellipse, Color::white()));
    }
    vs.LoadingRed = loading.gameObject();

    addCoinHud(s, false);
    addEconomyObjects(s, false);
}

}  // namespace game
