#include "game/weapons/montagne_app.h"

#include "engine/core/game_object.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/weapon_pool.h"
#include "game/weapons/weapon_registry.h"

namespace game {

void MontagneApp::addToWeapons() {
    WeaponRegistry::add("MontagneApp", [](const WeaponBuild& b) -> WeaponBase* {
        auto& seed = b.object.addComponent<MontagneApp>();
        const DataNode t = WeaponKit::tuningOf(b.entry);
        seed.Montagne = b.kit.pooled(t.text("Montagne"), b.object.name() + " Montagne", &b.object);
        if (t.has("MontagneCollision"))
            seed.MontagneCollision =
                b.kit.pooled(t.text("MontagneCollision"), b.object.name() + " MontagneCollision", &b.object);
        return nullptr;
    });
}

namespace {

// The raised objects are built under the seed, so that they go with it when its weapon is left out
// of a round; they leave it upright the first time it lands.
void detach(engine::GameObject* o) {
    if (!o || !o->parent()) return;
    WeaponPool::release(o);
    o->transform().setRotation(0);
}

}  // namespace

void MontagneApp::onCollisionEnter2D(const engine::Collision2D&) { raise(); }

void MontagneApp::onTriggerEnter2D(engine::Collider2D&) { raise(); }

void MontagneApp::raise() {
    // A seed that has landed already (a second contact in the same step) raises nothing more.
    if (!gameObject().activeInHierarchy()) return;
    const engine::Vec2 here = transform().position().xy();
    float turn = 0;
    if (engine::GameObject* rising = Montagne.get()) {
        detach(rising);
        rising->setActive(false);
        turn = rising->transform().rotation();
        WeaponPool::activateAt(*rising, here, turn);
    }
    if (engine::GameObject* hit = MontagneCollision.get()) {
        detach(hit);
        hit->setActive(false);
        WeaponPool::activateAt(*hit, here, turn);
    }
    gameObject().setActive(false);
}

void MontagneApp::inspect(engine::Inspector& in) {
    in.field("Montagne", Montagne);
    in.field("MontagneCollision", MontagneCollision);
}

}  // namespace game
