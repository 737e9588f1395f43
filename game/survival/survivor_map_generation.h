#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

// The survival arena's course, generated once before its first frame: a ground of rising stairs,
// landings and falling stairs out to x = 240 and beyond, three rows of floating platforms above it,
// launch pads on the landings and beside the platforms. Every fighter body part is released at
// the end, so the run starts at once. Placed on the survival arena by its slot "SurvivorMapGeneration".
class SurvivorMapGeneration : public engine::Component {
    ENGINE_COMPONENT("SurvivorMapGeneration")
public:
    // Templates are arena pieces (assets/arenas), cloned under the arena.
    std::string EscalierMonte = "arenas/escaliermonte.json";
    std::string EscalierDescend = "arenas/escalierdescend.json";
    std::string EscalierStable = "arenas/escalierstable.json";
    std::string Propulseur = "arenas/propulseur.json";
    std::string Plateform = "arenas/plateform.json";
    int TypeObject = 1;
    float profond = 6.1f;
    float escalierHauteur = 1.5f;
    float escalieStablerHauteur = 1.5f;
    float separationEntreElement = 17.66f;
    float separationEntreElement1 = 0;
    float separationEntreElement2 = 0;
    float separationEntreElement3 = 0;
    float separationHauteurElement1 = 15;
    float separationHauteurElement2 = 30;
    float separationHauteurElement3 = 45;
    int NumberReset = 1;

    // The course reaches this far along x before each pass may stop.
    static constexpr float kCourseEnd = 240;
    static constexpr float kGroundStep = 17.66f;
    // The launch pad's rotation: a quarter turn about z.
    static constexpr float kBoosterRotation = 90;

    // Every template file, for the start-up check of the game's data.
    static std::vector<std::string> templateFiles();
    // Registers the slot that puts the generator on an arena.
    static void addToArenas();

    // The three steps of the generation, in order; each draws from the engine's generator.
    void resetCourse();
    void groundPass();
    void upperPass();
    // Every fighter body part with a body loses its constraints.
    void releaseFighters();

    void start() override;
    void inspect(engine::Inspector& in) override;

private:
    void clone(const std::string& file, float x, float y, float rotation = 0);
    float& rowStart(int row);
    float rowHeight(int row) const;
};

}  // namespace game
