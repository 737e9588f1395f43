/*
 * Generates a survival course by cloning arena pieces at random steps along x. start hands the
 * arena's lethal zones and the life bars to the run, then calls resetCourse, groundPass, upperPass
 * and releaseFighters in that order. The passes use the position members as cursors: resetCourse
 * sets them to the start and the passes push them past kCourseEnd, so a pass run again without a
 * reset would add nothing.
 */
#include "game/survival/survivor_map_generation.h"

#include "engine/core/game_object.h"
#include "engine/core/inspector.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody2d.h"
#include "game/arena/arena_builder.h"
#include "game/fighter/barre.h"
#include "game/fighter/skinad.h"
#include "game/survival/survival_hazard.h"

namespace game {

namespace {

struct Params {
    int numberReset;
};

Params readParams(const DataNode& n) { return {n.integer("NumberReset", 1, {0, 100})}; }

void buildGenerator(engine::GameObject& slot, const Params& p) { slot.addComponent<SurvivorMapGeneration>().NumberReset = p.numberReset; }

}  // namespace

void SurvivorMapGeneration::addToArenas() {
    ArenaBuilder::registerHazard("SurvivorMapGeneration", &readParams, &buildGenerator);
}

// A default-built component supplies the paths, so the list follows the header's initialisers and
// not values changed on a live generator.
std::vector<std::string> SurvivorMapGeneration::templateFiles() {
    const SurvivorMapGeneration defaults;
    return {defaults.EscalierMonte, defaults.EscalierDescend, defaults.EscalierStable, defaults.Propulseur,
            defaults.Plateform};
}

void SurvivorMapGeneration::clone(const std::string& file, float x, float y, float rotation) {
    // Pieces go under the arena, so that they leave with it; z is the depth every element shares.
    engine::GameObject* arena = gameObject().parent() ? gameObject().parent() : &gameObject();
    engine::GameObject& piece = ArenaBuilder::buildPiece(scene(), file, *arena, {0, 0}, rotation);
    // This is a world position, so x and y stay course coordinates even if the arena itself is
    // offset.
    piece.transform().setPosition({x, y, profond});
    // The takeover in start covers what the arena held before the passes ran; pieces cloned later
    // need their own.
    SurvivalHazard::takeOver(piece);
}

// Returns a reference because upperPass advances the cursor through it. Any row but 1 or 2 means
// the third, so the caller has to filter out 0.
float& SurvivorMapGeneration::rowStart(int row) {
    return row == 1 ? separationEntreElement1 : row == 2 ? separationEntreElement2 : separationEntreElement3;
}

float SurvivorMapGeneration::rowHeight(int row) const {
    return row == 1 ? separationHauteurElement1 : row == 2 ? separationHauteurElement2 : separationHauteurElement3;
}

void SurvivorMapGeneration::resetCourse() {
    profond = 6.1f;
    escalierHauteur = 1.5f;
    escalieStablerHauteur = 1.5f;
    separationEntreElement = kGroundStep;
    TypeObject = 1;
    separationEntreElement1 = engine::Random::range(-10.0f, kGroundStep);
    // An upper row starts from its own draw plus half the start of the row below: a first start of
    // 10 and a draw of 4 give 4 + 5 = 9, and a third draw of -2 then gives -2 + 4.5 = 2.5.
    separationEntreElement2 = engine::Random::range(-10.0f, kGroundStep) + separationEntreElement1 * 0.5f;
    separationEntreElement3 = engine::Random::range(-10.0f, kGroundStep) + separationEntreElement2 * 0.5f;
    separationHauteurElement1 = 15;
    separationHauteurElement2 = 30;
    separationHauteurElement3 = 45;
}

// TypeObject cycles through 1 rise, 2 landing and 3 fall. After a reset the first three pieces
// stand at x 17.66, 35.32 and 52.98, and the next rise 30 to 59 further on. A landing at 239 leads
// to a fall at 256.66 and a last rise between 286.66 and 315.66, so the ground can run well past
// 240.
void SurvivorMapGeneration::groundPass() {
    // A landing is always pending when the pass stops: the ground ends past 240 after a rise.
    while (separationEntreElement < kCourseEnd || TypeObject != 2) {
        const float x = separationEntreElement;
        if (TypeObject == 1) {
            clone(EscalierMonte, x, escalierHauteur);
            separationEntreElement += kGroundStep;
            TypeObject = 2;
        } else if (TypeObject == 2) {
            clone(EscalierStable, x, escalierHauteur);
            TypeObject = 3;
            // Five of the six values place a launch pad, up to 10 to either side of the landing.
            if (engine::Random::rangeInclusive(0, 5) >= 1)
                clone(Propulseur, x + engine::Random::range(-10.0f, 10.0f), escalierHauteur, kBoosterRotation);
            separationEntreElement += kGroundStep;
        } else {
            clone(EscalierDescend, x, escalierHauteur);
            separationEntreElement += static_cast<float>(engine::Random::rangeInclusive(30, 59));
            TypeObject = 1;
        }
    }
}

void SurvivorMapGeneration::upperPass() {
    while (separationEntreElement1 < kCourseEnd || separationEntreElement2 < kCourseEnd ||
           separationEntreElement3 < kCourseEnd) {
        const int c = engine::Random::rangeInclusive(0, 2);
        // Row 0 and rows already past the end place nothing, and the loop draws again until the
        // three rows are done. c is drawn even then, so moving either draw changes the course that
        // a given random sequence produces.
        const int r = engine::Random::rangeInclusive(0, 3);
        if (r == 0) continue;
        float& x = rowStart(r);
        if (x >= kCourseEnd) continue;
        const float height = rowHeight(r);
        clone(Plateform, x, height);
        if (c != 1) clone(Propulseur, x + engine::Random::range(-10.0f, 10.0f), height, kBoosterRotation);
        x += static_cast<float>(engine::Random::rangeInclusive(30, 69));
    }
}

void SurvivorMapGeneration::releaseFighters() {
    for (skinad* part : scene().findObjectsOfType<skinad>(true))
        if (auto* body = part->getComponent<engine::Rigidbody2D>()) body->setConstraints(engine::RigidbodyConstraints2D::None);
}

void SurvivorMapGeneration::start() {
    // The arena's own lethal zones (the pit under it) end the run, not a duel round.
    if (engine::GameObject* arena = gameObject().parent()) SurvivalHazard::takeOver(*arena);
    // The survival bars end the run with this course's revives.
    for (barre* bar : scene().findObjectsOfType<barre>(true))
        if (!bar->SurvivalModeOff && !bar->survivalSystem) bar->survivalSystem = gameObject();
    resetCourse();
    groundPass();
    upperPass();
    releaseFighters();
}

void SurvivorMapGeneration::inspect(engine::Inspector& in) {
    in.field("EscalierMonte", EscalierMonte);
    in.field("EscalierDescend", EscalierDescend);
    in.field("EscalierStable", EscalierStable);
    in.field("Propulseur", Propulseur);
    in.field("Plateform", Plateform);
    in.field("TypeObject", TypeObject);
    in.field("profond", profond);
    in.field("escalierHauteur", escalierHauteur);
    in.field("escalieStablerHauteur", escalieStablerHauteur);
    in.field("separationEntreElement", separationEntreElement);
    in.field("separationEntreElement1", separationEntreElement1);
    in.field("separationEntreElement2", separationEntreElement2);
    in.field("separationEntreElement3", separationEntreElement3);
    in.field("separationHauteurElement1", separationHauteurElement1);
    in.field("separationHauteurElement2", separationHauteurElement2);
    in.field("separationHauteurElement3", separationHauteurElement3);
    in.field("NumberReset", NumberReset);
}

}  // namespace game
