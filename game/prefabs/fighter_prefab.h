#pragma once
#include "engine/core/math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

inline constexpr const char* kFighterTuning = "tuning/fighter.json";

// Builds one stick-figure fighter with its feet centred on `position`: a ragdoll of hinged bodies
// under a root "Perso" (first, blue, layer 8, facing +x) or "Perso 2" (second, red, layer 11,
// facing -x). Scene names the duel looks up:
//   torso        "Corps" + "Corps 2"  /  "Corps d" + "Corps 2 d"  (Equilibre on each; tag "pointfaible")
//   head         "Tete"  /  "Tete (3)"                            (tag "tete")
//   hand         "bout"  /  "bout2"   (PlayerDirection; child "Weapons" is the weapon mount)
//   thighs       Jambe; feet: Pied; every other limb is tagged "membre"
//   "Shield"     the inactive bubble (BouclierAbility, DestroyInTime), layer 9 / 12
//   "AbilityBarre" the charge bar under the fighter; "Yeux" the eyes (SkinOrientation)
// Tuning comes from tuning/fighter.json, or the file named (the same members: the survival
// chasers' build). Call inside a Scene::BuildScope or instantiate().
engine::GameObject& buildFighter(engine::Scene& scene, bool secondPlayer, engine::Vec2 position,
                                 const char* tuningFile = kFighterTuning);

// Loads and checks a fighter tuning file (throws engine::DataError on a broken member).
void validateFighterTuning(const char* tuningFile);
void validateFighterTuning();

}  // namespace game
