/*
 * Lists the blue marker's fields for the inspector and holds no other logic.
 */
#include "game/weapons/skin_bleu.h"

namespace game {

void SkinBleu::inspect(engine::Inspector& in) {
    in.field("num", num);
    in.field("UnlockNum", UnlockNum);
    in.field("Accessible", Accessible);
}

}  // namespace game
