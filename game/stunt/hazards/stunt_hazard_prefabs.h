#pragma once
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class DataNode;
class FireworkScript;

// The stunt scene's effect pools and managers: DustManager (dust and blood), GearEffectMan, the
// GunManager that re-arms the launchers, and the end-of-run fireworks (returned for the play
// screen). Pool sizes come from tuning/stunt_hazards.json.
FireworkScript& addStuntEffects(engine::Scene& scene);

// Registers the stunt hazards as level props (StuntProps): "RocketGun", "BomGun", "ArrowManager",
// "TNT" (a barrel whose blast is an EffectTNT) and "GareManager" (a station: two trains and their
// alarm lights). Their parameters default to tuning/stunt_hazards.json.
void registerStuntHazardProps();

}  // namespace game
