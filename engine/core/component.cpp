/*
 * Passes a component's enabling, coroutines and delayed calls on to its owner's scene, mostly
 * handing itself over so the scene knows whose they are. The component keeps only its own flags,
 * and owner_ must be set before these calls.
 */
#include "engine/core/component.h"

#include "engine/core/scene.h"

namespace engine {

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag is kept even when the scene is not told, which happens while the component has
    // not awoken or its owner is inactive.
    if (!owner_->activeInHierarchy() || !awoken_) return;
    if (enabled) owner_->scene().enableComponent(*this);
    else owner_->scene().disableComponent(*this);
}

CoroutineId Component::startCoroutine(Coroutine coroutine) {
    return owner_->scene().startCoroutine(*this, std::move(coroutine));
}

void Component::stopCoroutine(CoroutineId id) { owner_->scene().stopCoroutine(id); }
void Component::stopAllCoroutines() { owner_->scene().stopCoroutinesOf(*this); }

void Component::invoke(std::function<void()> action, float delaySeconds) {
    owner_->scene().addInvoke(*this, std::move(action), delaySeconds, -1);
}

void Component::invokeRepeating(std::function<void()> action, float delaySeconds, float repeatSeconds) {
    owner_->scene().addInvoke(*this, std::move(action), delaySeconds, repeatSeconds);
}

void Component::cancelInvoke() { owner_->scene().cancelInvokes(*this); }
bool Component::isInvoking() const { return owner_->scene().hasInvokes(*this); }

}  // namespace engine
