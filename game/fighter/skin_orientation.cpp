/*
 * A repeating timer samples the fighter's steering and sets the sprite's horizontal flip from it.
 */
#include "game/fighter/skin_orientation.h"

#include "engine/render/sprite_renderer.h"
#include "game/fighter/player_direction.h"

namespace game {

void SkinOrientation::start() {
    if (!skin) skin = getComponent<engine::SpriteRenderer>();
    invokeRepeating([this] { face(); }, 0.7f, 0.4f);
}

void SkinOrientation::face() {
    // Zero steering is ignored, so a released stick keeps the last facing.
    if (dir && (dir->direction.x != 0 || dir->direction.y != 0)) direction = dir->direction;
    const float v = direction.x * orientation;
    // With orientation 1, x = 0.05 still flips.
    if (skin) skin->flipX = !(v > 0.1f);
}

void SkinOrientation::inspect(engine::Inspector& in) {
    in.field("dir", dir);
    in.field("skin", skin);
    in.field("orientation", orientation);
    in.field("direction", direction);
}

}  // namespace game
