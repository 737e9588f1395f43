#pragma once

namespace game {

// The stunt courses' own props: "Coins", "Trampoline", "Spinner", "Pendulum", "Slider"
// (parameters in the level reader's header, game/prefabs/stunt_level_prefab.h).
void registerCourseProps();

}  // namespace game
