/*
 * Lists the red marker's fields for the inspector and holds no other logic.
 */
#include "game/weapons/skin_rouge.h"

namespace game {

void SkinRouge::inspect(engine::Inspector& in) {
    in.field("num", num);
    in.field("UnlockNum", UnlockNum);
    in.field("Accessible", Accessible);
}

}  // namespace game
