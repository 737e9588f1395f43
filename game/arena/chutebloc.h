#pragma once
#include "engine/core/component.h"

namespace game {

// A block that shrinks away once touched: about 350 steps after the first contact it is gone.
class chutebloc : public engine::Component {
    ENGINE_COMPONENT("chutebloc")
public:
    float time = 0;  // current size factor; 0 = untouched

    static constexpr float kStartSize = 7.0592f;
    static constexpr float kHeightRatio = 2.96f;

    static void addToArenas();

    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
