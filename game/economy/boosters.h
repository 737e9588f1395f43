#pragma once
#include <optional>

#include "game/economy/saved_keys.h"

namespace game {

// Booster type numbers of the play screen and the booster panel; any other number names none.
enum BoosterType : int { kBoosterMagnet = 1, kBoosterFlyer = 2, kBoosterX2 = 3 };

// The saved counter of a booster type ("MagnetNum", "FlyerNum", "X2Num").
std::optional<IntKey> boosterKey(int type);
int boosterCount(int type);  // 0 for an unknown type
// One more of that booster, written (not saved: the caller saves once); false for an unknown type.
bool addBooster(int type, int count = 1);

}  // namespace game
