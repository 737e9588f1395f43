#pragma once

namespace engine {
class UiRect;
}

namespace game {

// Keeps a scroll list's content within its bounds along one axis (0 = x, 1 = y).
void clampScrollContent(engine::UiRect* content, int axis, float min, float max);

}  // namespace game
