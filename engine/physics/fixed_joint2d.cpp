/*
 * Makes a Box2D weld joint that holds the bodies at the relative angle they have on creation.
 */
#include "engine/physics/fixed_joint2d.h"

#include <box2d/box2d.h>

namespace engine {

b2Joint* FixedJoint2D::create(b2World& world, const Frame& f) {
    b2WeldJointDef def;
    applyFrame(def, f);
    def.referenceAngle = f.referenceAngle;
    // Stiffness depends on both bodies' inertia; at frequency 0 it keeps the definition's zero, a
    // rigid weld.
    if (frequency_ > 0) b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, f.own, f.other);
    return world.CreateJoint(&def);
}

// Stiffness is computed in create, so a live joint is remade.
void FixedJoint2D::setFrequency(float hz) { recreateWith(frequency_, hz); }
void FixedJoint2D::setDampingRatio(float ratio) { recreateWith(dampingRatio_, ratio); }

void FixedJoint2D::inspect(Inspector& in) {
    inspectBase(in);
    if (float fr = frequency_; inspectChanged(in, "frequency", fr)) setFrequency(fr);
    if (float dr = dampingRatio_; inspectChanged(in, "dampingRatio", dr)) setDampingRatio(dr);
}

}  // namespace engine
