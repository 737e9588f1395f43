#pragma once
#include "engine/core/component.h"

namespace game {

// What the blue and the red accessory markers share: the accessory id, the reward bit that unlocks
// it and whether it may be worn now.
class SkinAccessory : public engine::Component {
public:
    int num = 0;           // accessory id 0..28
    int UnlockNum = 0;     // reward bit of "skin" that unlocks it
    bool Accessible = false;

    // 2^UnlockNum as the mask decomposition compares it; 0 when no int bit stands for it (31 and
    // above, or negative), so such an entry is never unlocked by a reward.
    int unlockBit() const;

    void inspect(engine::Inspector& in) override;

protected:
    SkinAccessory() = default;
};

}  // namespace game
