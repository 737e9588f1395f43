/*
 * Fades a black sprite by moving its alpha one step per physics step towards 1 or 0, as Transition
 * says. Alpha begins at 1, so the scene opens dark.
 */
#include "game/core/transision_scene.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void TransisionScene::onEnable() { Transition = true; }

// The scene opens with the screen clearing; enabling the object later darkens it.
void TransisionScene::start() { Transition = false; }

void TransisionScene::fixedUpdate() {
    // Clamped at both ends; at 0.05 a full fade takes about 20 steps.
    if (Transition) Transparent = std::min(Transparent + SpeedTrans, 1.0f);
    else Transparent = std::max(Transparent - SpeedTrans, 0.0f);
    if (auto* sprite = getComponent(sprite_)) sprite->color = engine::Color{0, 0, 0, Transparent};
}

void TransisionScene::inspect(engine::Inspector& in) {
    in.field("Transparent", Transparent);
    in.field("SpeedTrans", SpeedTrans);
    in.field("Transition", Transition);
}

}  // namespace game
