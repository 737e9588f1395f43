/*
 * Builds the stunt courses' props from level data. Each kind pairs a reader, which turns a
 * DataNode into a plain struct using defaults and ranges, with a builder, which adds physics parts
 * and a sprite. registerCourseProps hands the pairs to StuntProps by name, so it must run before
 * those names are looked up. Builders use the values as they come and leave all range limits to
 * the readers. Coins become children of the slot object, while the other kinds turn the slot
 * itself into the prop.
 */
#include "game/stunt/course_props.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/arena/arena_builder.h"
#include "game/arena/hazard_kit.h"
#include "game/economy/coin_anim.h"
#include "game/stunt/stunt_mover.h"
#include "game/stunt/stunt_props.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteShape;
using engine::Vec2;

// Sizes stay above zero because colliders, corner radii and drawn parts are all derived from them.
// Travel may be negative, since it is a direction as well as a distance.
constexpr DataRange kSize{0.05, 100};
constexpr DataRange kTravel{-200, 200};

// Course parts the rider lands on count as ground ("PLATFORM") for its air time.
void asGround(GameObject& o) {
    o.setTag("PLATFORM");
    const int ground = engine::Physics2D::NameToLayer("GROUND");
    // A negative number means the layer does not exist. The object then keeps its layer, and the
    // tag alone marks it as ground.
    if (ground >= 0) o.setLayer(ground);
}

// ------------------------------------------------------------------ Coins

struct CoinsParams {
    int count, value;
    Vec2 step;
};

CoinsParams readCoins(const DataNode& n) {
    return {n.integer("count", 1, {1, 64}), n.integer("value", 1, {1, 1000}), n.vec2("step", {1.2f, 0}, kTravel)};
}

engine::Sprite coinLook() {
    engine::Sprite s;
    s.add(HazardKit::part(SpriteShape::Circle, {0.7f, 0.7f}, {}, Color::rgb(255, 200, 40)));
    s.add(HazardKit::detail(SpriteShape::Circle, {0.46f, 0.46f}, {}, Color::rgb(255, 226, 110)));
    s.add(HazardKit::detail(SpriteShape::Rectangle, {0.1f, 0.3f}, {}, Color::rgb(214, 150, 20)));
    return s;
}

void buildCoins(GameObject& slot, const CoinsParams& p) {
    engine::Scene& scene = slot.scene();
    // The look and the clip are fetched once and shared by the whole row, which can hold up to 64
    // coins.
    const engine::Sprite look = coinLook();
    const engine::AudioClip* ring = engine::Audio::find("coin");
    for (int i = 0; i < p.count; ++i) {
        GameObject& coin = scene.createObject("Coin " + std::to_string(i), &slot);
        // Coins are spaced from the slot's origin in its local space, so they turn with it. With
        // the default step, a count of 4 puts them at x 0, 1.2, 2.4 and 3.6.
        coin.transform().setLocalPosition(engine::Vec3{p.step * static_cast<float>(i), 0});
        // Floating and loose, so the magnet's field can pull it in.
        auto& body = coin.addComponent<engine::Rigidbody2D>();
        body.setGravityScale(0);
        body.setDrag(2);
        auto& col = coin.addComponent<engine::CircleCollider2D>();
        // Matches the drawn disc, which is 0.7 across.
        col.setRadius(0.35f);
        // As a trigger the coin notices the rider without getting in the way.
        col.setIsTrigger(true);
        HazardKit::addSprite(coin, look, 5);
        auto& source = coin.addComponent<engine::AudioSource>();
        auto& anim = coin.addComponent<CoinAnim>();
        // The animation works through references to the parts added above, so they have to exist
        // first.
        anim.NumberCoinGet = p.value;
        anim.coin = ring;
        anim.audioSource = source;
        anim.rigid2D = body;
    }
}

// ------------------------------------------------------------------ Trampoline

struct TrampolineParams {
    Vec2 size;
    float bounciness;
};

TrampolineParams readTrampoline(const DataNode& n) {
    // Bounciness may go past 1, where a bounce adds speed instead of losing it; 0 gives a dead
    // surface.
    return {n.vec2("size", {3, 0.5f}, kSize), n.number("bounciness", 1.15f, {0, 3})};
}

void buildTrampoline(GameObject& slot, const TrampolineParams& p) {
    asGround(slot);
    auto& col = slot.addComponent<engine::BoxCollider2D>();
    col.setSize(p.size);
    col.setBounciness(p.bounciness);
    col.setFriction(0.4f);
    engine::Sprite s;
    // The legs are only drawn, as the collider covers just the pad. At the default size of 3 by
    // 0.5 they stand at x -1.2 and 1.2, are 0.8 tall and reach 0.65 below the centre.
    for (float x : {-0.4f, 0.4f})
        s.add(HazardKit::part(SpriteShape::Rectangle, {0.14f, p.size.y * 1.6f}, {x * p.size.x, -p.size.y * 0.5f}, Color::rgb(70, 74, 90)));
    s.add(HazardKit::part(SpriteShape::Capsule, p.size, {}, Color::rgb(60, 200, 120)));
    s.add(HazardKit::detail(SpriteShape::Rectangle, {p.size.x * 0.8f, p.size.y * 0.18f}, {0, p.size.y * 0.12f}, Color::rgb(200, 255, 220)));
    HazardKit::addSprite(slot, s, 2);
}

// ------------------------------------------------------------------ Spinner

struct SpinnerParams {
    Vec2 size;
    float speed;
};

SpinnerParams readSpinner(const DataNode& n) {
    return {n.vec2("size", {6, 0.5f}, kSize), n.number("speed", 90, {-720, 720})};
}

void buildSpinner(GameObject& slot, const SpinnerParams& p) {
    asGround(slot);
    auto& body = slot.addComponent<engine::Rigidbody2D>();
    // A kinematic body keeps its spin whatever lands on it, so one angular velocity set here is
    // enough and no update is needed. A negative speed turns the bar the other way.
    body.setBodyType(engine::RigidbodyType2D::Kinematic);
    body.setAngularVelocity(p.speed);
    slot.addComponent<engine::BoxCollider2D>().setSize(p.size);
    engine::Sprite s;
    engine::SpritePart bar = HazardKit::part(SpriteShape::RoundedBox, p.size, {}, Color::rgb(240, 130, 40));
    // Based on the shorter side, so the radius stays under half of it: a bar of 6 by 0.5 gets 0.2.
    bar.cornerRadius = std::min(p.size.x, p.size.y) * 0.4f;
    s.add(bar);
    s.add(HazardKit::detail(SpriteShape::Circle, {p.size.y * 0.9f, p.size.y * 0.9f}, {}, Color::rgb(60, 60, 72)));
    HazardKit::addSprite(slot, s, 2);
}

// ------------------------------------------------------------------ Pendulum

struct PendulumParams {
    float length, mass;
    Vec2 head;
};

PendulumParams readPendulum(const DataNode& n) {
    return {n.number("length", 5, {0.5, 50}), n.number("mass", 20, {0.1, 1000}), n.vec2("head", {1.6f, 1.6f}, kSize)};
}

void buildPendulum(GameObject& slot, const PendulumParams& p) {
    // The slot is the pivot; its rotation is the swing's starting angle.
    slot.setLayer(ArenaBuilder::kMovingSceneryLayer);
    auto& body = slot.addComponent<engine::Rigidbody2D>();
    body.setMass(p.mass);
    // With no angular drag, the swing is not damped by the body itself.
    body.setAngularDrag(0);
    auto& head = slot.addComponent<engine::BoxCollider2D>();
    head.setSize(p.head);
    // The collider hangs at the end of the rod, so only the head hits the rider; the rod and the
    // pivot disc are just drawn.
    head.setOffset({0, -p.length});
    // Added after the body it acts on. No connected body is set, so the joint pins the slot's
    // origin to the world and gravity does the swinging.
    auto& hinge = slot.addComponent<engine::HingeJoint2D>();
    hinge.setAnchor({0, 0});
    engine::Sprite s;
    s.add(HazardKit::part(SpriteShape::Rectangle, {0.14f, p.length}, {0, -p.length * 0.5f}, Color::rgb(90, 90, 100)));
    engine::SpritePart weight = HazardKit::part(SpriteShape::RoundedBox, p.head, {0, -p.length}, Color::rgb(120, 124, 140));
    weight.cornerRadius = 0.2f;
    s.add(weight);
    s.add(HazardKit::detail(SpriteShape::Rectangle, {p.head.x, p.head.y * 0.2f}, {0, -p.length}, Color::rgb(250, 210, 60)));
    s.add(HazardKit::part(SpriteShape::Circle, {0.4f, 0.4f}, {}, Color::rgb(60, 60, 72)));
    HazardKit::addSprite(slot, s, 3);
}

// ------------------------------------------------------------------ Slider

struct SliderParams {
    Vec2 size, travel;
    float period, phase;
};

SliderParams readSlider(const DataNode& n) {
    SliderParams p{n.vec2("size", {4, 0.6f}, kSize), n.vec2("travel", {0, 3}, kTravel), n.number("period", 3, {0.2, 60}),
                   n.number("phase", 0, {0, 1})};
    return p;
}

void buildSlider(GameObject& slot, const SliderParams& p) {
    asGround(slot);
    auto& body = slot.addComponent<engine::Rigidbody2D>();
    // Kinematic, so the rider's weight cannot push the plate off the path that StuntMover gives
    // it.
    body.setBodyType(engine::RigidbodyType2D::Kinematic);
    slot.addComponent<engine::BoxCollider2D>().setSize(p.size);
    auto& mover = slot.addComponent<StuntMover>();
    mover.travel = p.travel;
    mover.period = p.period;
    mover.phase = p.phase;
    engine::Sprite s;
    engine::SpritePart plate = HazardKit::part(SpriteShape::RoundedBox, p.size, {}, Color::rgb(90, 150, 230));
    plate.cornerRadius = std::min(p.size.x, p.size.y) * 0.3f;
    s.add(plate);
    // Two marks at 35 percent of the width on either side of the centre: x -1.4 and 1.4 on the
    // default plate of 4.
    for (float x : {-0.35f, 0.35f})
        s.add(HazardKit::detail(SpriteShape::Circle, {p.size.y * 0.4f, p.size.y * 0.4f}, {x * p.size.x, 0}, Color::rgb(220, 235, 255)));
    HazardKit::addSprite(slot, s, 2);
}

}  // namespace

// The reader and builder in a pair must share one parameter struct. A new kind needs that struct,
// both functions and a line here.
void registerCourseProps() {
    StuntProps::registerProp("Coins", &readCoins, &buildCoins);
    StuntProps::registerProp("Trampoline", &readTrampoline, &buildTrampoline);
    StuntProps::registerProp("Spinner", &readSpinner, &buildSpinner);
    StuntProps::registerProp("Pendulum", &readPendulum, &buildPendulum);
    StuntProps::registerProp("Slider", &readSlider, &buildSlider);
}

}  // namespace game
