#pragma once
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {
class GameObject;
}

namespace game {

// The 29 accessories a fighter can wear (ids 0..28): hats, scarves, eyes, helmets, masks.
inline constexpr int kAccessoryCount = 29;
// Accessory 1 is drawn in its fighter's skin colour.
inline constexpr int kSkinColoredAccessory = 1;

struct AccessoryInfo {
    std::string_view name;
    int UnlockNum;    // reward bit of "skin" that unlocks it (bit 0 is owned from the start)
    bool Accessible;  // usable without any reward
    int sortingOrder; // 6 sits on the head under the eyes, 7 over the eyes, 8 hides them
};

// Table row of an id; ids outside 0..28 give the row of 0 (nothing worn).
const AccessoryInfo& accessoryInfo(int id);

// The drawing of an accessory on a head of radius 1 centred on the origin, facing +x. Parts are
// tinted (a renderer colour multiplies them) only for the skin-coloured accessory.
engine::Sprite accessorySprite(int id);

// One accessory object below `head`, drawn for a head of `headRadius`, carrying SkinBleu (first
// fighter) or SkinRouge (second) with the table's UnlockNum and Accessible. Accessory 1 takes
// `skinColor`. The object starts inactive; the second fighter's faces -x.
engine::GameObject& attachAccessory(engine::GameObject& head, int id, bool secondPlayer, float headRadius,
                                    engine::Color skinColor);

// Every accessory on a built fighter's head ("Tete" / "Tete (3)"), all inactive except the one the
// controller chose (AccesorieB / AccesorieR), as the round's weapon assignment would switch on.
// They turn with the eyes. Does nothing on a fighter without a head.
void addFighterAccessories(engine::GameObject& fighter, bool secondPlayer);

}  // namespace game
