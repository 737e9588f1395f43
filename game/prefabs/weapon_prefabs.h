#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class weaponChoose;

// The weapons of a duel, read from tuning/weapons.json: all thirty weapon objects of a fighter,
// inactive, under the field names of weaponChoose, as children of the hand's "Weapons" mount, each
// with its body, its joint to the hand (or to the free hand, or welded to the weapon's first
// object), its look, its striking colliders with CollisionWeapon (tag "arme") and Effacable; the
// behaviours that exist (Sword, Hammer) ride on their weapon's first object.
//
// Call inside a Scene::BuildScope, after buildFighter. Returns the fighter's root.
engine::GameObject& buildWeapons(engine::Scene& scene, engine::GameObject& fighter, bool secondPlayer,
                                 weaponChoose* assignment = nullptr);

// Both fighters' weapons ("Perso" and "Perso 2" when present), the spare objects of the pooled
// weapons at the scene root, and the "weaponChoose" object that picks the round's weapons.
weaponChoose& buildDuelWeapons(engine::Scene& scene);

// Loads and checks tuning/weapons.json (throws engine::DataError naming the broken member).
void validateWeaponTuning();

}  // namespace game
