/*
 * Gives the rider's hand joints their shared break force on awake; changing breakForceARM later
 * doesn't reach them.
 */
#include "game/stunt/rigidbody_contact.h"

#include "engine/physics/fixed_joint2d.h"

namespace game {

void RigidbodyContact::awake() {
    for (auto& grip : fixedJoint2DARM)
        if (grip) grip->setBreakForce(breakForceARM);
}

void RigidbodyContact::inspect(engine::Inspector& in) {
    in.field("breakForceARM", breakForceARM);
    int live = 0;
    // Empty references are left out of the count.
    for (auto& grip : fixedJoint2DARM) live += grip ? 1 : 0;
    in.readOnly("grips", live);
}

}  // namespace game
