#pragma once
#include <string>

#include "engine/render/sprite.h"

namespace game {

// One entry of the vehicle choice: its picture, identifier (a vehicle name, empty for riding
// without one) and price in coins.
struct ITEM_VEHICLE {
    engine::Sprite sprite;
    std::string name;
    int price = 0;
    bool byVideo = false;  // unlocked by rewarded videos instead of coins
};

// One entry of the character choice: identifier (a character id, empty for the plain stick-man);
// a price of -1 is not for sale.
struct ITEM_CHARACTER {
    engine::Sprite sprite;
    std::string name;
    int price = 0;
    bool byVideo = false;
};

}  // namespace game
