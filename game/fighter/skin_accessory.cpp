/*
 * Turns a reward number into a single-bit int mask, 3 giving 8, stopping at 30 because bit 31 is
 * the sign.
 */
#include "game/fighter/skin_accessory.h"

#include "engine/core/inspector.h"

namespace game {

int SkinAccessory::unlockBit() const {
    if (UnlockNum < 0 || UnlockNum > 30) return 0;
    return 1 << UnlockNum;
}

void SkinAccessory::inspect(engine::Inspector& in) {
    in.field("num", num);
    in.field("UnlockNum", UnlockNum);
    in.field("Accessible", Accessible);
}

}  // namespace game
