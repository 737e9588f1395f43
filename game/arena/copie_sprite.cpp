/*
 * Mirrors another sprite's enabled flag onto this object's sprite on every update. The copied
 * sprite is looked up by name once, at build time, among the children of the slot's parent.
 */
#include "game/arena/copie_sprite.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/render/sprite_renderer.h"
#include "game/arena/arena_builder.h"
#include "game/arena/hazard_kit.h"

namespace game {

void CopieSprite::update() {
    auto* own = getComponent(own_);
    engine::SpriteRenderer* copied = SpriteCopie.get();
    // If either sprite is missing, the object's own sprite is left in its last state.
    if (own && copied) own->setEnabled(copied->enabled());
}

void CopieSprite::inspect(engine::Inspector& in) { in.field("SpriteCopie", SpriteCopie); }

namespace {

struct Params {
    std::string copy;
    DataNode node;
};

Params readParams(const DataNode& n) {
    // The node is kept so that buildHazard, where the name is resolved, can still report a bad one
    // against the data.
    Params p{n.text("copy"), n};
    HazardKit::needsLook(n);
    return p;
}

// The copied sprite belongs to an element built before this one in the same arena.
void buildHazard(engine::GameObject& slot, const Params& p) {
    engine::GameObject* source = slot.parent() ? slot.parent()->findChild(p.copy) : nullptr;
    auto* sprite = source ? source->getComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
    if (!sprite) p.node.fail("copy", "names \"" + p.copy + "\", which no earlier element with a sprite is called");
    slot.addComponent<CopieSprite>().SpriteCopie = sprite;
}

}  // namespace

void CopieSprite::addToArenas() { ArenaBuilder::registerHazard("CopieSprite", &readParams, &buildHazard); }

}  // namespace game
