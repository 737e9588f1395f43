#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "game/prefabs/tuning.h"

// Arena files (assets/arenas/<template>.json, e.g. map16.json for the template "Map16").
//
// Every arena is drawn and played in the same frame: x from -24 to 24 between the side walls of the
// duel scene (LimiteDeLaMap, assets/arenas/limits.json), a ceiling at y = 24, the fighters standing
// at x = -8 and x = 8 on ground whose top is at y = 0. Units are world units (metres); angles are
// degrees, counter-clockwise.
//
// {
//   "template": "Map16",                  the template name the match set-up clones (must match the file)
//   "name": "Greenhouse",                 shown in tools and logs
//   "backdrop": {                         the gradient behind everything
//     "start": [r, g, b], "end": [r, g, b],
//     "scale": [x, y, z], "position": [x, y, z]       optional: resize / move the backdrop object
//   },
//   "sky": "none" | "cloudsAndSun" | "clouds" | "set",
//        cloudsAndSun: clouds and sun shown; clouds: clouds shown before the colours are set;
//        set: clouds and sun shown after the arena is built, the sun moved by a random offset
//   "walls": { "active": true, "shift": {"index": 2, "up": 5} }   optional, default active
//   "healthBarsOnly": false,              true: the arena is fought with health bars (no lethal zone needed)
//   "spawns": [[-8, 0.5], [8, 0.5]],      optional: where the first and second fighter's feet start
//   "palette": { "rock": "#6b4f3a", ... }  named colours; any colour below may be "$rock"
//   "outline": "#1c1c24", "outlineWidth": 0.12     defaults of every element's outline
//   "elements": [ ... ]
// }
//
// Elements (drawn in file order within their sorting layer; "at" is the centre, "rotation" in degrees):
//   {"type": "block", "at": [x, y], "size": [w, h], "rotation": 0, "role": "ground",
//    "fill": c, "top": c, "topHeight": 0.35, "radius": 0.1, "pattern": "bricks"|"planks"|"stripes"|"dots",
//    "patternColor": c}
//        a solid box. role: "ground" (tag "sol"), "wall" (tag "mur"), "bouncy" (tag "rebond",
//        springy), "prop" (untagged scenery).
//   {"type": "polygon", "at": [x, y], "points": [[x, y], ...], ...same look and role as block}
//        a solid outline (ramps, hills, slopes); "top" caps the edges that face up.
//   {"type": "circle", "at": [x, y], "radius": r, ...}     a solid disc (boulders, bumpers)
//   {"type": "lethal", "hazard": "spikes"|"water"|"lava"|"acid"|"void"|"saw"|"laser",
//    "at": [x, y], "size": [w, h] (saw: "radius"), "rotation": 0, "trigger": bool, "bomb": bool}
//        a zone that ends the round on touch. Liquids, voids and lasers are triggers, spikes and saws
//        solid, unless "trigger" says otherwise; "bomb" also catches intangible parts.
//   {"type": "decor", "preset": "tree"|"pine"|"rock"|"mountain"|"hill"|"building"|"column"|"cloud"|
//    "bush"|"cactus"|"crystal"|"moon"|"stars"|"lamp"|"flag"|"grass",
//    "at": [x, y], "size": [w, h], "color": c, "color2": c, "z": 5, "layer": "Background", "order": 0}
//        scenery without collision; "parts" instead of "preset" gives explicit sprite parts:
//        [{"shape": "rectangle"|"roundedBox"|"circle"|"capsule"|"polygon"|"ring"|"triangle",
//          "size": [w, h], "offset": [x, y], "rotation": 0, "color": c, "radius": r, "points": [...],
//          "outline": true}]
//   {"type": "slot", "hazard": "Trap", "at": [x, y], "rotation": 0, "look": {decor}, ...parameters}
//        an arena hazard: the object is built by the hazard's own builder (see below). "look" (optional,
//        the members of a decor element) draws a sprite on the object first; the scenery movers use it.
//
// Hazards a slot may name, with their parameters (all optional unless marked; defaults in
// assets/tuning/hazards.json; sizes in world units, counters in physics steps, times in seconds):
//   Trap                mine lying on "at": "ColorGrenade" armed colour, "radius", "blast"
//   TimeBomb            loose count-down bomb with its label: "radius", "mass", "blast"
//   chutebloc           block 7.06 x 2.39 that shrinks away once touched
//   BlockDes            crate worn by weapon hits: "size", "Block" (hit sounds, default true),
//                       "loose" (a dynamic crate, default false), "mass"
//   banana              peel lying on "at": "size"
//   electricity         field centred on "at": "size"
//   MovibleObject       platform: "size", "Moove1"/"Moove2" speeds [x, y] per second in its own frame,
//                       "time1Max"/"time2Max" leg steps, "timePauseMax" pause steps
//   blockrepul          bounce pad: "size", "bounciness"
//   PropulseurPosition  crate that climbs out of the ground it is sunk in: "size", "mass"
//   TNTScript           crate: "size", "breakForce" (impact speed), "mass", "blast"
//   BombEffector        a lone blast, switched off until something switches it on: "blast"
//   Createrrain         crate spawner: "MinPosition", "MaxPosition" (x, required), "hauteurObjectmin",
//                       "hauteurObjectmax" (y, required), "fireTime", "TimeDepartBloc", "pooledAmount",
//                       "size" and "mass" of the crates
//   MeteoreApparition   meteor spawner: "MinPosition", "MaxPosition" (x offsets, required), "fireTime",
//                       "pooledAmount", "Enable" (default true), "radius", "mass", "lifeSteps" of the meteors
//   MeteorScript        stunt meteor shower: "pointSpawn" [[x, y]...] (required), "number", "secondsDrop",
//                       "radius", "mass", "lifeSteps"
//   Parralax            needs "look": "Speed" (required), "AdaptColor"
//   waveModulation      needs "look", drawn at its starting width: "scale" (starting horizontal scale, 0.04)
//   bgAutomove          needs "look": "target" (object name, default "Main Camera"), "smoother"
//   CopieSprite         needs "look": "copy" (required: the name of an earlier element with a sprite)
//   "blast": {"radius", "force", "pushSteps"} overrides the explosion's tuning values.
// Solid elements (block, polygon, circle) and saws may carry "roundGo": {"turnSpeed": deg per step}:
// they become kinematic and start turning 150 steps into the round. Any element may set "name",
// "tag" and "layer" (physics layer number; for decor the sorting layer name) to override its defaults. Under every arena the builder
// adds the void "Vide": a lethal trigger far below, so whatever falls out ends the round.
//
// Ranges (a value outside them, or one that is not finite, is a malformed file): coordinates ("at",
// "offset", points, spawns, backdrop scale and position, wall shift "up") -1000..1000; sizes 0.01..1000
// on each axis; rotations -3600..3600; circle and saw radii 0.01..100; corner radii and "topHeight"
// 0..100; "outlineWidth" 0..10; "turnSpeed" -360..360; "z" -1000..1000; "order" -32768..32767;
// physics "layer" 0..31; wall shift "index" 0..63; colour components 0..1; polygons at most 64 points.

namespace game {

// Marks a lethal zone of an arena and says what kind it is; the same object carries the round-end
// component `endgame`, which does the ending.
class LethalZone : public engine::Component {
    ENGINE_COMPONENT("LethalZone")
public:
    std::string hazard;  // "spikes", "water", "void"...
    bool Bomb = false;   // also catches intangible parts (layer 20)
    void inspect(engine::Inspector& in) override;
};

enum class ArenaSky { None, CloudsAndSun, Clouds, Set };

// The set-up part of an arena file: what the match set-up applies around the clone.
struct ArenaInfo {
    std::string file;
    std::string templateName;
    std::string name;
    engine::Color backdropStart;
    engine::Color backdropEnd;
    bool hasBackdropScale = false;
    engine::Vec3 backdropScale{};
    bool hasBackdropPosition = false;
    engine::Vec3 backdropPosition{};
    ArenaSky sky = ArenaSky::None;
    bool wallsActive = true;
    int wallShiftIndex = -1;  // -1: no wall moves
    float wallShiftUp = 0;
    bool healthBarsOnly = false;
    engine::Vec2 spawns[2] = {{-8, 0.5f}, {8, 0.5f}};
};

class ArenaBuilder {
public:
    // Physics layers of arena scenery: solid ground and walls, and moving scenery.
    static constexpr int kSceneryLayer = 10;
    static constexpr int kMovingSceneryLayer = 16;

    // "arenas/map16.json" for "Map16".
    static std::string fileForTemplate(std::string_view templateName);

    static ArenaInfo info(const std::string& file);
    // Builds the arena below a new root object named after its template and returns the root.
    static engine::GameObject& build(engine::Scene& scene, const std::string& file);
    // The same from a document in memory, reported under the given file name.
    static engine::GameObject& build(engine::Scene& scene, const nlohmann::json& document, const std::string& file);
    // A piece of an arena (a template cloned many times): the file's elements under a new object
    // named after its template, placed at `at` and turned by `rotation` under `parent`, with no
    // pit of its own (the arena it joins has one).
    static engine::GameObject& buildPiece(engine::Scene& scene, const std::string& file, engine::GameObject& parent,
                                          engine::Vec2 at, float rotation);
    // Reads every member of the file, throwing engine::DataError "file: member ... " on the first fault.
    static void validate(const std::string& file);
    // The same checks on a document in memory, reported under the given file name.
    static void validate(const nlohmann::json& document, const std::string& file);

    // Called for every lethal zone built, after its `endgame` is attached (tools, tests, hazards).
    using LethalZoneHook = std::function<void(engine::GameObject&, LethalZone&)>;
    static void setLethalZoneHook(LethalZoneHook hook);

    // The arena hazards by class name ("Trap", "MovibleObject"...). Each hazard's own file registers
    // how it is built on a slot and how its parameters are checked; the check runs whenever a file
    // is read, so a broken hazard entry stops the start with the file and member named.
    using HazardBuilder = std::function<void(engine::GameObject& slot, const DataNode& params)>;
    using HazardCheck = std::function<void(const DataNode& params)>;
    static void registerHazard(std::string type, HazardBuilder builder, HazardCheck check);
    // One parameter reader serves both: the check reads, the build reads and then builds.
    template <class Params>
    static void registerHazard(std::string type, Params (*read)(const DataNode&),
                               void (*build)(engine::GameObject&, const Params&)) {
        registerHazard(
            std::move(type), [read, build](engine::GameObject& slot, const DataNode& n) { build(slot, read(n)); },
            [read](const DataNode& n) { (void)read(n); });
    }
    // The hazard classes a slot may name, sorted.
    static std::vector<std::string> hazardTypes();
    // Builds / checks a registered hazard by name outside an arena file (the stunt levels place
    // them too); false when no hazard has that name.
    static bool buildHazard(const std::string& type, engine::GameObject& slot, const DataNode& params);
    static bool checkHazard(const std::string& type, const DataNode& params);
};

}  // namespace game
