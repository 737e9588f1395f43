#pragma once
#include "engine/core/component.h"

namespace game {

// Lifetime in physics steps: the object switches itself off `timeToDesactive` steps after it was
// enabled. Pooled objects go back to their pool this way; nothing is destroyed. Others lengthen a
// life by setting `time` negative or shorten it by raising it.
class DestroyInTime : public engine::Component {
    ENGINE_COMPONENT("DestroyInTime")
public:
    int time = 0;
    int timeToDesactive = 100;

    void onEnable() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
