/*
 * Both the step counter in fixedUpdate and a contact end in appear, which swaps this object for
 * ObjectApparaitre.
 */
#include "game/weapons/app_time_or_col.h"

#include "engine/core/game_object.h"
#include "game/weapons/weapon_pool.h"

namespace game {

void appTimeOrCol::fixedUpdate() {
    time += 1;
    if (time >= kLifeSteps) appear();
}

void appTimeOrCol::onCollisionEnter2D(const engine::Collision2D&) {
    // A contact reported after this object has already switched off must not place
    // ObjectApparaitre a second time.
    if (gameObject().activeInHierarchy()) appear();
}

void appTimeOrCol::appear() {
    gameObject().setActive(false);
    if (engine::GameObject* o = ObjectApparaitre.get())
        WeaponPool::respawn(*o, transform().position().xy(), o->transform().rotation());
    time = 0;
}

void appTimeOrCol::onDisable() { time = 0; }

void appTimeOrCol::inspect(engine::Inspector& in) {
    in.field("ObjectApparaitre", ObjectApparaitre);
    in.field("time", time);
}

}  // namespace game
