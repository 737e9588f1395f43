#pragma once
#include "engine/core/component.h"
#include "engine/tween/ease.h"

namespace game {

enum class TypeTween1 { move = 0, scale = 1 };

// An entrance played each time the object is shown: a slide in from `start` (game time) or a
// pop from nothing after `delayTime` (real time), plus DoMove to slide on to `end`.
class TweenControl : public engine::Component {
    ENGINE_COMPONENT("TweenControl")
public:
    TypeTween1 type = TypeTween1::move;
    float time = 0.3f;
    float delayTime = 0;
    engine::Ease ease = engine::Ease::OutBack;
    engine::Vec3 start{};
    engine::Vec3 end{};

    void DoMove();
    void inspect(engine::Inspector& in) override;

protected:
    void onEnable() override;
};

}  // namespace game
