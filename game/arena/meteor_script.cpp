/*
 * Drops pooled meteors at a steady interval while a stunt run is on. The slot's data supplies
 * spawn points, pool size, interval and a meteor prefab; start() fills the pool from that prefab,
 * and update() runs the timer that calls drop(). Meteors are reused rather than created for each
 * drop.
 */
#include "game/arena/meteor_script.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/arena/arena_builder.h"
#include "game/arena/hazard_kit.h"
#include "game/arena/meteore.h"

namespace game {

engine::Ref<MeteorScript> MeteorScript::Instance;

void MeteorScript::start() {
    Instance = this;
    target = scene().find("Main Camera");
    // fillPool() appends, so references from an earlier start must go first.
    metes.clear();
    meteNames_.clear();
    HazardKit::fillPool(gameObject(), meteo, number, metes, meteNames_);
}

void MeteorScript::update() {
    if (!playing) return;
    timer += engine::Time::deltaTime();
    if (timer < secondsDrop) return;
    // Time beyond the interval is discarded, and one update drops at most one meteor. Between runs
    // the timer keeps its value.
    timer = 0;
    drop();
}

void MeteorScript::drop() {
    if (pointSpawn.empty()) return;
    // The index must stay below the size, so this relies on the upper bound being left out: three
    // points give 0 to 2.
    const int index = engine::Random::range(0, static_cast<int>(pointSpawn.size()));
    HazardKit::launch(metes, engine::Vec3{pointSpawn[static_cast<std::size_t>(index)], 0}, 0);
}

void MeteorScript::RemoveMetes() {
    // The list keeps its entries, now pointing at destroyed objects, until start() clears it.
    for (auto& ref : metes)
        if (engine::GameObject* m = ref.get()) scene().destroy(*m);
}

void MeteorScript::inspect(engine::Inspector& in) {
    in.field("number", number);
    for (std::size_t i = 0; i < metes.size() && i < meteNames_.size(); ++i) in.field(meteNames_[i].c_str(), metes[i]);
    in.field("timer", timer);
    in.field("secondsDrop", secondsDrop);
    in.field("target", target);
}

namespace {

struct Params {
    std::vector<engine::Vec2> points;
    int number;
    float secondsDrop;
    engine::Prefab meteor;
};

Params readParams(const DataNode& n) {
    const DataNode t = HazardKit::tuning("MeteorScript");
    Params p{n.points("pointSpawn"), n.integer("number", t.integer("number")), HazardKit::positive(n, "secondsDrop", t),
             meteore::templateOf(n, t)};
    if (p.points.empty()) n.fail("pointSpawn", "must hold at least one point");
    // Zero is allowed and gives an empty pool, so nothing falls.
    if (p.number < 0) n.fail("number", "must not be negative");
    return p;
}

void buildHazard(engine::GameObject& slot, const Params& p) {
    auto& shower = slot.addComponent<MeteorScript>();
    shower.pointSpawn = p.points;
    shower.number = p.number;
    shower.secondsDrop = p.secondsDrop;
    shower.meteo = p.meteor;
}

}  // namespace

void MeteorScript::addToArenas() { ArenaBuilder::registerHazard("MeteorScript", &readParams, &buildHazard); }

}  // namespace game
