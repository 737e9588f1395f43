/*
 * Makes a touched zone deadly for players and chasers. takeOver swaps the duel's endgame
 * components for this one, and the solid and trigger callbacks both end in strike, which tries the
 * player's bar first and a chaser second.
 */
#include "game/survival/survival_hazard.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "game/core/endgame.h"
#include "game/fighter/barre.h"
#include "game/fighter/skinad.h"
#include "game/survival/survival_run.h"

namespace game {

void SurvivalHazard::takeOver(engine::GameObject& root) {
    for (endgame* zone : root.getComponentsInChildren<endgame>(true)) {
        engine::GameObject& o = zone->gameObject();
        o.scene().destroy(*zone);
        if (!o.getComponent<SurvivalHazard>()) o.addComponent<SurvivalHazard>();
    }
}

void SurvivalHazard::strike(engine::GameObject& part) {
    if (barre* player = SurvivalRun::barOf(part)) {
        // The damage is the Hp still left, so it fits a bar at whatever level.
        player->hurt(player->Hp);
        return;
    }
    // The chaser's whole body is deactivated, not destroyed.
    if (auto* enemy = part.getComponent<skinad>(); enemy && enemy->AiPart && enemy->AIAllBody) enemy->AIAllBody->setActive(false);
}

void SurvivalHazard::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) strike(*collision.gameObject);
}

void SurvivalHazard::onTriggerEnter2D(engine::Collider2D& other) { strike(other.gameObject()); }

}  // namespace game
