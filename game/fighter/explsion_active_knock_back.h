#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// A knockback burst: whenever its object is (re)activated it switches on its push field.
class explsionActiveKnockBack : public engine::Component {
    ENGINE_COMPONENT("explsionActiveKnockBack")
public:
    engine::Ref<engine::GameObject> KnockBack;

    void onEnable() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
