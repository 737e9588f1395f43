#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// A seed that makes something appear where it stops: on its 30th step alive, or at its first
// contact, it switches itself off and re-places `ObjectApparaitre` at its own position.
class appTimeOrCol : public engine::Component {
    ENGINE_COMPONENT("appTimeOrCol")
public:
    engine::Ref<engine::GameObject> ObjectApparaitre;
    int time = 0;

    static constexpr int kLifeSteps = 30;

    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& hit) override;
    void onDisable() override;
    void inspect(engine::Inspector& in) override;

private:
    void appear();
};

}  // namespace game
