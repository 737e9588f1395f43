/*
 * Makes a block that starts to shrink at its first contact and ends by switching itself off. The
 * field time is both state and size: 0 means untouched, and a positive value is the width that
 * fixedUpdate applies and then lowers. Collider and sprite are built one unit in size, so the
 * transform's scale sets the dimensions of both.
 */
#include "game/arena/chutebloc.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/physics/box_collider2d.h"
#include "game/arena/arena_builder.h"
#include "game/arena/hazard_kit.h"

namespace game {

using engine::Color;
using engine::SpriteShape;

void chutebloc::onCollisionEnter2D(const engine::Collision2D&) {
    // Later contacts find time above 0 and so can't set the block back to full size.
    if (time == 0) time = kStartSize;
}

void chutebloc::fixedUpdate() {
    if (time <= 0) return;
    transform().setLocalScale({time, time / kHeightRatio, time});
    time -= 0.02f;
    // Steps of 0.02 bring 7.0592 to 0.0592 after 350 steps and below 0.05 on the 351st, so the
    // block is switched off before its scale reaches 0.
    if (time < 0.05f) gameObject().setActive(false);
}

void chutebloc::inspect(engine::Inspector& in) { in.field("time", time); }

namespace {

struct Params {};

Params readParams(const DataNode&) { return {}; }

// Drawn at unit size: the block's scale is its size, from 7.06 × 2.39 down to nothing.
engine::Sprite blockLook() {
    engine::Sprite s;
    engine::SpritePart body = HazardKit::part(SpriteShape::RoundedBox, {1, 1}, {}, Color::rgb(214, 170, 108));
    body.cornerRadius = 0.04f;
    body.outlineWidth = 0.012f;
    s.add(body);
    s.add(HazardKit::detail(SpriteShape::Rectangle, {1, 0.16f}, {0, 0.42f}, Color::rgb(150, 200, 90)));
    // Cracks: the block is meant to give way.
    s.add(HazardKit::detail(SpriteShape::Rectangle, {0.012f, 0.5f}, {-0.22f, -0.05f}, Color::rgb(120, 86, 50), false, 18));
    s.add(HazardKit::detail(SpriteShape::Rectangle, {0.012f, 0.4f}, {0.18f, 0.0f}, Color::rgb(120, 86, 50), false, -24));
    s.add(HazardKit::detail(SpriteShape::Rectangle, {0.01f, 0.3f}, {0.32f, -0.2f}, Color::rgb(120, 86, 50), false, 30));
    return s;
}

void buildHazard(engine::GameObject& slot, const Params&) {
    slot.setLayer(ArenaBuilder::kSceneryLayer);
    slot.setTag("sol");
    // Must match the scale of the first shrinking step, or the block would jump in size when
    // touched.
    slot.transform().setLocalScale({chutebloc::kStartSize, chutebloc::kStartSize / chutebloc::kHeightRatio, 1});
    slot.addComponent<engine::BoxCollider2D>().setSize({1, 1});
    HazardKit::addSprite(slot, blockLook(), -9);
    slot.addComponent<chutebloc>();
}

}  // namespace

void chutebloc::addToArenas() { ArenaBuilder::registerHazard("chutebloc", &readParams, &buildHazard); }

}  // namespace game
