#pragma once
#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class barre;
class SurvivorMapGeneration;

// The survival part of a health bar (`barre` with SurvivalModeOff off): the running score, the
// end of a run with the best score and the skin reward, the end screen and its touches, and the
// revive a watched rewarded video pays for.
class SurvivalRun {
public:
    // The players' bars in a survival scene. They are not the duel's "BarreGauche" /
    // "BarreDroite": weapons take health off those, and survival health is only the chasers'.
    static constexpr const char* kFirstBar = "Barre Survie";
    static constexpr const char* kSecondBar = "Barre Survie 2";
    // The end screen's objects.
    static constexpr const char* kReplay = "Replay Survival";
    static constexpr const char* kWatchVideo = "Watch Video";
    static constexpr const char* kHome = "Survival Home";
    static constexpr const char* kScoreText = "Text Score";
    static constexpr const char* kBestText = "Best Text Score";
    // What the end hides (the chasers).
    static constexpr const char* kEraseTag = "efface";

    // The bar of the player a body part belongs to, or null.
    static barre* barOf(const engine::GameObject& part);
    static barre* bar(engine::Scene& scene, const char* name);
    // The generator of the bar's arena.
    static SurvivorMapGeneration* generator(const barre& bar);

    // The running display: the score rounded to the nearest whole number, halves to the even one.
    static std::string runningScore(float score);
    // The end screen's numbers: general float text, up to seven significant digits (12, 12.5).
    static std::string plainFloat(float value);

    // Each physics step of a survival bar: the revive when one was paid for, the score text, and
    // once the run has ended on this bar, the end screen's touches.
    static void step(barre& bar);
    // The end of a run on this bar, before its STOP is set: scores stored, reward, end screen.
    static void end(barre& bar, bool twoPlayerSurvival);
    // The end screen with `score`.
    static void endDisplay(barre& bar, float score);
    // A touch of the end screen at a screen position.
    static void finPartie(barre& bar, engine::Vec3 screenPosition);
    // Asks for a rewarded video that revives the run once it has been watched to its end.
    static void offerRevive(barre& bar);
    // Back into the run: end screen away, bodies released, chasers cleared, every bar full.
    static void revive(barre& bar);
};

}  // namespace game
