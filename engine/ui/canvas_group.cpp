#include "engine/ui/canvas_group.h"

namespace engine {

void CanvasGroup::inspect(Inspector& in) {
    in.field("alpha", alpha);
    in.field("interactable", interactable);
    in.field("blocksRaycasts", blocksRaycasts);
}

float CanvasGroup::alphaFor(const GameObject& object) {
    float a = 1;
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>())
            if (g->enabled()) a *= math::clamp01(g->alpha);
    return a;
}

bool CanvasGroup::interactableFor(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

bool CanvasGroup::blocksRaycastsFor(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* g = o->getComponent<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

}  // namespace engine
