/*
 * Makes a Box2D distance joint that is a spring when frequency_ is positive and otherwise a rod
 * with equal length bounds. Changed settings go through recreateWith() rather than to the live
 * joint.
 */
#include "engine/physics/spring_joint2d.h"

#include <box2d/box2d.h>

namespace engine {

b2Joint* SpringJoint2D::create(b2World& world, const Frame& f) {
    // Measured anew at each creation: anchors at (0,0) and (3,4) give 5, replacing the stored
    // value.
    if (autoDistance_) distance_ = (f.worldB - f.worldA).length();
    b2DistanceJointDef def;
    applyFrame(def, f);
    def.length = distance_;
    if (frequency_ > 0) {
        def.minLength = 0;
        def.maxLength = FLT_MAX;
        b2LinearStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, f.own, f.other);
    } else {
        def.minLength = def.maxLength = distance_;
    }
    return world.CreateJoint(&def);
}

void SpringJoint2D::setDistance(float d) {
    // Cleared first, because create() would otherwise overwrite d with the measured gap.
    autoDistance_ = false;
    recreateWith(distance_, d);
}

void SpringJoint2D::setFrequency(float hz) { recreateWith(frequency_, hz); }
void SpringJoint2D::setDampingRatio(float ratio) { recreateWith(dampingRatio_, ratio); }

void SpringJoint2D::inspect(Inspector& in) {
    inspectBase(in);
    if (float d = distance_; inspectChanged(in, "distance", d)) setDistance(d);
    in.field("autoConfigureDistance", autoDistance_);
    if (float fr = frequency_; inspectChanged(in, "frequency", fr)) setFrequency(fr);
    if (float dr = dampingRatio_; inspectChanged(in, "dampingRatio", dr)) setDampingRatio(dr);
}

}  // namespace engine
