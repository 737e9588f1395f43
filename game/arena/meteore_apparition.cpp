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
    if (!Enable) return;
    xpos = engine::Random::range(MinPosition, MaxPosition);
    HazardKit::launch(blocs, engine::Vec3{transform().position().x + xpos, kDropHeight, 0}, transform().rotation());
}

void MeteoreApparition::inspect(engine::Inspector& in) {
    in.field("blocPoolPosition", blocPoolPosition);
    in.field("fireTime", fireTime);
    in.field("MinPosition", MinPosition);
    in.field("MaxPosition", MaxPosition);
    in.field("pooledAmount", pooledAmount);
    in.field("xpos", xpos);
    for (std::size_t i = 0; i < blocs.size() && i < blocNames_.size(); ++i) in.field(blocNames_[i].c_str(), blocs[i]);
    in.field("Enable", Enable);
}

namespace {

struct Params {
    float minX, maxX, fireTime, radius, mass;
    int pooled, lifeSteps;
    bool enable;
};

Params readParams(const DataNode& n) {
    const DataNode t = HazardKit::tuning("MeteoreApparition");
    Params p{n.number("MinPosition"),
             n.number("MaxPosition"),
             n.number("fireTime", t.number("fireTime")),
             n.number("radius", t.number("radius")),
             n.number("mass", t.number("mass")),
             n.integer("pooledAmount", t.integer("pooledAmount")),
             n.integer("lifeSteps", t.integer("lifeSteps")),
             n.boolean("Enable", true)};
    if (p.maxX < p.minX) n.fail("MaxPosition", "must not be below MinPosition");
    if (p.fireTime <= 0) n.fail("fireTime", "must be positive");
    if (p.radius <= 0) n.fail("radius", "must be positive");
    if (p.mass <= 0) n.fail("mass", "must be positive");
    if (p.pooled < 0) n.fail("pooledAmount", "must not be negative");
    if (p.lifeSteps < 1) n.fail("lifeSteps", "must be at least 1");
    return p;
}

void buildHazard(engine::GameObject& slot, const Params& p) {
    auto& spawner = slot.addComponent<MeteoreApparition>();
    spawner.MinPosition = p.minX;
    spawner.MaxPosition = p.maxX;
    spawner.fireTime = p.fireTime;
    spawner.pooledAmount = p.pooled;
    spawner.Enable = p.enable;
    const float radius = p.radius, mass = p.mass;
    const int life = p.lifeSteps;
    spawner.bloc = [radius, mass, life](engine::Scene& s) -> engine::GameObject& {
        return meteore::build(s, nullptr, radius, mass, life);
    };
}

}  // namespace

void MeteoreApparition::addToArenas() { ArenaBuilder::registerHazard("MeteoreApparition", &readParams, &buildHazard); }

}  // namespace game
