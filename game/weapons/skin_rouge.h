#pragma once
#include "engine/core/component.h"

namespace game {

// Marks one accessory object of the second (red) fighter: the round switches on the one whose
// num is the accessory chosen for that fighter.
class SkinRouge : public engine::Component {
    ENGINE_COMPONENT("SkinRouge")
public:
    int num = 0;
    int UnlockNum = 0;
    bool Accessible = true;

    void inspect(engine::Inspector& in) override;
};

}  // namespace game
