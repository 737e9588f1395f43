#pragma once

namespace engine {
class Scene;
class GameObject;
}  // namespace engine

namespace game {

// What every screen with rewards carries: the advertising manager (kept from the first scene
// that has one), the player's ad type, the gain overlay, and the balance read from the store.
// `banner`: whether this screen shows the banner or keeps it hidden.
void addEconomyObjects(engine::Scene& scene, bool banner);

// The coin counter in the top-left corner: icon, balance and, with `videoOffer`, a button that
// plays a rewarded video for kVideoCoins coins.
inline constexpr int kVideoCoins = 200;
engine::GameObject& addCoinHud(engine::Scene& scene, bool videoOffer);

// Requests a rewarded video that pays `coins` when watched to its end.
void watchVideoForCoins(int coins);

}  // namespace game
