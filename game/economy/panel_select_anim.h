#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}

namespace game {

// Replays its controller's "show" each time its object is shown.
class PanelSelectAnim : public engine::Component {
    ENGINE_COMPONENT("PanelSelectAnim")
public:
    engine::Ref<engine::Animator> anim;

    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void onEnable() override;
};

}  // namespace game
