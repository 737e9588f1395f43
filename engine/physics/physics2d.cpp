/*
 * Holds the process-wide physics settings, layer names and 32 x 32 collision matrix, and forwards
 * query calls to the current PhysicsWorld. Matrix rows are bit sets kept symmetric: bit b of row a
 * equals bit a of row b. A matrix change makes the running world refilter the affected colliders,
 * while settings are read again where they are used. Without a world, changes are still stored and
 * queries come back empty.
 */
#include "engine/physics/physics2d.h"

#include <box2d/b2_common.h>

#include <array>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

struct Globals {
    PhysicsSettings settings;
    std::array<std::uint32_t, 32> matrix;
    std::array<std::string, 32> names;
    Globals() { reset(); }
    void reset() {
        settings = PhysicsSettings{};
        matrix.fill(0xFFFFFFFFu);
        names.fill(std::string{});
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
    }
};

Globals& globals() {
    static Globals g;
    return g;
}

bool validLayer(int l) { return l >= 0 && l < 32; }

}  // namespace

PhysicsSettings& Physics2D::settings() { return globals().settings; }

// Box2D works in radians: 8 degrees becomes about 0.14, and a sleep tolerance of 2 degrees per
// second about 0.035. The target is a global, so the values are shared by every b2World in the
// process.
void applySolverSettings(const PhysicsSettings& s) {
    constexpr float kRadians = b2_pi / 180.0f;
    b2SolverSettings& b = b2_solverSettings;
    b.maxLinearCorrection = s.maxLinearCorrection;
    b.maxAngularCorrection = s.maxAngularCorrection * kRadians;
    b.maxTranslation = s.maxTranslationSpeed;
    b.baumgarte = s.baumgarteScale;
    b.toiBaumgarte = s.baumgarteTOIScale;
    b.timeToSleep = s.timeToSleep;
    b.linearSleepTolerance = s.linearSleepTolerance;
    b.angularSleepTolerance = s.angularSleepTolerance * kRadians;
}

void Physics2D::resetSettings() {
    globals().reset();
    if (auto* w = PhysicsWorld::current()) w->refilterLayers(0xFFFFFFFFu);
}

// Both rows are written to keep the matrix symmetric. Ignoring layers 3 and 5 clears bit 5 of row
// 3 and bit 3 of row 5, then refilters with bits 0x28.
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) return;
    auto& m = globals().matrix;
    const bool before = (m[a] >> b) & 1u;
    if (before == !ignore) return;
    if (ignore) {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
    if (auto* w = PhysicsWorld::current()) w->refilterLayers((1u << a) | (1u << b));
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return !layersCollide(a, b); }

// Out-of-range layers count as not colliding, so GetIgnoreLayerCollision answers true for them.
bool Physics2D::layersCollide(int a, int b) {
    if (!validLayer(a) || !validLayer(b)) return false;
    return (globals().matrix[a] >> b) & 1u;
}

std::uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    return validLayer(layer) ? globals().matrix[layer] : 0u;
}

// Goes through IgnoreLayerCollision so that the other rows follow: mask 0x1 on layer 4 leaves it
// meeting only layer 0 and clears bit 4 in rows 1 to 31.
void Physics2D::SetLayerCollisionMask(int layer, std::uint32_t mask) {
    if (!validLayer(layer)) return;
    for (int other = 0; other < 32; ++other) IgnoreLayerCollision(layer, other, !((mask >> other) & 1u));
}

void Physics2D::setLayerName(int layer, std::string name) {
    if (validLayer(layer)) globals().names[layer] = std::move(name);
}

int Physics2D::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would match the first of them, layer 3
    // by default.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (globals().names[i] == name) return i;
    return -1;
}

const std::string& Physics2D::LayerToName(int layer) {
    static const std::string none;
    return validLayer(layer) ? globals().names[layer] : none;
}

// Unknown names add nothing: "Default" and "Water" give 1 | 16 = 17.
std::uint32_t Physics2D::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

// The direction is normalised, so only its heading counts: from (0, 0) along (3, 4) with distance
// 10 the ray ends at (6, 8).
RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) {
    auto* w = PhysicsWorld::current();
    Vec2 dir = direction.normalized();
    // Written as a negation so that a NaN distance is turned away too.
    if (!w || dir == Vec2{} || !(distance >= 0)) return {};
    // An endless ray is cut at a length far beyond any level.
    const float length = distance == kInfinity ? 1e5f : distance;
    return w->raycast(origin, origin + dir * length, mask);
}

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, std::uint32_t mask) {
    auto* w = PhysicsWorld::current();
    return w ? w->raycast(start, end, mask) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, std::uint32_t mask) {
    std::vector<RaycastHit2D> out;
    auto* w = PhysicsWorld::current();
    Vec2 dir = direction.normalized();
    if (!w || dir == Vec2{} || !(distance >= 0)) return out;
    const float length = distance == kInfinity ? 1e5f : distance;
    w->raycastAll(origin, origin + dir * length, mask, out);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, std::uint32_t mask) {
    Collider2D* one[1] = {nullptr};
    return OverlapPointNonAlloc(point, one, mask) > 0 ? one[0] : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, std::uint32_t mask) {
    std::vector<Collider2D*> out;
    if (auto* w = PhysicsWorld::current()) w->overlapPointAll(point, mask, out);
    return out;
}

int Physics2D::OverlapPointNonAlloc(Vec2 point, std::span<Collider2D*> out, std::uint32_t mask) {
    auto* w = PhysicsWorld::current();
    return w ? w->overlapPoint(point, mask, out) : 0;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, std::uint32_t mask) {
    auto all = OverlapCircleAll(center, radius, mask);
    // The list is ordered by creation, so this is the oldest collider found, not the nearest.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, std::uint32_t mask) {
    std::vector<Collider2D*> out;
    if (auto* w = PhysicsWorld::current()) w->overlapCircleAll(center, radius, mask, out);
    return out;
}

}  // namespace engine
