#pragma once
#include "engine/core/component.h"

namespace game {

// Marks one accessory object of the first (blue) fighter: the round switches on the one whose
// num is the accessory chosen for that fighter.
class SkinBleu : public engine::Component {
    ENGINE_COMPONENT("SkinBleu")
public:
    int num = 0;
    int UnlockNum = 0;
    bool Accessible = true;

    void inspect(engine::Inspector& in) override;
};

}  // namespace game
