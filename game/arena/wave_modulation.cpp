/*
 * Random-walks an object's horizontal scale between two turning points and builds the arena hazard
 * that uses it. The builder and the component meet only through the transform: the scale set on
 * the slot becomes the walk's first value when start() reads it.
 */
#include "game/arena/wave_modulation.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "game/arena/arena_builder.h"
#include "game/arena/hazard_kit.h"

namespace game {

void waveModulation::start() { Mod = transform().localScale().x; }

void waveModulation::fixedUpdate() {
    if (Mod > kHigh) Grow = false;
    // Below the low mark the step goes up at once. Above the high mark only the direction flips,
    // and the same call then already steps down.
    if (Mod < kLow) {
        Grow = true;
        Mod += engine::Random::range(0.0f, kStep);
    } else {
        Mod += Grow ? engine::Random::range(0.0f, kStep) : engine::Random::range(-kStep, 0.0f);
    }
    transform().setLocalScale({Mod, transform().localScale().y, 0});
}

void waveModulation::inspect(engine::Inspector& in) {
    in.field("Mod", Mod);
    in.field("Grow", Grow);
}

namespace {

struct Params {
    float scale;
};

Params readParams(const DataNode& n) {
    HazardKit::needsLook(n);
    Params p{n.number("scale", 0.04f)};
    // buildHazard() divides by this value, so zero has no usable result and a negative scale would
    // mirror the look.
    if (p.scale <= 0) n.fail("scale", "must be positive");
    return p;
}

// The look is drawn at the size it shows at the starting scale: its widths are spread out here so
// that the small horizontal scale brings them back.
void buildHazard(engine::GameObject& slot, const Params& p) {
    if (auto* sprite = slot.getComponent<engine::SpriteRenderer>()) {
        for (std::size_t i = 0; i < sprite->sprite.partCount(); ++i) {
            engine::SpritePart& part = sprite->sprite.part(i);
            // With a scale of 0.04 a part 2 wide becomes 50 wide, and 50 * 0.04 shows as 2 again.
            part.size.x /= p.scale;
            part.offset.x /= p.scale;
            for (engine::Vec2& v : part.points) v.x /= p.scale;
        }
    }
    slot.transform().setLocalScale({p.scale, 1, 1});
    slot.addComponent<waveModulation>();
}

}  // namespace

void waveModulation::addToArenas() { ArenaBuilder::registerHazard("waveModulation", &readParams, &buildHazard); }

}  // namespace game
