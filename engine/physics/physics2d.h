#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

// Global solver and query settings, all in force at the next world step (our Box2D build reads
// its solver constants at run time). Defaults are Box2D's own.
struct PhysicsSettings {
    Vec2 gravity{0, -9.81f};
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;  // applied to every query
    // A ray starting inside a collider reports it at distance 0.
    bool queriesStartInColliders = true;
    bool callbacksOnDisable = true;  // exits are sent when a collider is disabled

    // Largest position fix per step for joints and contacts: higher = stiffer, more jitter.
    float maxLinearCorrection = 0.2f;
    float maxAngularCorrection = 8;  // degrees
    // Largest distance a body may move in one step (world units): a guard against blow-ups.
    float maxTranslationSpeed = 2;
    // Share of the overlap removed per step: higher = faster separation, more bounce.
    float baumgarteScale = 0.2f;
    float baumgarteTOIScale = 0.75f;
    // Rest time and speeds below which a body may fall asleep.
    float timeToSleep = 0.5f;
    float linearSleepTolerance = 0.01f;
    float angularSleepTolerance = 2;  // degrees per second
};

// Hands the solver settings to Box2D; the physics world calls it before every step.
void applySolverSettings(const PhysicsSettings& settings);

// The game-facing physics API: settings, the layer collision matrix, layer names and queries.
// Queries and matrix changes act on the running PhysicsWorld (none: no hit).
class Physics2D {
public:
    static PhysicsSettings& settings();
    static void resetSettings();  // defaults, full matrix, default layer names

    static Vec2 gravity() { return settings().gravity; }
    static void setGravity(Vec2 g) { settings().gravity = g; }
    static int velocityIterations() { return settings().velocityIterations; }
    static void setVelocityIterations(int n) { settings().velocityIterations = n < 1 ? 1 : n; }
    static int positionIterations() { return settings().positionIterations; }
    static void setPositionIterations(int n) { settings().positionIterations = n < 0 ? 0 : n; }

    // --- layers 0..31 and the 32 x 32 matrix (on by default). Takes effect at the next step.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static std::uint32_t GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, std::uint32_t mask);
    static bool layersCollide(int a, int b);
    // Named layers ("Default" = 0, "Ignore Raycast" = 2...); the game names its own.
    static void setLayerName(int layer, std::string name);
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static const std::string& LayerToName(int layer);
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);

    // --- queries (distance in world units; masks are layer bit sets)
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                std::uint32_t layerMask = LayerMask::DefaultRaycastLayers);
    static RaycastHit2D Linecast(Vec2 start, Vec2 end, std::uint32_t layerMask = LayerMask::DefaultRaycastLayers);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                std::uint32_t layerMask = LayerMask::DefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = LayerMask::Everything);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, std::uint32_t layerMask = LayerMask::Everything);
    // Allocation-free form: fills `out`, returns how many were found (at most out.size()).
    static int OverlapPointNonAlloc(Vec2 point, std::span<Collider2D*> out,
                                    std::uint32_t layerMask = LayerMask::Everything);
    static Collider2D* OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask = LayerMask::Everything);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                                     std::uint32_t layerMask = LayerMask::Everything);
};

}  // namespace engine
