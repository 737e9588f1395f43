#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {
class UiImage;
}

namespace game {

// A switch's picture: the first sprite when on, the second when off.
class ButtonTwoSprite : public engine::Component {
    ENGINE_COMPONENT("ButtonTwoSprite")
public:
    std::array<engine::Sprite, 2> sprs;
    engine::Ref<engine::UiImage> img;

    void _Status(bool status);
    bool status() const { return status_; }
    void inspect(engine::Inspector& in) override { in.field("status", status_); }

private:
    bool status_ = true;
};

}  // namespace game
