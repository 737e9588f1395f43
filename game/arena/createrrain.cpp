/*
 * Drops crates at random points on a timer. At start the pool is filled from the bloc template and
 * CreaBlocs is scheduled, which picks a point and has HazardKit::launch bring out a block. The
 * build step must therefore set the template, the ranges and the times before start runs. The
 * blocks come from BlockDes::buildCrate, so they wear down like the arena's own.
 */
#include "game/arena/createrrain.h"

#include "engine/core/random.h"
#include "game/arena/arena_builder.h"
#include "game/arena/block_des.h"
#include "game/arena/hazard_kit.h"

namespace game {

using engine::Vec2;

void Createrrain::start() {
    // The pool is filled before the timer is set, since TimeDepartBloc may be 0 and a drop needs
    // blocks to draw on.
    HazardKit::fillPool(gameObject(), bloc, pooledAmount, blocs, blocNames_);
    invokeRepeating([this] { CreaBlocs(); }, TimeDepartBloc, fireTime);
}

void Createrrain::CreaBlocs() {
    ypos = engine::Random::range(hauteurObjectmin, hauteurObjectmax);
    mirroir = engine::Random::range(0, 2);
    xpos = engine::Random::range(MinPosition, MaxPosition);
    blocPoolPosition = {xpos, ypos};
    // The point passed on isn't offset by the spawner's own position; only the spawner's rotation
    // is handed over.
    HazardKit::launch(blocs, engine::Vec3{xpos, ypos, 0}, transform().rotation());
}

void Createrrain::inspect(engine::Inspector& in) {
    in.field("blocPoolPosition", blocPoolPosition);
    in.field("fireTime", fireTime);
    in.field("MinPosition", MinPosition);
    in.field("MaxPosition", MaxPosition);
    in.field("pooledAmount", pooledAmount);
    in.field("xpos", xpos);
    in.field("ypos", ypos);
    in.field("hauteurObjectmin", hauteurObjectmin);
    in.field("hauteurObjectmax", hauteurObjectmax);
    in.field("TimeDepartBloc", TimeDepartBloc);
    in.field("mirroir", mirroir);
    HazardKit::inspectPool(in, blocs, blocNames_);
}

namespace {

struct Params {
    float minX, maxX, minY, maxY, fireTime, firstDelay, mass;
    int pooled;
    Vec2 size;
};

Params readParams(const DataNode& n) {
    const DataNode t = HazardKit::tuning("Createrrain");
    Params p{n.number("MinPosition"),
             n.number("MaxPosition"),
             n.number("hauteurObjectmin"),
             n.number("hauteurObjectmax"),
             HazardKit::positive(n, "fireTime", t),
             n.number("TimeDepartBloc", t.number("TimeDepartBloc")),
             HazardKit::positive(n, "mass", t),
             n.integer("pooledAmount", t.integer("pooledAmount")),
             HazardKit::positiveSize(n, t)};
    // Equal limits are allowed and fix the coordinate: with both at 3, the blocks drop at x = 3.
    if (p.maxX < p.minX) n.fail("MaxPosition", "must not be below MinPosition");
    if (p.maxY < p.minY) n.fail("hauteurObjectmax", "must not be below hauteurObjectmin");
    if (p.firstDelay < 0) n.fail("TimeDepartBloc", "must not be negative");
    // A pool of 0 is accepted and leaves the spawner with nothing to drop.
    if (p.pooled < 0) n.fail("pooledAmount", "must not be negative");
    return p;
}

void buildHazard(engine::GameObject& slot, const Params& p) {
    auto& spawner = slot.addComponent<Createrrain>();
    spawner.MinPosition = p.minX;
    spawner.MaxPosition = p.maxX;
    spawner.hauteurObjectmin = p.minY;
    spawner.hauteurObjectmax = p.maxY;
    spawner.fireTime = p.fireTime;
    spawner.TimeDepartBloc = p.firstDelay;
    spawner.pooledAmount = p.pooled;
    // The dropped blocks are crates that weapons wear down and break.
    const Vec2 size = p.size;
    const float mass = p.mass;
    // The template is used after this function has returned, so it captures copies of size and
    // mass instead of referring to p, which may be gone by then.
    spawner.bloc = [size, mass](engine::Scene& s) -> engine::GameObject& { return BlockDes::buildCrate(s, nullptr, size, mass); };
}

}  // namespace

void Createrrain::addToArenas() { ArenaBuilder::registerHazard("Createrrain", &readParams, &buildHazard); }

}  // namespace game
