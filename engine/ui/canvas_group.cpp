/*
 * Combines the settings of nested canvas groups by walking from an object towards the root. The
 * static queries find the nearest group and then follow above(), whose cached link saves searching
 * the parents again until the tree changes. Disabled groups stay in the chain but contribute
 * nothing.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/scene.h"

namespace engine {

void CanvasGroup::inspect(Inspector& in) {
    in.field("alpha", alpha);
    in.field("interactable", interactable);
    in.field("blocksRaycasts", blocksRaycasts);
}

const CanvasGroup* CanvasGroup::firstFor(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>()) return g;
    return nullptr;
}

const CanvasGroup* CanvasGroup::above() const {
    const std::uint64_t v = Scene::structureVersion();
    // The version, not the pointer, tells whether the cache is current, since null is a valid
    // answer for the topmost group.
    if (aboveVersion_ != v) {
        aboveVersion_ = v;
        const GameObject* p = gameObject().parent();
        above_ = p ? firstFor(*p) : nullptr;
    }
    return above_;
}

// Each alpha is clamped before multiplying, so 0.5 inside 0.5 gives 0.25 and a value of 3 counts
// as 1. An empty chain gives 1.
float CanvasGroup::alphaFrom(const CanvasGroup* g) {
    float a = 1;
    for (; g; g = g->above())
        if (g->enabled()) a *= math::clamp01(g->alpha);
    return a;
}

float CanvasGroup::alphaFor(const GameObject& object) { return alphaFrom(firstFor(object)); }

// One enabled group that refuses is enough; a group further down cannot turn interaction back on.
bool CanvasGroup::interactableFor(const GameObject& object) {
    for (const CanvasGroup* g = firstFor(object); g; g = g->above())
        if (g->enabled() && !g->interactable) return false;
    return true;
}

bool CanvasGroup::blocksRaycastsFor(const GameObject& object) {
    for (const CanvasGroup* g = firstFor(object); g; g = g->above())
        if (g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

}  // namespace engine
