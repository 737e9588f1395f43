/*
 * Drops pooled meteors on a repeating timer. The data node is read into checked parameters, which
 * are copied onto a spawner component. At start the spawner fills its pool from the template, and
 * each tick then launches from that pool at a freshly drawn x.
 */
#include "game/arena/meteore_apparition.h"

#include "engine/core/random.h"
#include "game/arena/arena_builder.h"
#include "game/arena/hazard_kit.h"
#include "game/arena/meteore.h"

namespace game {

void MeteoreApparition::start() {
    HazardKit::fillPool(gameObject(), bloc, pooledAmount, blocs, blocNames_);
    invokeRepeating([this] { CreaBlocs(); }, fireTime, fireTime);
}

void MeteoreApparition::CreaBlocs() {
    // Tested on each tick rather than when the timer is set up, so switching Enable on later takes
    // effect at the next tick with nothing to restart.
    if (!Enable) return;
    xpos = engine::Random::range(MinPosition, MaxPosition);
    // The offset is relative to the spawner but the height is absolute: a spawner at x 5 that
    // draws -3 launches at x 2, y 40, whatever its own y.
    HazardKit::launch(blocs, engine::Vec3{transform().position().x + xpos, kDropHeight, 0}, transform().rotation());
}

void MeteoreApparition::inspect(engine::Inspector& in) {
    in.field("blocPoolPosition", blocPoolPosition);
    in.field("fireTime", fireTime);
    in.field("MinPosition", MinPosition);
    in.field("MaxPosition", MaxPosition);
    in.field("pooledAmount", pooledAmount);
    in.field("xpos", xpos);
    HazardKit::inspectPool(in, blocs, blocNames_);
    in.field("Enable", Enable);
}

namespace {

struct Params {
    float minX, maxX, fireTime;
    int pooled;
    bool enable;
    engine::Prefab meteor;
};

Params readParams(const DataNode& n) {
    const DataNode t = HazardKit::tuning("MeteoreApparition");
    Params p{n.number("MinPosition"),
             n.number("MaxPosition"),
             HazardKit::positive(n, "fireTime", t),
             n.integer("pooledAmount", t.integer("pooledAmount")),
             n.boolean("Enable", true),
             meteore::templateOf(n, t)};
    // Equal bounds pass and give a fixed drop column.
    if (p.maxX < p.minX) n.fail("MaxPosition", "must not be below MinPosition");
    if (p.pooled < 0) n.fail("pooledAmount", "must not be negative");
    return p;
}

void buildHazard(engine::GameObject& slot, const Params& p) {
    auto& spawner = slot.addComponent<MeteoreApparition>();
    spawner.MinPosition = p.minX;
    spawner.MaxPosition = p.maxX;
    spawner.fireTime = p.fireTime;
    spawner.pooledAmount = p.pooled;
    spawner.Enable = p.enable;
    spawner.bloc = p.meteor;
}

}  // namespace

void MeteoreApparition::addToArenas() { ArenaBuilder::registerHazard("MeteoreApparition", &readParams, &buildHazard); }

}  // namespace game
