#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

// A moving platform: after a pause it travels leg 1 for time1Max steps at Moove1, then leg 2 for
// time2Max steps at Moove2 (speeds per second in its own frame), pauses again, and so on.
class MovibleObject : public engine::Component {
    ENGINE_COMPONENT("MovibleObject")
public:
    engine::Vec2 Moove1{};
    int time1Max = 0;
    int time1Actual = 0;
    engine::Vec2 Moove2{};
    int time2Max = 0;
    int time2Actual = 0;
    int timePauseMax = 0;
    int timePauseActual = 0;
    int state = 3;

    static void addToArenas();

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

private:
    void reset();
    void move(engine::Vec2 speed);
};

}  // namespace game
