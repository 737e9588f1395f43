/*
 * Converts between local and world values by recursing up the parent chain; no world value is
 * cached, so each read walks to the root. The world setters convert to local values and go through
 * the local setters, which call bump() to raise the version here and on the descendants. Only
 * setWorldPoseSilently writes the fields without it.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// Children are bumped as well because their world pose hangs on this one, so a write costs time in
// proportion to the subtree.
void Transform::bump() {
    ++version_;
    if (owner_->transformWatchers_ > 0) owner_->notifyTransformChanged();
    for (GameObject* child : owner_->children()) child->transform().bump();
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    bump();
}

void Transform::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    bump();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    bump();
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPosition_;
    Vec2 xy = p->transformPoint(localPosition_.xy());
    // z takes no part in rotation or scale; it just adds up along the chain.
    return {xy, p->position().z + localPosition_.z};
}

float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vec3::scale(p->lossyScale(), localScale_) : localScale_;
}

Vec2 Transform::transformPoint(Vec2 local) const {
    // The order is scale, rotate, translate. Local (1, 0) with scale 2, rotation 180 and position
    // (5, 0) goes to (2, 0), then (-2, 0), then (3, 0).
    Vec2 scaled{local.x * localScale_.x, local.y * localScale_.y};
    Vec2 inParent = scaled.rotated(localRotation_) + localPosition_.xy();
    const Transform* p = parent();
    return p ? p->transformPoint(inParent) : inParent;
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
    const Transform* p = parent();
    // Undoes transformPoint from the outside in: the ancestors first, then this object's
    // translation, rotation and scale.
    Vec2 inParent = p ? p->inverseTransformPoint(world) : world;
    Vec2 unrotated = (inParent - localPosition_.xy()).rotated(-localRotation_);
    // A zero scale cannot be undone, so that axis yields 0 instead of infinity or NaN.
    auto safeDiv = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y)};
}

void Transform::setPosition(Vec3 p) {
    const Transform* parentT = parent();
    if (!parentT) {
        setLocalPosition(p);
        return;
    }
    Vec2 local = parentT->inverseTransformPoint(p.xy());
    setLocalPosition({local, p.z - parentT->position().z});
}

void Transform::setRotation(float degrees) {
    const Transform* p = parent();
    setLocalRotation(p ? degrees - p->rotation() : degrees);
}

// Leaves z, scale and version_ alone, and neither notifies watchers nor bumps children.
void Transform::setWorldPoseSilently(Vec2 position, float degrees) {
    const Transform* p = parent();
    if (p) {
        Vec2 local = p->inverseTransformPoint(position);
        localPosition_.x = local.x;
        localPosition_.y = local.y;
        localRotation_ = degrees - p->rotation();
    } else {
        localPosition_.x = position.x;
        localPosition_.y = position.y;
        localRotation_ = degrees;
    }
}

}  // namespace engine
