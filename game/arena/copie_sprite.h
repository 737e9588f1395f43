#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// Shows its own sprite exactly while another sprite is shown (a glow, a shadow, a reflection).
class CopieSprite : public engine::Component {
    ENGINE_COMPONENT("CopieSprite")
public:
    engine::Ref<engine::SpriteRenderer> SpriteCopie;

    static void addToArenas();

    void update() override;
    void inspect(engine::Inspector& in) override;

private:
    engine::Ref<engine::SpriteRenderer> own_;  // this object's sprite, kept between frames
};

}  // namespace game
