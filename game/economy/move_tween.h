#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace game {

enum class TypeTween { move = 0, scale = 1, ffdfd = 2 };

// Like TweenControl, but the slide starts at the local position of `point`, the pop runs in game
// time and plays the object's sound when it starts; `ffdfd` does nothing.
class MoveTween : public engine::Component {
    ENGINE_COMPONENT("MoveTween")
public:
    TypeTween type = TypeTween::move;
    float time = 0.3f;
    float delayTime = 0;
    engine::Ref<engine::GameObject> point;
    engine::Ease ease = engine::Ease::OutBack;
    engine::Vec3 start{};

    void inspect(engine::Inspector& in) override;

protected:
    void onEnable() override;
};

}  // namespace game
