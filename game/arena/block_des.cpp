/*
 * Lets weapon contacts wear a block down until it switches itself off, and builds such blocks in
 * two ways. Hp links the parts: the collision handler lowers it, uses it as the sprite's grey
 * level and passes it to the hit sound, and onDisable sets it back. Both the arena hazard and
 * buildCrate go through dress, so they share the same tag, collider, look and wear.
 */
#include "game/arena/block_des.h"

#include "game/fighter/hit_sounds.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/arena/arena_builder.h"
#include "game/arena/hazard_kit.h"
#include "game/core/game_manager.h"

namespace game {

using engine::Color;
using engine::SpriteShape;
using engine::Vec2;

void BlockDes::start() {
    Hp = 1;
    HazardKit::managers(scene(), gManag, Manager, nullptr);
    // With Block off no hit sound is played, so no audio source is needed; one already assigned is
    // kept.
    if (Block && !source) source = HazardKit::soundEffect(scene());
}

void BlockDes::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->compareTag("arme")) return;
    Hp -= kWearPerHit;
    // Sixteen hits leave 1 - 16 × 0.06 = 0.04, and the next one goes below 0.
    if (Hp <= 0) {
        gameObject().setActive(false);
        return;
    }
    if (AppBlock) AppBlock->color = Color{Hp, Hp, Hp, 1};
    if (Block) {
        const int pick = engine::Random::range(0, 3);
        playClip(source.get(), pick == 0 ? CoupArme1 : pick == 1 ? CoupArme2 : CoupArme3, Hp);
    }
}

void BlockDes::onDisable() {
    // Reset on the way out, so that a crate reused from a pool comes back at full health and
    // untinted.
    Hp = 1;
    if (AppBlock) AppBlock->color = Color::white();
}

void BlockDes::inspect(engine::Inspector& in) {
    in.field("Hp", Hp);
    in.field("AppBlock", AppBlock);
    in.field("source", source);
    in.field("CoupArme1", CoupArme1);
    in.field("CoupArme2", CoupArme2);
    in.field("CoupArme3", CoupArme3);
    in.field("gManag", gManag);
    in.field("Manager", Manager);
    in.field("Block", Block);
}

namespace {

// A wooden crate with a cross brace; darkening tints the whole crate.
engine::Sprite crateLook(Vec2 size) {
    engine::Sprite s;
    const float w = size.x, h = size.y, rim = std::min(w, h) * 0.14f;
    engine::SpritePart body = HazardKit::part(SpriteShape::RoundedBox, size, {}, Color::rgb(206, 146, 82), true);
    body.cornerRadius = rim * 0.4f;
    s.add(body);
    const Color plank = Color::rgb(150, 96, 50);
    // Each border plank is set in by half its thickness, so its outer edge lies flush with the
    // crate's.
    s.add(HazardKit::detail(SpriteShape::Rectangle, {w, rim}, {0, h / 2 - rim / 2}, plank, true));
    s.add(HazardKit::detail(SpriteShape::Rectangle, {w, rim}, {0, -h / 2 + rim / 2}, plank, true));
    s.add(HazardKit::detail(SpriteShape::Rectangle, {rim, h}, {-w / 2 + rim / 2, 0}, plank, true));
    s.add(HazardKit::detail(SpriteShape::Rectangle, {rim, h}, {w / 2 - rim / 2, 0}, plank, true));
    // The brace is shortened by one rim at each end so that it stops short of the corners. For a 1
    // by 1 crate the rim is 0.14, the length 1.41 - 0.28 = 1.13 and the angle 45 degrees.
    const float diag = std::sqrt(w * w + h * h) - rim * 2;
    const float angle = std::atan2(h, w) * 57.29578f;
    s.add(HazardKit::detail(SpriteShape::Rectangle, {diag, rim * 0.9f}, {}, plank, true, angle));
    return s;
}

struct Params {
    Vec2 size;
    bool sounds;
    bool loose;
    float mass;
};

Params readParams(const DataNode& n) {
    const DataNode t = HazardKit::tuning("BlockDes");
    Params p{HazardKit::positiveSize(n, t), n.boolean("Block", true), n.boolean("loose", false), HazardKit::positive(n, "mass", t)};
    return p;
}

void dress(engine::GameObject& o, Vec2 size, bool sounds) {
    o.setLayer(ArenaBuilder::kSceneryLayer);
    o.setTag("sol");
    auto& box = o.addComponent<engine::BoxCollider2D>();
    box.setSize(size);
    box.setFriction(0.6f);
    auto& sprite = HazardKit::addSprite(o, crateLook(size), -6);
    auto& block = o.addComponent<BlockDes>();
    // The sprite has to be linked here, because start doesn't look it up; without it the block
    // would wear down but not darken.
    block.AppBlock = &sprite;
    block.Block = sounds;
}

void buildHazard(engine::GameObject& slot, const Params& p) {
    // Without loose the block gets no rigid body here, and the mass from the data has no effect.
    if (p.loose) slot.addComponent<engine::Rigidbody2D>().setMass(p.mass);
    dress(slot, p.size, p.sounds);
}

}  // namespace

engine::GameObject& BlockDes::buildCrate(engine::Scene& scene, engine::GameObject* parent, Vec2 size, float mass) {
    engine::Scene::BuildScope scope(scene);
    engine::GameObject& o = scene.createObject("Caisse", parent);
    o.addComponent<engine::Rigidbody2D>().setMass(mass);
    dress(o, size, true);
    return o;
}

void BlockDes::addToArenas() { ArenaBuilder::registerHazard("BlockDes", &readParams, &buildHazard); }

}  // namespace game
