#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UiRect;
}

namespace game {

// The level list's bounds: every frame its content's x is kept within minX..maxX.
class ScrollViewMap : public engine::Component {
    ENGINE_COMPONENT("ScrollViewMap")
public:
    engine::Ref<engine::UiRect> rectContent;
    float minX = 0, maxX = 0;

    void inspect(engine::Inspector& in) override;

protected:
    void lateUpdate() override;
};

}  // namespace game
