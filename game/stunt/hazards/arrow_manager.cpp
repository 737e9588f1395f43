/*
 * Fires arrows on a timer while a run is live and keeps a reference to each, so that RessetArrow()
 * can remove them together. count is both the number fired and the next free slot, and it stops
 * the volley at kSlots.
 */
#include "game/stunt/hazards/arrow_manager.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/economy/bad_logic.h"

namespace game {

void ArrowManager::awake() { Instance = this; }

void ArrowManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ArrowManager::start() {
    Instance = this;
    // Taken once: moving the manager later does not move the firing line.
    posStart = transform().position();
    count = 0;
    arrows.fill({});
}

void ArrowManager::update() {
    if (!BadLogic::playing || count >= kSlots) return;
    timer += engine::Time::deltaTime();
    if (timer < interval) return;
    // The overshoot is dropped, so frames of 0.1 s fire every 0.3 s at an interval of 0.25.
    timer = 0;
    shoot();
}

engine::GameObject* ArrowManager::shoot() {
    if (!go_Arrow || count >= kSlots) return nullptr;
    const float y = static_cast<float>(engine::Random::rangeInclusive(lowY, highY));
    engine::GameObject& arrow = scene().instantiate(go_Arrow, {posStart.x, y, 0});
    arrow.setActive(true);
    arrows[static_cast<std::size_t>(count++)] = &arrow;
    return &arrow;
}

void ArrowManager::RessetArrow() {
    // References to arrows already gone are empty and are skipped.
    for (auto& a : arrows) {
        if (a) scene().destroy(*a);
        a.reset();
    }
    count = 0;
    timer = 0;
}

void ArrowManager::inspect(engine::Inspector& in) {
    in.field("timer", timer);
    in.field("posStart", posStart);
    in.field("count", count);
    in.field("interval", interval);
    in.field("lowY", lowY);
    in.field("highY", highY);
}

}  // namespace game
