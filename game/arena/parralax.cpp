/*
 * Shifts a layer against the camera by comparing its position in successive physics steps. start()
 * looks up the camera and, unless one is already set, the backdrop line; the colour is copied
 * once, shortly afterwards.
 */
#include "game/arena/parralax.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/arena/arena_builder.h"
#include "game/arena/hazard_kit.h"
#include "game/core/game_begin.h"

namespace game {

void Parralax::start() {
    // The delay lets the lookups below finish first, since Colorisation needs Background.
    invoke([this] { Colorisation(); }, 0.04f);
    Camera = scene().find("Main Camera");
    // The backdrop gradient is the match set-up's.
    if (!Background)
        if (auto* setUp = scene().findObjectOfType<GameBegin>(true)) Background = setUp->SwordCharge;
}

void Parralax::fixedUpdate() {
    PastCamPos = ActualCamPos;
    if (Camera) ActualCamPos = Camera->transform().position().xy();
    // Past minus actual gives the opposite direction: with Speed 10 and a 0.02 s step, a camera
    // that moved 0.5 right shifts the layer 0.1 left. Without a camera both positions stay equal
    // and the layer stands still.
    transform().translate(engine::Vec3{(PastCamPos - ActualCamPos) * Speed * engine::Time::fixedDeltaTime(), 0});
}

void Parralax::Colorisation() {
    if (!AdaptColor || !Background) return;
    // A single copy: a later change of the gradient does not reach the layer.
    if (auto* own = getComponent<engine::SpriteRenderer>()) own->color = Background->startColor;
}

void Parralax::inspect(engine::Inspector& in) {
    in.field("Camera", Camera);
    in.field("Background", Background);
    in.field("ActualCamPos", ActualCamPos);
    in.field("PastCamPos", PastCamPos);
    in.field("Speed", Speed);
    in.field("AdaptColor", AdaptColor);
}

namespace {

struct Params {
    float speed;
    bool adapt;
};

Params readParams(const DataNode& n) {
    HazardKit::needsLook(n);
    return {n.number("Speed"), n.boolean("AdaptColor", false)};
}

void buildHazard(engine::GameObject& slot, const Params& p) {
    auto& layer = slot.addComponent<Parralax>();
    layer.Speed = p.speed;
    layer.AdaptColor = p.adapt;
}

}  // namespace

void Parralax::addToArenas() { ArenaBuilder::registerHazard("Parralax", &readParams, &buildHazard); }

}  // namespace game
