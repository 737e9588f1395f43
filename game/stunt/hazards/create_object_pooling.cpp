/*
 * Builds a fixed set of switched-off clones up front and lends them out as effects. Being active
 * is the only mark of use, so an object returns to the pool simply by being switched off.
 */
#include "game/stunt/hazards/create_object_pooling.h"

namespace game {

void CreateObjectPooling::awake() { khoitao(); }

void CreateObjectPooling::khoitao() {
    if (!pref) return;
    objectsPool.clear();
    // A negative maxnumOb is raised to 0 first, since the cast to an unsigned size would turn it
    // into a huge request.
    objectsPool.reserve(static_cast<std::size_t>(std::max(0, maxnumOb)));
    for (int i = 0; i < maxnumOb; ++i) {
        engine::GameObject& clone = scene().instantiate(pref);
        clone.setName(prefName + std::to_string(i));
        clone.setActive(false);
        clone.setParent(&gameObject(), false);
        objectsPool.emplace_back(&clone);
    }
}

engine::GameObject* CreateObjectPooling::_ChooseEffect(engine::Vec3 position) {
    for (auto& ref : objectsPool) {
        engine::GameObject* o = ref.get();
        // Clones that were destroyed are skipped, not replaced.
        if (!o || o->activeSelf()) continue;
        o->transform().setPosition(position);
        // Detached, so that the puff stays where it was raised whatever moves the pool.
        o->setParent(nullptr, true);
        o->setActive(true);
        return o;
    }
    // The pool does not grow: with every clone busy the caller gets null.
    return nullptr;
}

int CreateObjectPooling::busyCount() const {
    int n = 0;
    for (const auto& ref : objectsPool)
        if (ref && ref->activeSelf()) ++n;
    return n;
}

void CreateObjectPooling::inspect(engine::Inspector& in) {
    in.field("maxnumOb", maxnumOb);
    in.field("prefName", prefName);
    in.readOnly("pooled", static_cast<int>(objectsPool.size()));
    in.readOnly("busy", busyCount());
}

}  // namespace game
