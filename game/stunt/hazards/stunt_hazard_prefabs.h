#pragma once
#include <functional>
#include <string>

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

// Stunt hazards by type name, built on a level's slot object placed where the slot says:
// "RocketGun", "BomGun", "ArrowManager", "TNT", "GareManager". The check reads every parameter
// without building, so a broken level stops the start with the file and member named.
using StuntHazardBuilder = std::function<void(engine::GameObject& slot, const DataNode& params)>;
using StuntHazardCheck = std::function<void(const DataNode& params)>;
using StuntHazardRegistrar = std::function<void(std::string type, StuntHazardBuilder, StuntHazardCheck)>;
void registerStuntHazards(const StuntHazardRegistrar& add);

// One hazard of the list above on `slot` (tests and the intro build them directly); throws
// engine::DataError for an unknown type.
void buildStuntHazard(engine::GameObject& slot, const std::string& type, const DataNode& params);

}  // namespace game
