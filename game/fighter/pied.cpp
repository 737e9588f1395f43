/*
 * Turns a foot's ground contacts into lift for the body and into ground memory for the steering. A
 * landing resets the step counter and sets the lift speed; fixedUpdate() then raises the body
 * until a contact ends or the counter runs out. The handlers also write ColTime and airSteps on
 * the linked PlayerDirection, which uses them for upward steering, abilities and falling.
 */
#include "game/fighter/pied.h"

#include "engine/core/time.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/fighter/player_direction.h"

namespace game {

void Pied::start() { rgPied = getComponent<engine::Rigidbody2D>(); }

void Pied::fixedUpdate() {
    // jump is a speed: with puissanceJump at 0 its y is 5.5, so a 0.02 s step lifts the body by
    // 0.11.
    if (haut && rg) rg->movePosition(rg->position() + jump * engine::Time::deltaTime());
    if (TimeControll < 1000000) TimeControll += 1;  // only 101 matters; no overflow in long runs
    if (TimeControll == 101) haut = false;
}

void Pied::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject) return;
    const engine::GameObject& other = *collision.gameObject;
    if (other.compareTag("sol")) {
        TimeControll = 0;
        haut = true;
        jump.y = puissanceJump + 5.5f;
        if (DirectionJoueur) {
            DirectionJoueur->ColTime = 100;
            DirectionJoueur->airSteps = 0;
        }
    } else if (other.compareTag("rebond")) {
        TimeControll = 0;
        // This surface gives a fixed speed, whatever puissanceJump is.
        jump.y = 25;
        haut = true;
        if (DirectionJoueur) {
            DirectionJoueur->ColTime = 100;
            DirectionJoueur->airSteps = 0;
        }
    }
}

void Pied::onCollisionStay2D(const engine::Collision2D& collision) {
    // The steering needs to know the fighter stands, not only when it last landed.
    if (DirectionJoueur && collision.gameObject &&
        (collision.gameObject->compareTag("sol") || collision.gameObject->compareTag("rebond")))
        DirectionJoueur->airSteps = 0;
}

void Pied::onCollisionExit2D(const engine::Collision2D& collision) {
    // Leaving contact with any object ends the lift, before its tag is looked at.
    haut = false;
    if (!collision.gameObject) return;
    if (collision.gameObject->compareTag("sol") || collision.gameObject->compareTag("rebond"))
        if (DirectionJoueur) DirectionJoueur->ColTime = 100;
}

void Pied::inspect(engine::Inspector& in) {
    in.field("rg", rg);
    in.field("rgPied", rgPied);
    in.field("jump", jump);
    in.field("haut", haut);
    in.field("puissanceJump", puissanceJump);
    in.field("IsPlayer", IsPlayer);
    in.field("DirectionJoueur", DirectionJoueur);
    in.field("TimeControll", TimeControll);
}

}  // namespace game
