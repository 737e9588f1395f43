#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UiRect;
}

namespace game {

// A vertical list's bounds: every frame its content's y is kept within min..max.
class ScrollViewScript : public engine::Component {
    ENGINE_COMPONENT("ScrollViewScript")
public:
    engine::Ref<engine::UiRect> rectContent;
    float min = 0, max = 0;

    void inspect(engine::Inspector& in) override;

protected:
    void lateUpdate() override;
};

}  // namespace game
