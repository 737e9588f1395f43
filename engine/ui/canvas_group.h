#pragma once
#include <cstdint>

#include "engine/core/component.h"

namespace engine {

// Fades, locks or lets pointers through a whole branch of the interface: alpha multiplies the
// drawing of everything below, interactable false makes buttons below ignore presses, and
// blocksRaycasts false lets pointers pass through to what lies behind. Groups above combine.
class CanvasGroup : public Component {
    ENGINE_COMPONENT("CanvasGroup")
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The combined values of every enabled group on the object and above it.
    static float alphaFor(const GameObject& object);
    static bool interactableFor(const GameObject& object);
    static bool blocksRaycastsFor(const GameObject& object);

    // The first group on the object or above it, and the next one above a group: the chain the
    // combined values walk (kept until the tree changes).
    static const CanvasGroup* firstFor(const GameObject& object);
    const CanvasGroup* above() const;
    // The combined alpha of a chain from its first group.
    static float alphaFrom(const CanvasGroup* first);

    void inspect(Inspector& in) override;

private:
    mutable const CanvasGroup* above_ = nullptr;
    mutable std::uint64_t aboveVersion_ = 0;
};

}  // namespace engine
