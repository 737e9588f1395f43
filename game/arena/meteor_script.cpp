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
    metes.clear();
    meteNames_.clear();
    HazardKit::fillPool(gameObject(), meteo, number, metes, meteNames_);
}

void MeteorScript::update() {
    if (!playing) return;
    timer += engine::Time::deltaTime();
    if (timer < secondsDrop) return;
    timer = 0;
    drop();
}

void MeteorScript::drop() {
    if (pointSpawn.empty()) return;
    const int index = engine::Random::range(0, static_cast<int>(pointSpawn.size()));
    HazardKit::launch(metes, engine::Vec3{pointSpawn[static_cast<std::size_t>(index)], 0}, 0);
}

void MeteorScript::RemoveMetes() {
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
    int number, lifeSteps;
    float secondsDrop, radius, mass;
};

Params readParams(const DataNode& n) {
    const DataNode t = HazardKit::tuning("MeteorScript");
    Params p{n.points("pointSpawn"),
             n.integer("number", t.integer("number")),
             n.integer("lifeSteps", t.integer("lifeSteps")),
             n.number("secondsDrop", t.number("secondsDrop")),
             n.number("radius", t.number("radius")),
             n.number("mass", t.number("mass"))};
    if (p.points.empty()) n.fail("pointSpawn", "must hold at least one point");
    if (p.number < 0) n.fail("number", "must not be negative");
    if (p.secondsDrop <= 0) n.fail("secondsDrop", "must be positive");
    if (p.radius <= 0) n.fail("radius", "must be positive");
    if (p.lifeSteps < 1) n.fail("lifeSteps", "must be at least 1");
    return p;
}

void buildHazard(engine::GameObject& slot, const Params& p) {
    auto& shower = slot.addComponent<MeteorScript>();
    shower.pointSpawn = p.points;
    shower.number = p.number;
    shower.secondsDrop = p.secondsDrop;
    const float radius = p.radius, mass = p.mass;
    const int life = p.lifeSteps;
    shower.meteo = [radius, mass, life](engine::Scene& s) -> engine::GameObject& {
        return meteore::build(s, nullptr, radius, mass, life);
    };
}

}  // namespace

void MeteorScript::addToArenas() { ArenaBuilder::registerHazard("MeteorScript", &readParams, &buildHazard); }

}  // namespace game
