/*
 * Pays for a coin as soon as the rider touches it, then plays the sound and the flight to the
 * counter as decoration. The balance is therefore already saved when the coin starts to move.
 */
#include "game/economy/coin_anim.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tween.h"
#include "game/economy/coin_label.h"
#include "game/economy/coin_manager.h"

namespace game {

void CoinAnim::awake() {
    if (!rigid2D)
        if (auto* rb = getComponent<engine::Rigidbody2D>()) rigid2D = *rb;
    if (!audioSource)
        if (auto* source = getComponent<engine::AudioSource>()) audioSource = *source;
}

void CoinAnim::onTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().layer() != kRiderLayer) return;
    // A kinematic body ignores gravity and forces, which would otherwise pull the coin off the
    // tween's path.
    if (auto* rb = rigid2D.get()) rb->setBodyType(engine::RigidbodyType2D::Kinematic);
    CoinManager::pay(NumberCoinGet);
    const CoinLabel* counter = CoinLabel::first();
    // With no enabled counter the target is the coin's own x and y, so it stays in place until
    // hidden.
    end = counter ? counter->worldPosition() : engine::Vec3{transform().position().x, transform().position().y, 0};
    if (auto* source = audioSource.get(); source && coin) source->playOneShot(coin);
    engine::Tween::move(gameObject(), end, time).setEase(ease);
    startCoroutine(hideAfterFlight());
}

engine::Coroutine CoinAnim::hideAfterFlight() {
    co_await engine::WaitForSeconds{time};
    gameObject().setActive(false);
}

void CoinAnim::inspect(engine::Inspector& in) {
    in.field("NumberCoinGet", NumberCoinGet);
    in.field("time", time);
    in.field("ease", ease);
    in.field("end", end);
}

}  // namespace game
