/*
 * Records the switch's state and shows the matching sprite if an image is set.
 */
#include "game/economy/button_two_sprite.h"

#include "engine/ui/ui_image.h"

namespace game {

void ButtonTwoSprite::_Status(bool status) {
    status_ = status;
    if (auto* image = img.get()) image->sprite = sprs[status ? 0 : 1];
}

}  // namespace game
