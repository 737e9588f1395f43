#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/render/sprite.h"

// Stunt level files, assets/levels/stunt<n>.json for the levels n = 0, 1, 2... without a gap (the
// level number is BadLogic.nameMap). World units are metres, y up, angles in degrees counter-
// clockwise; the rider falls with the stunt mode's gravity. Colours are "#rrggbb[aa]" or [r, g, b(, a)]
// with components 0..1.
//
// {
//   "id": "SIMPLE STAIRS",         required: the level's identifier, unique; its unlock key is the
//                                   id followed by "unlocked" and the level panel shows it
//   "name": "Stairs",              a short title for logs and tools
//   "price": 0,                    coins that unlock it on the level panel, 0..1000000
//   "pointLevel": 600,             required: end-screen points that fill the level's bar, 1..1000000
//   "rewardLevel": 300,            required: coins a full bar pays, 0..1000000
//   "overview": {"center": [x, y], "size": 18},   required: the framing of the pre-launch overview
//                                   (MapConfigScript: _Center and sizeCam, half the view's height, 1..200)
//   "cameraSize": 6,               the follow camera's view size, 1..200 (default 7)
//   "sky": {"top": c, "bottom": c},  the backdrop gradient (default a light blue)
//   "outline": 0.05,               outline width of every solid, 0..1
//   "ground": [{"points": [[x, y], ...], "color": c, "friction": 0.8, "bounciness": 0, "tag": "PLATFORM",
//               "layer": "GROUND" | n, "order": 0, "top": [{"from": [x, y], "to": [x, y], "width": 0.22, "color": c}]}]
//        static outlines (3..256 points, any winding, concave allowed); "top" paints bands along edges
//   "arcs": [{"center": [x, y], "radius": r, "thickness": t, "from": a, "to": b, "color": c, "friction", "bounciness"}]
//        a curved track: the band between radius r and r + t from angle a to b (loops, quarter pipes);
//        r 0.5..100, t 0.1..20, b - a 5..360
//   "blocks": [{"at": [x, y], "size": [w, h], "rotation": 0, "color": c, "name", "tag", "layer", "order",
//               "dynamic": false, "mass": 1, "friction": 0.7, "bounciness": 0, "trigger": false,
//               "stripe": c, "corner": 0.05}]
//        boxes: walls, stairs, loose barrels and planks ("dynamic")
//   "props": [{"type": "TNTScript", "at": [x, y], "rotation": 0, ...parameters}]
//        anything StuntProps knows by name (game/stunt/stunt_props.h): the arena hazards of
//        game/arena/arena_builder.h with their parameters, the stunt hazards, and the course props:
//          Coins       "count" 1..64, "step" [dx, dy] between coins, "value" coins each 1..1000
//          Trampoline  "size" [w, h], "bounciness" 0..3 (1.15)
//          Spinner     kinematic bar turning about "at": "size", "speed" degrees per second -720..720
//          Pendulum    a weight hung from a pivot at "at", starting at "rotation": "length" 0.5..50,
//                      "mass", "head" [w, h]
//          Slider      kinematic platform: "size", "travel" [dx, dy] to the far end, "period" seconds
//                      0.2..60, "phase" 0..1
//   "scenery": [{"kind": "cloud" | "hill" | "flag", "at": [x, y], "size": [w, h], "color": c, "order": 0}]
//   "end": {"at": [x, y], "size": [w, h]},    the "CheckEnd" trigger that puts the limbs back to normal
//   "poses": [{"start": [x, y], "toward": [x, y], "posture": "stand"}],   required, 1..8: the launch
//        points; the launch pushes from "start" toward "toward"; postures are those of
//        tuning/stunt_rider.json
//   "vehicleSpawn": [x, y]         required: where vehicles are placed
// }
//
// Coordinates are -1000..1000, sizes 0.01..1000, rotations -3600..3600. A member of the wrong kind
// or outside its range is a malformed file: engine::DataError names the file and the member, and
// the game does not start.

namespace engine {
class GameObject;
}

namespace game {

// One launch point of a built level: the object with the DirectionAddForce and its rider's posture.
struct StuntLaunchPoint {
    engine::GameObject* point;
    std::string posture;
};

// What the play scene wires up from a built level.
struct StuntLevel {
    engine::GameObject* root = nullptr;
    std::vector<StuntLaunchPoint> poses;
    engine::GameObject* vehicleSpawn = nullptr;
    float cameraSize = 7;
};

// The catalogue part of a level file: what the level panel, the end screen and the overview need.
struct StuntLevelInfo {
    std::string id;
    std::string name;
    int price = 0;
    int pointLevel = 1;
    int rewardLevel = 0;
    engine::Vec2 overviewCenter{};
    float overviewSize = 10;
    float cameraSize = 7;
    engine::Color skyTop, skyBottom;
};

// The stunt mode's physics layers by name: "Player" 22, "VEHICLES" 23, "GROUND" 24 (hazards use 27,
// 29 and 30). The level files name them, so they are named before any file is read.
inline constexpr int kStuntPlayerLayer = 22, kStuntVehiclesLayer = 23, kStuntGroundLayer = 24;
void nameStuntLayers();

int stuntLevelCount();
std::string stuntLevelFile(int level);
// Throws engine::DataError for a broken file.
StuntLevelInfo stuntLevelInfo(int level);
// The level's template: a root "Level <n>" with every part below it and its MapConfigScript.
engine::Prefab stuntLevelPrefab(int level);
// The launch points and vehicle spawn of a level built from stuntLevelPrefab(level).
StuntLevel describeStuntLevel(engine::GameObject& root, int level);
// Reads every member; throws engine::DataError naming the file and member on the first fault.
void validateStuntLevel(int level);
// The level's picture for the level panel: its sky and course drawn into `size`, centred.
engine::Sprite stuntLevelPreview(int level, engine::Vec2 size);

}  // namespace game
