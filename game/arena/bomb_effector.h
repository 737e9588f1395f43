#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// Part of a blast object: whenever the blast is switched on it switches its effect on too.
class BombEffector : public engine::Component {
    ENGINE_COMPONENT("BombEffector")
public:
    engine::Ref<engine::GameObject> Effet;

    // Registers the lone blast object as an arena hazard.
    static void addToArenas();

    void onEnable() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
