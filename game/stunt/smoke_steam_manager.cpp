/*
 * Starts wheel smoke while a short downward ray finds ground and the wheel turns fast enough. The
 * first time the ray misses, the particle object is detached from its parent and a timer is set to
 * hide it one real second later. enablePars stays set from then on, so the detaching happens once.
 */
#include "game/stunt/smoke_steam_manager.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/render/particle_system.h"

namespace game {

namespace {
constexpr float kProbe = 0.25f;
constexpr float kSmokeSpeed = 10;  // degrees per second of the wheel
}  // namespace

void SmokeSteamManager::awake() {
    maskGround = engine::Physics2D::NameToLayer("GROUND");
    if (parS) parS->stop();
}

void SmokeSteamManager::update() {
    // Handled before the early returns, so the puff is still hidden while the wheel is in the air.
    if (hideAt_ >= 0 && engine::Time::realtimeSinceStartup() >= hideAt_) {
        hideAt_ = -1;
        if (parS) parS->gameObject().setActive(false);
    }
    // Shifting by a negative layer number would be undefined, so no ray is cast without a ground
    // layer.
    if (!parS || !transCheck || maskGround < 0) return;
    const engine::Vec2 from = transCheck->transform().position().xy();
    const auto hit = engine::Physics2D::Raycast(from, {0, -1}, kProbe, 1u << maskGround);
    if (!hit) {
        if (!enablePars) {
            enablePars = true;
            parS->gameObject().setParent(nullptr, true);
            hideAt_ = engine::Time::realtimeSinceStartup() + 1.0;
        }
        return;
    }
    if (wheel2D) {
        // Testing isPlaying() keeps a running puff from being cleared and restarted every frame.
        if (std::abs(wheel2D->jointSpeed()) > kSmokeSpeed && !parS->isPlaying()) {
            parS->clear();
            parS->play();
        }
    } else if (parS->isPlaying()) {
        parS->stop();
    }
}

void SmokeSteamManager::inspect(engine::Inspector& in) {
    in.field("maskGround", maskGround);
    in.field("enablePars", enablePars);
}

}  // namespace game
