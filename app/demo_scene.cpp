/*
 * Builds a show scene from code alone, exercising sprites, animation, particles, lines, trails,
 * text and the interface layer. Small helpers make sprite parts, whole sprites and the objects
 * that carry them; buildEngineDemoScene() places these from the back layer forward, attaches
 * looping clips and finally calls buildHud(). DemoDirector then drives the timed events through
 * references to the red fighter's animator and the two confetti systems, so it is wired up last,
 * once they exist. Positions are in world units, and several of them depend on one another.
 */
#include "app/demo_scene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace app {
namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::Color;
using engine::GameObject;
using engine::KeyInterpolation;
using engine::Scene;
using engine::Sprite;
using engine::SpritePart;
using engine::SpriteRenderer;
using engine::SpriteShape;
using engine::Vec2;
using engine::Vec3;

// The palette: flat, saturated, readable on a phone.
constexpr Color kInk = Color::rgb(34, 30, 48);
constexpr Color kSkyTop = Color::rgb(64, 108, 208);
constexpr Color kSkyBottom = Color::rgb(255, 196, 150);
constexpr Color kSun = Color::rgb(255, 233, 130);
constexpr Color kBlue = Color::rgb(64, 150, 255);
constexpr Color kRed = Color::rgb(240, 76, 84);
constexpr Color kGrass = Color::rgb(118, 204, 92);
constexpr Color kGrassDark = Color::rgb(84, 160, 74);
constexpr Color kDirt = Color::rgb(160, 104, 72);
constexpr Color kDirtDark = Color::rgb(128, 80, 58);
constexpr Color kWood = Color::rgb(214, 150, 84);
constexpr Color kGold = Color::rgb(255, 204, 48);
constexpr Color kSteel = Color::rgb(176, 186, 204);
// Default outline width in world units; small parts pass a thinner one so that the ink does not
// swallow them.
constexpr float kOutline = 0.07f;

SpritePart part(SpriteShape shape, Vec2 size, Vec2 offset, Color color, float rotation = 0) {
    SpritePart p;
    p.shape = shape;
    p.size = size;
    p.offset = offset;
    p.color = color;
    p.rotation = rotation;
    return p;
}

// Takes the part by value and returns the changed copy, so it can wrap a part() call in place.
SpritePart outlined(SpritePart p, float width = kOutline, Color ink = kInk) {
    p.outlineWidth = width;
    p.outlineColor = ink;
    return p;
}

// The points carry the position themselves, so offset and size keep their defaults.
SpritePart polygonPart(std::vector<Vec2> points, Color color) {
    SpritePart p;
    p.shape = SpriteShape::Polygon;
    p.points = std::move(points);
    p.color = color;
    return p;
}

// The position is local to the parent, or to the scene when there is none. Order sorts sprites
// within their layer. The returned reference lets callers attach children and further components.
GameObject& spriteObject(Scene& scene, const std::string& name, Sprite sprite, Vec2 position, int layer, int order,
                         GameObject* parent = nullptr, Color tint = Color::white()) {
    GameObject& o = scene.createObject(name, parent);
    o.transform().setLocalPosition(Vec3{position});
    auto& r = o.addComponent<SpriteRenderer>(std::move(sprite));
    r.sortingLayer = layer;
    r.sortingOrder = order;
    r.color = tint;
    return o;
}

engine::TextMesh& label(Scene& scene, const std::string& name, const std::string& text, Vec2 position, float em,
                        Color color, GameObject* parent = nullptr) {
    GameObject& o = scene.createObject(name, parent);
    o.transform().setLocalPosition(Vec3{position});
    auto& t = o.addComponent<engine::TextMesh>(text);
    // Solves for the character size that makes characterSize * fontSize / 10 equal em, so letter
    // height does not depend on the default font size. For em 0.42 at font size 40 this gives
    // 0.105.
    t.characterSize = em * 10.0f / static_cast<float>(t.fontSize);
    t.bold = true;
    t.color = color;
    t.outlineWidth = 0.1f;
    t.outlineColor = kInk;
    t.shadowOffset = {0.05f, -0.09f};
    t.sortingLayer = engine::SortingLayers::value("Overlay");
    return t;
}

// A cloud from overlapping discs on a flat base.
Sprite cloud(float w) {
    Sprite s;
    const Color c = Color::white().withAlpha(0.92f);
    // Sizes and offsets are fractions of w, so a cloud scales as a whole. The discs reach down to
    // -0.09w and -0.06w while the capsule reaches -0.14w, so they do not break the flat bottom
    // edge.
    s.add(part(SpriteShape::Capsule, {w, w * 0.28f}, {0, 0}, c));
    s.add(part(SpriteShape::Circle, {w * 0.42f, w * 0.42f}, {-w * 0.14f, w * 0.12f}, c));
    s.add(part(SpriteShape::Circle, {w * 0.32f, w * 0.32f}, {w * 0.16f, w * 0.1f}, c));
    return s;
}

// A stick-figure fighter in the game's style: one silhouette outline around limbs, torso and head,
// tinted by the renderer's colour; the face keeps its own colours.
Sprite fighter(bool holdsUp) {
    Sprite s;
    // The body parts are white so that the renderer's tint shows at full strength; one sprite thus
    // serves both fighters.
    const Color w = Color::white();
    // The leg capsules end about 1.47 below the origin. With a fighter at y -1.75 the feet are
    // near -3.22, just above the grass top at -3.3, so changing leg length means moving the
    // fighters too.
    s.add(outlined(part(SpriteShape::Capsule, {0.26f, 1.05f}, {-0.2f, -0.95f}, w, -12)));  // legs
    s.add(outlined(part(SpriteShape::Capsule, {0.26f, 1.05f}, {0.2f, -0.95f}, w, 12)));
    s.add(outlined(part(SpriteShape::Capsule, {0.24f, 0.95f}, {-0.36f, 0.05f}, w, -28)));  // back arm
    // The front arm has two poses: raised and turned by 140 degrees to hold the flail, or lowered
    // at 35 degrees for the sword.
    s.add(outlined(part(SpriteShape::Capsule, {0.24f, 0.95f}, {0.4f, holdsUp ? 0.32f : 0.02f}, w, holdsUp ? 140 : 35)));
    s.add(outlined(part(SpriteShape::Capsule, {0.5f, 1.15f}, {0, -0.05f}, w)));             // torso
    s.add(outlined(part(SpriteShape::Circle, {0.92f, 0.92f}, {0, 0.85f}, w)));              // head
    // Headband and face details.
    SpritePart band = part(SpriteShape::RoundedBox, {0.94f, 0.16f}, {0, 1.02f}, Color::rgb(34, 30, 48));
    band.cornerRadius = 0.08f;
    band.tinted = false;
    s.add(band);
    // Both eyes lie right of centre and the pupils further right still, so the figure faces right
    // until its renderer is flipped.
    for (float x : {0.1f, 0.3f}) {
        SpritePart eye = part(SpriteShape::Circle, {0.2f, 0.24f}, {x, 0.8f}, Color::white());
        eye.tinted = false;
        eye.detail = true;
        eye.outlineWidth = 0.035f;
        eye.outlineColor = kInk;
        s.add(eye);
        SpritePart pupil = part(SpriteShape::Circle, {0.09f, 0.11f}, {x + 0.035f, 0.79f}, kInk);
        pupil.tinted = false;
        s.add(pupil);
    }
    // A belt stripe to show a tinted detail with its own shade.
    SpritePart belt = part(SpriteShape::Rectangle, {0.5f, 0.12f}, {0, -0.45f}, Color::rgb(200, 200, 210));
    s.add(belt);
    return s;
}

Sprite coin() {
    Sprite s;
    s.add(outlined(part(SpriteShape::Circle, {0.62f, 0.62f}, {}, kGold), 0.06f, Color::rgb(150, 86, 20)));
    SpritePart ring = part(SpriteShape::Ring, {0.44f, 0.44f}, {}, Color::rgb(236, 160, 30));
    ring.thickness = 0.06f;
    s.add(ring);
    Sprite star = Sprite::star(5, 0.24f, 0.11f, Color::rgb(255, 244, 170));
    // Sprite::star() returns a whole sprite, so its first part is copied into this one, on top of
    // the ring and disc.
    s.add(star.parts()[0]);
    SpritePart shine = part(SpriteShape::Capsule, {0.08f, 0.2f}, {-0.15f, 0.12f}, Color::white().withAlpha(0.8f), -35);
    s.add(shine);
    return s;
}

Sprite crate() {
    Sprite s;
    SpritePart body = outlined(part(SpriteShape::RoundedBox, {1.1f, 1.1f}, {}, kWood));
    body.cornerRadius = 0.08f;
    s.add(body);
    SpritePart inset = part(SpriteShape::RoundedBox, {0.78f, 0.78f}, {}, Color::rgb(190, 126, 66));
    inset.cornerRadius = 0.05f;
    s.add(inset);
    // Turned by 45 degrees, the plank reaches about 0.42 from the centre along each axis, inside
    // the body's half side of 0.55.
    SpritePart plank = part(SpriteShape::Rectangle, {1.0f, 0.18f}, {}, kWood, 45);
    plank.outlineWidth = 0.04f;
    plank.outlineColor = Color::rgb(120, 70, 36);
    plank.detail = true;
    s.add(plank);
    return s;
}

Sprite platform(float w) {
    Sprite s;
    SpritePart base = outlined(part(SpriteShape::RoundedBox, {w, 0.55f}, {0, -0.1f}, kWood));
    base.cornerRadius = 0.18f;
    s.add(base);
    SpritePart top = outlined(part(SpriteShape::Capsule, {w + 0.1f, 0.28f}, {0, 0.16f}, kGrass));
    s.add(top);
    // Bolts start 0.45 in from the left edge and stop short of the last 0.2. For w = 4 they sit at
    // -1.55, -0.85, -0.15, 0.55 and 1.25; the next, 1.95, is past the limit of 1.8.
    for (float x = -w * 0.5f + 0.45f; x < w * 0.5f - 0.2f; x += 0.7f) {
        SpritePart bolt = part(SpriteShape::Circle, {0.1f, 0.1f}, {x, -0.14f}, Color::rgb(150, 94, 50));
        s.add(bolt);
    }
    return s;
}

Sprite flailHead() {
    Sprite s;
    Sprite spikes = Sprite::star(8, 0.95f, 0.55f, kSteel);
    // The star's part is copied out so that it can be given an outline before it is added.
    SpritePart sp = spikes.parts()[0];
    sp.outlineWidth = kOutline;
    sp.outlineColor = kInk;
    s.add(sp);
    s.add(outlined(part(SpriteShape::Circle, {0.6f, 0.6f}, {}, Color::rgb(140, 150, 170))));
    SpritePart glint = part(SpriteShape::Circle, {0.16f, 0.12f}, {-0.12f, 0.13f}, Color::white().withAlpha(0.85f), 30);
    s.add(glint);
    return s;
}

Sprite sword() {
    Sprite s;
    // The origin is at the guard: the blade rises from y 0 to its tip at 1.72 and the grip hangs
    // below. Rotating the object therefore turns the sword about the guard, which is added later
    // and covers the blade's foot.
    SpritePart blade = polygonPart({{-0.09f, 0.0f}, {0.09f, 0.0f}, {0.09f, 1.5f}, {0.0f, 1.72f}, {-0.09f, 1.5f}}, kSteel);
    blade.outlineWidth = 0.06f;
    blade.outlineColor = kInk;
    s.add(blade);
    s.add(outlined(part(SpriteShape::RoundedBox, {0.56f, 0.14f}, {0, 0}, kGold), 0.05f));
    s.add(outlined(part(SpriteShape::Capsule, {0.13f, 0.38f}, {0, -0.22f}, Color::rgb(110, 64, 40)), 0.05f));
    return s;
}

// Drives the show: the red fighter hops now and then, confetti goes up, and the title pulses.
class DemoDirector : public engine::Component {
    ENGINE_COMPONENT("DemoDirector")
public:
    // The references are tested before each use, so the director works with any of them left
    // empty.
    engine::Ref<Animator> redFighter;
    engine::Ref<engine::ParticleSystem> confetti;
    engine::Ref<engine::ParticleSystem> confettiAlt;
    float hopEvery = 2.4f;
    float confettiEvery = 3.0f;

    // Runs on game time rather than real time. The next firing is set from the step that fired, so
    // a late step delays the later ones as well: hops fall at about 0.9, 3.3 and 5.7 s.
    void fixedUpdate() override {
        const float t = engine::Time::time();
        if (t >= nextHop_) {
            nextHop_ = t + hopEvery;
            if (redFighter) redFighter->setTrigger("hop");
        }
        if (t >= nextConfetti_) {
            nextConfetti_ = t + confettiEvery;
            if (confetti) confetti->emit(36);
            if (confettiAlt) confettiAlt->emit(36);
        }
    }
    void inspect(engine::Inspector& in) override {
        in.field("redFighter", redFighter);
        in.field("confetti", confetti);
        in.field("hopEvery", hopEvery);
        in.field("confettiEvery", confettiEvery);
    }

private:
    // The first hop and burst come early and slightly apart, so that a short run already shows
    // both.
    float nextHop_ = 0.9f;
    float nextConfetti_ = 1.1f;
};

engine::UiImage& uiImage(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                         Color color, engine::UiShape shape = engine::UiShape::RoundedBox, Vec2 pivot = {0.5f, 0.5f}) {
    GameObject& o = scene.createObject(name, &parent);
    // The anchor is a point on the parent given as fractions, with (0, 1) the top left corner; the
    // pivot is the point of this element that the position places.
    o.addComponent<engine::UiRect>().place(anchor, position, size, pivot);
    auto& img = o.addComponent<engine::UiImage>();
    img.shape = shape;
    img.color = color;
    return img;
}

engine::UiText& uiText(Scene& scene, const std::string& name, GameObject& parent, const std::string& text, int size,
                       Color color = Color::white()) {
    GameObject& o = scene.createObject(name, &parent);
    // The text fills its parent's rectangle, so the parent needs a UiRect of its own.
    o.addComponent<engine::UiRect>().stretch();
    auto& t = o.addComponent<engine::UiText>();
    t.text = text;
    t.fontSize = size;
    t.bold = true;
    t.color = color;
    t.outlineWidth = 3;
    t.outlineColor = kInk;
    return t;
}

// The interface layer: two health bars (horizontal fills from opposite ends), a radial cooldown
// and a "PLAY" button with press feedback.
void buildHud(Scene& scene) {
    GameObject& canvasObject = scene.createObject("Canvas");
    canvasObject.addComponent<engine::UiRect>();
    canvasObject.addComponent<engine::Canvas>();

    // The two bars differ just in these values, so one loop builds both.
    struct Bar {
        const char* name;
        Vec2 anchor, pos, pivot;
        Color color;
        float amount;
        int origin;
    };
    for (const Bar& b : {Bar{"Blue Health", {0, 1}, {28, -26}, {0, 1}, kBlue, 0.78f, 0},
                         Bar{"Red Health", {1, 1}, {-28, -26}, {1, 1}, kRed, 0.46f, 1}}) {
        // Anchor and pivot share a corner, so the position is the gap to the screen edge: the blue
        // frame starts 28 in from the left and 26 down, and the red one mirrors it on the right.
        auto& frame = uiImage(scene, b.name, canvasObject, b.anchor, b.pos, {330, 40}, Color::rgb(52, 46, 70),
                              engine::UiShape::Capsule, b.pivot);
        frame.outlineWidth = 4;
        frame.outlineColor = kInk;
        // A fill of 318 by 28 inside a frame of 330 by 40 leaves a rim of 6 on all sides. At an
        // amount of 0.78 the blue fill shows about 248 of its 318 units.
        auto& fill = uiImage(scene, "Fill", frame.gameObject(), {0.5f, 0.5f}, {0, 0}, {318, 28},
                             b.color, engine::UiShape::Capsule);
        fill.type = engine::UiImageType::Filled;
        fill.fillMethod = engine::FillMethod::Horizontal;
        fill.fillOrigin = b.origin;
        fill.fillAmount = b.amount;
        fill.gradient = true;
        // The lower shade is the bar's own colour moved 35 percent towards ink, so it follows a
        // change of colour.
        fill.gradientBottom = Color::lerp(b.color, kInk, 0.35f);
        auto& shine = uiImage(scene, "Shine", fill.gameObject(), {0.5f, 0.5f}, {0, 6}, {300, 7},
                              Color::white().withAlpha(0.35f), engine::UiShape::Capsule);
        // The shine is decoration and should not catch pointer events.
        shine.raycastTarget = false;
    }

    // The anchor is the middle of the bottom edge and the pivot is the button's centre. At 56 up
    // with a height of 84, the button spans 14 to 98 above the edge.
    auto& button = uiImage(scene, "Play Button", canvasObject, {0.5f, 0}, {0, 56}, {250, 84}, Color::rgb(120, 220, 96));
    button.cornerRadius = 26;
    button.outlineWidth = 5;
    button.outlineColor = kInk;
    button.gradient = true;
    button.gradientBottom = Color::rgb(70, 170, 70);
    auto& click = button.gameObject().addComponent<engine::UiButton>();
    click.transition = engine::ButtonTransition::TintAndScale;
    uiText(scene, "Label", button.gameObject(), "PLAY", 40);

    // The dial's left edge is at 190 - 38 = 152 and the button's right edge at 125, which leaves a
    // gap of 27. Making the button wider uses this up.
    auto& dialBack = uiImage(scene, "Cooldown", canvasObject, {0.5f, 0}, {190, 56}, {76, 76}, Color::rgb(52, 46, 70),
                             engine::UiShape::Ellipse);
    dialBack.outlineWidth = 4;
    dialBack.outlineColor = kInk;
    auto& dial = uiImage(scene, "Dial", dialBack.gameObject(), {0.5f, 0.5f}, {0, 0}, {64, 64}, kGold,
                         engine::UiShape::Ellipse);
    dial.type = engine::UiImageType::Filled;
    dial.fillMethod = engine::FillMethod::Radial360;
    dial.fillOrigin = 2;
    dial.fillAmount = 0.68f;
    uiText(scene, "Key", dialBack.gameObject(), "F", 30);
}

}  // namespace

void buildEngineDemoScene(Scene& scene) {
    // The scope stays open until the function returns, so it covers all the objects built below.
    Scene::BuildScope scope(scene);
    const int background = engine::SortingLayers::value("Background");
    const int world = engine::SortingLayers::value("Default");
    const int front = engine::SortingLayers::value("Foreground");
    const int effects = engine::SortingLayers::value("Effects");

    // Camera: 10.8 units tall, 19.2 wide at 16:9.
    GameObject& camObject = scene.createObject("Main Camera");
    camObject.setTag("MainCamera");
    camObject.transform().setPosition(Vec3{0, 0, -10});
    auto& cam = camObject.addComponent<engine::Camera>();
    // The value is half the visible height, so the view runs from -5.4 to 5.4. The sky sprite,
    // 11.6 tall and centred at 0.4, begins at exactly -5.4; a larger value here would show the
    // background colour beneath it.
    cam.orthographicSize = 5.4f;
    cam.backgroundColor = kSkyTop;

    // Sky, sun and far scenery.
    spriteObject(scene, "Sky", Sprite::gradient({21, 11.6f}, kSkyBottom, kSkyTop), {0, 0.4f}, background, 0);
    // The three discs are children of one plain object, so a single scale animation pulses them
    // together about the sun's centre.
    GameObject& sun = scene.createObject("Sun");
    sun.transform().setLocalPosition({5.6f, 2.6f, 0});
    spriteObject(scene, "Glow", Sprite::circle(4.2f, kSun.withAlpha(0.16f)), {}, background, 1, &sun);
    spriteObject(scene, "Halo", Sprite::circle(3.0f, kSun.withAlpha(0.3f)), {}, background, 2, &sun);
    spriteObject(scene, "Disc", Sprite::circle(2.0f, kSun), {}, background, 3, &sun);
    {
        auto& anim = sun.addComponent<Animator>();
        AnimationClip pulse("pulse", 3.0f, true);
        // The last key repeats the first, as in the other looping clips here, so the loop restarts
        // without a jump.
        pulse.scale(0, {1, 1}, KeyInterpolation::Smooth).scale(1.5f, {1.06f, 1.06f}, KeyInterpolation::Smooth).scale(3.0f, {1, 1});
        anim.addState("pulse", pulse);
    }
    struct CloudSpec {
        Vec2 pos;
        float width, drift;
    };
    for (const CloudSpec& c : {CloudSpec{{-6.5f, 3.3f}, 3.2f, 0.8f}, CloudSpec{{-1.0f, 4.3f}, 2.2f, -0.6f},
                               CloudSpec{{3.2f, 1.6f}, 2.6f, 0.5f}, CloudSpec{{8.2f, 4.1f}, 2.0f, -0.4f}}) {
        // The clip's position keys set the local position outright. The holder keeps the cloud's
        // place in the sky, while the puffs drift around (0, 0) beneath it; without it the clouds
        // would gather at the centre.
        GameObject& holder = scene.createObject("Cloud");
        holder.transform().setLocalPosition(Vec3{c.pos});
        GameObject& puffs = spriteObject(scene, "Puffs", cloud(c.width), {}, background, 5, &holder);
        auto& anim = puffs.addComponent<Animator>();
        AnimationClip drift("drift", 8.0f, true);
        drift.position(0, {0, 0}, KeyInterpolation::Smooth)
            .position(4.0f, {c.drift, 0.05f}, KeyInterpolation::Smooth)
            .position(8.0f, {0, 0});
        anim.addState("drift", drift);
    }
    // Mountains (polygons) and hills (ellipses), lighter the farther they are.
    spriteObject(scene, "Mountains",
                 Sprite(polygonPart({{-11, -2.2f}, {-7.5f, 1.6f}, {-5.2f, -0.2f}, {-2.6f, 2.3f}, {0.4f, -0.4f}, {3.0f, 1.4f},
                                     {6.4f, -0.6f}, {8.8f, 1.9f}, {11, -0.5f}, {11, -2.2f}},
                                    Color::rgb(150, 140, 200))),
                 {0, -0.6f}, background, 10);
    // The snow's tip is its point (0, 0), placed at (-2.6, 1.7). That is the tallest peak: the
    // point (-2.6, 2.3) of the mountains, lowered by their object's -0.6. Moving one means moving
    // the other.
    spriteObject(scene, "Snow", Sprite(polygonPart({{-0.55f, -0.55f}, {0, 0}, {0.62f, -0.62f}, {0.25f, -0.5f}, {0.0f, -0.7f},
                                                    {-0.3f, -0.48f}},
                                                   Color::rgb(246, 244, 255))),
                 {-2.6f, 1.7f}, background, 11);
    for (const auto& [pos, size, shade] :
         {std::tuple{Vec2{-6.0f, -3.2f}, Vec2{10, 3.4f}, 0}, std::tuple{Vec2{5.5f, -3.3f}, Vec2{12, 3.0f}, 0},
          std::tuple{Vec2{-0.5f, -3.9f}, Vec2{9, 2.4f}, 1}}) {
        const Color c = shade == 0 ? Color::rgb(134, 196, 136) : Color::rgb(112, 182, 116);
        // The shade also raises the order, so the darker hill at 21 lies in front of the two at
        // 20.
        spriteObject(scene, "Hill", Sprite::ellipse(size, c), pos, background, 20 + shade);
    }

    // Ground: dirt, a grass lip with a bold outline, stones.
    Sprite ground;
    // With the object at y -3.55 the dirt reaches down to -5.95, below the view's edge at -5.4, so
    // its lower outline stays out of sight.
    ground.add(outlined(part(SpriteShape::Rectangle, {21, 2.4f}, {0, -1.2f}, kDirt)));
    // The grass is half a unit thick, which puts its top at -3.55 + 0.25 = -3.3. Spikes, crates
    // and fighters are placed to meet that height. Its rounded ends lie outside the 19.2 wide
    // view.
    ground.add(outlined(part(SpriteShape::Capsule, {21.5f, 0.5f}, {0, 0}, kGrass)));
    SpritePart lip = part(SpriteShape::Rectangle, {21.5f, 0.08f}, {0, -0.16f}, kGrassDark);
    ground.add(lip);
    for (float x : {-8.2f, -5.1f, -1.4f, 2.3f, 6.1f, 8.7f}) {
        // The sine scatters the stones' heights without a random draw, so the picture is the same
        // in each run. At x = 2.3 it gives -0.9 + 0.25 * 0.746, about -0.71.
        SpritePart stone = part(SpriteShape::Circle, {0.42f, 0.26f}, {x, -0.9f + 0.25f * std::sin(x)}, kDirtDark);
        ground.add(stone);
    }
    spriteObject(scene, "Ground", ground, {0, -3.55f}, world, 0);

    // Spikes: a row of outlined triangles in the hazard colour.
    Sprite spikes;
    for (int i = 0; i < 6; ++i) {
        // Centres run from -1.25 to 1.25 in steps of 0.5, the width of a spike, so the triangles
        // touch and cover -1.5 to 1.5. The 3.2 wide base extends 0.1 past them at each end.
        const float x = -1.25f + 0.5f * static_cast<float>(i);
        SpritePart tri = polygonPart({{x - 0.25f, 0}, {x + 0.25f, 0}, {x, 0.62f}}, kRed);
        tri.outlineWidth = 0.06f;
        tri.outlineColor = kInk;
        spikes.add(tri);
    }
    SpritePart spikeBase = outlined(part(SpriteShape::RoundedBox, {3.2f, 0.22f}, {0, 0}, Color::rgb(96, 90, 110)), 0.06f);
    spikeBase.cornerRadius = 0.1f;
    spikes.add(spikeBase);
    spriteObject(scene, "Spikes", spikes, {0.2f, -3.3f}, world, 2);

    // Platforms with coins, a crate, a hoop.
    spriteObject(scene, "Platform", platform(4.0f), {-6.3f, 0.0f}, world, 3);
    spriteObject(scene, "Platform", platform(3.2f), {5.4f, -0.6f}, world, 3);
    // Half a crate is 0.55, so its lower edge is at -3.27, resting on the grass top at -3.3.
    spriteObject(scene, "Crate", crate(), {8.1f, -2.72f}, world, 4);
    spriteObject(scene, "Crate", crate(), {-8.3f, -2.72f}, world, 4);
    GameObject& hoop = spriteObject(scene, "Hoop", Sprite::ring(1.5f, 0.22f, Color::rgb(255, 120, 190)), {0.2f, 1.4f}, world, 5);
    // The outline is applied to the sprite held by the renderer. The pointer needs no test, since
    // spriteObject() has just added that component.
    hoop.getComponent<SpriteRenderer>()->sprite.outlined(0.06f, kInk);
    {
        auto& anim = hoop.addComponent<Animator>();
        AnimationClip spin("spin", 4.0f, true);
        // A full turn from 0 to 360 ends in the pose it began with. The scale keys below use the
        // same 4 s, so both tracks restart together.
        spin.rotation(0, 0).rotation(4.0f, 360);
        spin.scale(0, {1, 1}, KeyInterpolation::Smooth).scale(2.0f, {1.2f, 0.85f}, KeyInterpolation::Smooth).scale(4.0f, {1, 1});
        anim.addState("spin", spin);
    }
    for (int i = 0; i < 3; ++i) {
        GameObject& c = spriteObject(scene, "Coin", coin(), {-7.3f + 1.0f * static_cast<float>(i), 0.85f}, world, 6);
        auto& anim = c.addComponent<Animator>();
        AnimationClip spin("spin", 1.6f, true);
        const float phase = 0.25f * static_cast<float>(i);
        spin.scale(0, {std::cos(phase * 6.283f), 1}, KeyInterpolation::Smooth)
            .scale(0.8f, {std::cos((phase + 0.5f) * 6.283f), 1}, KeyInterpolation::Smooth)
            .scale(1.6f, {std::cos(phase * 6.283f), 1});
        // A coin has no holder object, so its keys repeat its whole placement. They must match the
        // position passed to spriteObject() above, or the coin would jump once the clip starts.
        spin.position(0, {-7.3f + 1.0f * static_cast<float>(i), 0.85f}, KeyInterpolation::Smooth)
            .position(0.8f, {-7.3f + 1.0f * static_cast<float>(i), 1.0f}, KeyInterpolation::Smooth)
            .position(1.6f, {-7.3f + 1.0f * static_cast<float>(i), 0.85f});
        anim.addState("spin", spin);
    }
    {
        GameObject& sparkles = scene.createObject("Sparkles");
        sparkles.transform().setLocalPosition({-6.3f, 1.0f, 0});
        auto& ps = sparkles.addComponent<engine::ParticleSystem>();
        ps.shape = engine::ParticleShape::Star;
        // At 7 stars per second living at most 1.1 s, about 8 exist at once, far below this cap.
        ps.maxParticles = 64;
        ps.rateOverTime = 7;
        ps.looping = true;
        ps.playOnAwake = true;
        ps.emitRadius = 1.4f;
        ps.startSpeed = {0.2f, 0.6f};
        ps.startLifetime = {0.6f, 1.1f};
        ps.startSize = {0.16f, 0.3f};
        ps.angularVelocity = {-90, 90};
        ps.startColor = Color::rgb(255, 250, 200);
        ps.startColorAlt = Color::rgb(255, 214, 90);
        ps.endColor = Color::white().withAlpha(0.0f);
        ps.endSize = 0.3f;
        ps.sortingLayer = effects;
    }

    // The blue fighter swings a flail: a pivot turning at the hand carries the chain (a line in
    // the pivot's space) and the spiked head, whose trail draws the arc.
    GameObject& blue = scene.createObject("Blue Fighter");
    blue.transform().setLocalPosition({-3.0f, -1.75f, 0});
    GameObject& blueBody = spriteObject(scene, "Body", fighter(true), {}, world, 10, &blue, kBlue);
    {
        auto& anim = blueBody.addComponent<Animator>();
        AnimationClip idle("idle", 0.9f, true);
        idle.position(0, {0, 0}, KeyInterpolation::Smooth).position(0.45f, {0, 0.08f}, KeyInterpolation::Smooth).position(0.9f, {0, 0});
        idle.scale(0, {1, 1}, KeyInterpolation::Smooth).scale(0.45f, {0.98f, 1.03f}, KeyInterpolation::Smooth).scale(0.9f, {1, 1});
        anim.addState("idle", idle);
    }
    GameObject& pivot = scene.createObject("Flail", &blueBody);
    // This is close to the raised hand: the front arm, centred at (0.4, 0.32) and turned by 140
    // degrees, ends near (0.7, 0.68). A change to the arm's pose in fighter() has to be repeated
    // here.
    pivot.transform().setLocalPosition({0.78f, 0.62f, 0});
    {
        auto& chain = pivot.addComponent<engine::LineRenderer>();
        // With local points the chain turns with the pivot. Its last point, (0.6, 1.6), lies just
        // under the head's centre at (0.6, 1.9), so the two look joined.
        chain.useWorldSpace = false;
        chain.setPositions({{0, 0}, {0.35f, 0.5f}, {0.55f, 1.05f}, {0.6f, 1.6f}});
        chain.startWidth = chain.endWidth = 0.1f;
        chain.startColor = Color::rgb(120, 126, 140);
        chain.endColor = Color::rgb(170, 176, 190);
        chain.outlineWidth = 0.045f;
        chain.outlineColor = kInk;
        chain.sortingLayer = world;
        // Orders within the layer run from the trail at 9 through the body at 10 and the chain at
        // 11 to the head at 12.
        chain.sortingOrder = 11;
        auto& anim = pivot.addComponent<Animator>();
        AnimationClip swing("swing", 1.1f, true);
        // From 20 to -340 is one full turn clockwise. The end matches the start, so the swing
        // loops without a seam.
        swing.rotation(0, 20).rotation(1.1f, -340);
        anim.addState("swing", swing);
    }
    GameObject& head = spriteObject(scene, "Head", flailHead(), {0.6f, 1.9f}, world, 12, &pivot);
    {
        auto& trail = head.addComponent<engine::TrailRenderer>();
        // A turn takes 1.1 s, so a life of 0.32 s leaves an arc of about 105 degrees behind the
        // head.
        trail.time = 0.32f;
        trail.minVertexDistance = 0.05f;
        trail.startWidth = 0.7f;
        trail.endWidth = 0.05f;
        trail.startColor = Color::rgb(255, 246, 170, 230);
        trail.endColor = Color::rgb(255, 120, 60, 0);
        trail.sortingLayer = world;
        trail.sortingOrder = 9;
    }

    // The red fighter, mirrored, with a sword; it hops on the trigger "hop" and lands in dust.
    GameObject& red = scene.createObject("Red Fighter");
    red.transform().setLocalPosition({3.4f, -1.75f, 0});
    GameObject& redBody = spriteObject(scene, "Body", fighter(false), {}, world, 10, &red, kRed);
    // The flip mirrors the body's sprite but not its child objects, so the sword is placed by hand
    // at a negative x, near the mirrored front hand.
    redBody.getComponent<SpriteRenderer>()->flipX = true;
    GameObject& blade = spriteObject(scene, "Sword", sword(), {-0.72f, -0.18f}, world, 9, &redBody);
    // A positive angle turns counter-clockwise, which tips the blade left, towards the blue
    // fighter.
    blade.transform().setLocalRotation(35);
    // The dust hangs on the outer object rather than the body, so it stays at ground height, -1.75
    // - 1.5 = -3.25, while the body hops.
    GameObject& dust = scene.createObject("Dust", &red);
    dust.transform().setLocalPosition({0, -1.5f, 0});
    auto& dustPs = dust.addComponent<engine::ParticleSystem>();
    dustPs.maxParticles = 48;
    dustPs.direction = 90;
    dustPs.spread = 150;
    dustPs.startSpeed = {1.0f, 2.6f};
    dustPs.startLifetime = {0.35f, 0.7f};
    dustPs.startSize = {0.25f, 0.5f};
    dustPs.gravity = 2.5f;
    dustPs.drag = 2.0f;
    dustPs.startColor = Color::rgb(250, 236, 214);
    dustPs.startColorAlt = Color::rgb(220, 196, 170);
    dustPs.endColor = Color::white().withAlpha(0);
    dustPs.endSize = 1.6f;
    dustPs.sortingLayer = front;
    auto& redAnim = redBody.addComponent<Animator>();
    {
        AnimationClip idle("idle", 1.0f, true);
        idle.position(0, {0, 0}, KeyInterpolation::Smooth).position(0.5f, {0, 0.06f}, KeyInterpolation::Smooth).position(1.0f, {0, 0});
        // The hop is a single pass, unlike the looping idle clip.
        AnimationClip hop("hop", 0.75f);
        hop.scale(0, {1.1f, 0.86f}, KeyInterpolation::Smooth)
            .scale(0.12f, {0.9f, 1.12f}, KeyInterpolation::Smooth)
            .scale(0.6f, {1.0f, 1.0f}, KeyInterpolation::Smooth)
            .scale(0.68f, {1.12f, 0.86f}, KeyInterpolation::Smooth)
            .scale(0.75f, {1, 1});
        // The body peaks at 1.1 after 0.36 s and is back on the ground at 0.62 s. The dust event
        // uses that same 0.62, and the squash at 0.68 follows it, so the three times have to move
        // together.
        hop.position(0, {0, 0}).position(0.12f, {0, 0.1f}, KeyInterpolation::Smooth).position(0.36f, {0, 1.1f}, KeyInterpolation::Smooth);
        hop.position(0.62f, {0, 0}).position(0.75f, {0, 0});
        hop.rotation(0, 0).rotation(0.36f, 8, KeyInterpolation::Smooth).rotation(0.62f, 0);
        // The callback captures a reference object that can be tested, so an event that comes
        // after the dust system is gone does nothing.
        engine::Ref<engine::ParticleSystem> dustRef(dustPs);
        hop.event(0.62f, [dustRef] {
            if (dustRef) dustRef->emit(18);
        });
        redAnim.addState("idle", idle);
        redAnim.addState("hop", hop, "idle");
        // The trigger name must match the one DemoDirector sends through setTrigger().
        redAnim.addTransition("hop", "hop", "idle");
    }

    // Confetti over the arena, in two colour pairs.
    auto makeConfetti = [&](const char* name, Color a, Color b, float x) -> engine::ParticleSystem& {
        GameObject& o = scene.createObject(name);
        o.transform().setLocalPosition({x, 2.2f, 0});
        auto& ps = o.addComponent<engine::ParticleSystem>();
        // A burst is 36 pieces living at most 2.2 s, and bursts come 3 s apart by default, so one
        // has faded before the next and the cap of 96 is not reached.
        ps.maxParticles = 96;
        ps.shape = engine::ParticleShape::Square;
        ps.direction = 90;
        ps.spread = 70;
        ps.startSpeed = {4.0f, 7.5f};
        ps.startLifetime = {1.4f, 2.2f};
        ps.startSize = {0.14f, 0.24f};
        ps.angularVelocity = {-400, 400};
        ps.gravity = 7.0f;
        ps.drag = 0.8f;
        ps.startColor = a;
        ps.startColorAlt = b;
        ps.endColor = Color::white().withAlpha(0.2f);
        ps.endSize = 0.9f;
        ps.sortingLayer = effects;
        return ps;
    };
    auto& confetti = makeConfetti("Confetti", Color::rgb(255, 90, 140), Color::rgb(255, 210, 60), -0.6f);
    auto& confettiAlt = makeConfetti("Confetti 2", Color::rgb(70, 200, 255), Color::rgb(140, 240, 120), 1.0f);

    // Titles and name tags.
    auto& title = label(scene, "Title", "FLAILFALL", {0, 3.85f}, 1.35f, Color::white());
    title.outlineWidth = 0.09f;
    {
        auto& anim = title.gameObject().addComponent<Animator>();
        AnimationClip bounce("bounce", 2.0f, true);
        bounce.scale(0, {1, 1}, KeyInterpolation::Smooth).scale(1.0f, {1.04f, 1.04f}, KeyInterpolation::Smooth).scale(2.0f, {1, 1});
        bounce.rotation(0, -1.5f, KeyInterpolation::Smooth).rotation(1.0f, 1.5f, KeyInterpolation::Smooth).rotation(2.0f, -1.5f);
        anim.addState("bounce", bounce);
    }
    label(scene, "Subtitle", "ENGINE DEMO", {0, 2.85f}, 0.42f, Color::rgb(255, 236, 170));
    label(scene, "Blue Tag", "BLUE", {0, 1.9f}, 0.36f, Color::rgb(170, 215, 255), &blue);
    label(scene, "Red Tag", "RED", {0, 1.9f}, 0.36f, Color::rgb(255, 180, 180), &red);
    auto& coins = label(scene, "Coin Count", "x 3", {-5.0f, 0.85f}, 0.4f, kGold, nullptr);
    // Anchored at its left edge, the text starts at x -5 and grows to the right, clear of the
    // coins beside it.
    coins.anchor = engine::TextAnchor::MiddleLeft;
    coins.alignment = engine::TextAlignment::Left;

    buildHud(scene);

    // Created after the animator and the confetti systems, because the references set below need
    // them to exist.
    GameObject& director = scene.createObject("Demo Director");
    auto& d = director.addComponent<DemoDirector>();
    d.redFighter = redAnim;
    d.confetti = confetti;
    d.confettiAlt = confettiAlt;
}

}  // namespace app
