#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace game {

// Keeps a world label over a moving body without turning with it (a fighter's head spins; its
// name must stay upright and readable).
class NameTag : public engine::Component {
    ENGINE_COMPONENT("NameTag")
public:
    engine::Ref<engine::GameObject> target;
    engine::Vec2 offset{0, 1.2f};

    void inspect(engine::Inspector& in) override;

protected:
    void start() override { follow(); }
    void lateUpdate() override { follow(); }

private:
    void follow();
};

}  // namespace game
