#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// The growth pick-up: the first fighter part (or weapon) to touch it makes that fighter's whole
// body 1.3 times larger, once.
class ColideResetJump : public engine::Component {
    ENGINE_COMPONENT("ColideResetJump")
public:
    bool mutation = true;
    engine::Ref<engine::GameObject> Stickman;

    void onTriggerEnter2D(engine::Collider2D& other) override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
