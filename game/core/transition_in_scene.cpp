/*
 * Fades a sprite in and out by its alpha, with Transition as the direction and OneTime deciding
 * whether it stays.
 */
#include "game/core/transition_in_scene.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/render/sprite_renderer.h"

namespace game {

void transitionInScene::onEnable() { Transition = true; }

// Without OneTime the sprite starts out clearing and waits for a later trigger.
void transitionInScene::start() { Transition = OneTime; }

void transitionInScene::fixedUpdate() {
    if (Transition) {
        float t = Transparent + SpeedTrans;
        if (t >= 1) {
            Transparent = 1;
        } else {
            Transparent = t;
            // Looks one step ahead: at 0.05 the turn comes at an alpha of about 0.85 to 0.9.
            if (t + SpeedTrans > 0.9f && !OneTime) Transition = false;
        }
    } else {
        Transparent = std::max(Transparent - SpeedTrans, 0.0f);
    }
    // Writes alpha alone, so the sprite keeps its own colour.
    if (auto* sprite = getComponent(sprite_)) sprite->color.a = Transparent;
}

void transitionInScene::inspect(engine::Inspector& in) {
    in.field("Transparent", Transparent);
    in.field("SpeedTrans", SpeedTrans);
    in.field("Transition", Transition);
    in.field("OneTime", OneTime);
}

}  // namespace game
