#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class PlayerDirection;

// Faces a skin sprite the way its fighter last steered: checked 0.7 s after start, then every 0.4 s.
class SkinOrientation : public engine::Component {
    ENGINE_COMPONENT("SkinOrientation")
public:
    engine::Ref<PlayerDirection> dir;
    engine::Ref<engine::SpriteRenderer> skin;
    float orientation = 1;
    engine::Vec2 direction{};

    void face();

    void start() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
