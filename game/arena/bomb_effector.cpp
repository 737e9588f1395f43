/*
 * Switches a linked effect on whenever its own object is enabled, and registers a standalone blast
 * as an arena hazard, with ExplosionBlast reading the settings and building the object.
 */
#include "game/arena/bomb_effector.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/scene.h"
#include "game/arena/arena_builder.h"
#include "game/arena/explosion_blast.h"

namespace game {

void BombEffector::onEnable() {
    if (Effet) Effet->setActive(true);
}

void BombEffector::inspect(engine::Inspector& in) { in.field("Effet", Effet); }

namespace {
ExplosionBlast::Settings readParams(const DataNode& n) { return ExplosionBlast::settings(&n); }
void buildHazard(engine::GameObject& slot, const ExplosionBlast::Settings& s) {
    engine::GameObject& blast = ExplosionBlast::build(slot.scene(), &slot, s);
    // The slot is passed as the blast's parent, so a zero local position puts the blast where the
    // slot stands.
    blast.transform().setLocalPosition({0, 0, 0});
}
}  // namespace

void BombEffector::addToArenas() { ArenaBuilder::registerHazard("BombEffector", &readParams, &buildHazard); }

}  // namespace game
