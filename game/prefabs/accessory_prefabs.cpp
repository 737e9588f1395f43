/*
 * Draws the head accessories from vector shapes and hangs them on a fighter's head. One id ties
 * everything together: it is the index into kAccessories, the case in drawing() and the number on
 * the marker component, so an entry can't be moved in one place alone. The small shape helpers
 * give the parts a common outline, drawing() assembles them in head radii around the head's
 * centre, and attachAccessory() scales the result to a real head and leaves it switched off.
 * addFighterAccessories() does this for each id in turn and then switches on the one the game
 * manager has chosen.
 */
#include "game/prefabs/accessory_prefabs.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_manager.h"
#include "game/fighter/player_direction.h"
#include "game/weapons/skin_bleu.h"
#include "game/fighter/skin_orientation.h"
#include "game/weapons/skin_rouge.h"

namespace game {

namespace {

using engine::Color;
using engine::Sprite;
using engine::SpritePart;
using engine::SpriteShape;
using engine::Vec2;

// Free ones use bit 0, owned from the start; the others one reward bit each, 1..25, so that
// the veterans' bits 13..22 hand over ids 16..25.
constexpr std::array<AccessoryInfo, kAccessoryCount> kAccessories = {{
    {"Nothing", 0, true, 6},
    {"Cat ears", 0, false, 6},
    {"Top hat", 0, false, 6},
    {"Cap", 0, false, 6},
    {"Scarf", 1, false, 6},
    {"Sunglasses", 2, false, 7},
    {"Ninja band", 3, false, 6},
    {"Crown", 4, false, 6},
    {"Spartan helmet", 5, false, 6},
    {"Samurai helmet", 6, false, 6},
    {"Cowboy hat", 7, false, 6},
    {"Wizard hat", 8, false, 6},
    {"Santa hat", 9, false, 6},
    {"Viking helmet", 10, false, 6},
    {"Wrestler mask", 11, false, 6},
    {"Pirate hat", 12, false, 6},
    {"Halo", 13, false, 6},
    {"Devil horns", 14, false, 6},
    {"Hard hat", 15, false, 6},
    {"Moustache", 16, false, 7},
    {"Ninja mask", 17, false, 6},
    {"Beanie", 18, false, 6},
    {"Headphones", 19, false, 6},
    {"Diving mask", 20, false, 7},
    {"Bow", 21, false, 6},
    {"Laser visor", 22, false, 7},
    {"Knight helmet", 23, false, 8},
    {"Straw hat", 24, false, 6},
    {"Space helmet", 25, false, 8},
}};

constexpr float kOutline = 0.14f;  // in head radii: about the body's outline on a fighter
const Color kInk = Color::rgb(28, 28, 36);

// Splits 0xRRGGBB into its bytes and turns the 0..1 alpha into 0..255. The added half rounds to
// nearest before the cast cuts off: 0.45 gives 114.75, then 115.25, so 115 and not 114. The alpha
// isn't clamped here, so callers must keep it within 0..1.
Color hex(int rgb, float a = 1) {
    return Color::rgb((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, static_cast<int>(a * 255.0f + 0.5f));
}

// A part with the common outline; `detail` parts (bands, gems, stripes) draw a thin one of their own.
SpritePart shape(SpriteShape kind, Vec2 size, Vec2 at, Color c, bool detail = false, float rotation = 0) {
    SpritePart p = SpritePart::painted(kind, size, at, c, rotation, detail ? 0.05f : kOutline, kInk);
    p.detail = detail;
    return p;
}

SpritePart rect(Vec2 size, Vec2 at, Color c, bool detail = false, float rotation = 0) {
    return shape(SpriteShape::Rectangle, size, at, c, detail, rotation);
}
// The radius is in the same unit as the size, and the drawings keep it to at most half the shorter
// side. At exactly half, as with 0.1 on the 0.2 high tails of the ninja band, the ends come out
// fully round.
SpritePart rounded(Vec2 size, float radius, Vec2 at, Color c, bool detail = false, float rotation = 0) {
    SpritePart p = shape(SpriteShape::RoundedBox, size, at, c, detail, rotation);
    p.cornerRadius = radius;
    return p;
}
SpritePart ellipse(Vec2 size, Vec2 at, Color c, bool detail = false, float rotation = 0) {
    return shape(SpriteShape::Circle, size, at, c, detail, rotation);
}
SpritePart capsule(Vec2 size, Vec2 at, Color c, bool detail = false, float rotation = 0) {
    return shape(SpriteShape::Capsule, size, at, c, detail, rotation);
}
// The outline comes from the points, given relative to `at`, so the size stays at 1 by 1. For
// example, the crown's middle tip {0, 0.48} placed at {0, 1.16} ends up 1.64 head radii above the
// head's centre.
SpritePart polygon(std::vector<Vec2> points, Vec2 at, Color c, bool detail = false) {
    SpritePart p = shape(SpriteShape::Polygon, {1, 1}, at, c, detail);
    p.points = std::move(points);
    return p;
}
SpritePart ring(Vec2 size, float thickness, Vec2 at, Color c, bool detail = false) {
    SpritePart p = shape(SpriteShape::Ring, size, at, c, detail);
    p.thickness = thickness;
    return p;
}

// The cap of a circle of radius r above the chord at height `base` (relative to the centre).
std::vector<Vec2> dome(float r, float base, int segments = 20) {
    // The points run from the right end of the chord over the top to the left end, and the
    // polygon's closing edge is the flat base. With r = 1.1 and base = -0.2 the angles go from
    // about -10.5 to 190.5 degrees, a little more than a half circle. `segments` must be at least
    // 1, since it divides the sweep.
    std::vector<Vec2> pts;
    // The clamp keeps asin within its domain. A base at or above r would then shrink the cap to
    // the single top point instead of giving NaN coordinates.
    const float a0 = std::asin(std::fmax(-1.0f, std::fmin(1.0f, base / r)));
    const float a1 = std::numbers::pi_v<float> - a0;
    for (int i = 0; i <= segments; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// A five-pointed star detail.
SpritePart star(Vec2 at, float diameter, Color c) {
    // Copies the one part out of a ready-made star sprite, so it outlives that temporary. It
    // doesn't pass through shape(), which is why the outline, the ink colour and the detail flag
    // have to be set by hand below; a change to the common detail style must be repeated here.
    SpritePart p = engine::Sprite::star(5, diameter, diameter * 0.45f, c).parts().front();
    p.offset = at;
    p.tinted = false;
    p.outlineWidth = 0.04f;
    p.outlineColor = kInk;
    p.detail = true;
    return p;
}

// Keeps the order of the list, and the drawings count on it: they go from back to front, with
// large base shapes first and bands, gems and glints last.
Sprite make(std::initializer_list<SpritePart> parts) {
    Sprite s;
    for (const SpritePart& p : parts) s.add(p);
    return s;
}

Sprite catEars() {
    Sprite s;
    // The two ears aren't placed symmetrically about the head's centre, so mirroring the drawing
    // for the second player does shift them.
    for (float x : {-0.5f, 0.42f}) {
        // White as the base lets the tint decide the colour. That tint reaches the sprite through
        // the renderer's colour, which attachAccessory() sets for kSkinColoredAccessory; the inner
        // triangle keeps its own pink.
        SpritePart ear = polygon({{-0.36f, -0.3f}, {0.36f, -0.3f}, {0.02f, 0.42f}}, {x, 1.02f}, Color::white());
        ear.tinted = true;  // the fighter's own skin colour
        s.add(ear);
        s.add(polygon({{-0.18f, -0.16f}, {0.18f, -0.16f}, {0.01f, 0.22f}}, {x, 1.0f}, hex(0xf29bb5), true));
    }
    return s;
}

// Coordinates are in head radii with the head's centre at the origin, so y = 1 is the top of the
// head, and +x is the way the face looks. Ellipse and box sizes are full widths, while dome()
// takes a radius. A new accessory needs a case here with the same number as its row in
// kAccessories.
Sprite drawing(int id) {
    const Color gold = hex(0xf5c542), red = hex(0xd63b3b), dark = hex(0x2b2d42), white = Color::white();
    switch (id) {
        case 1: return catEars();
        case 2:  // top hat
            // The crown is 1.15 high around 1.48 and so starts at about 0.9, below the brim's
            // upper edge at 0.96. That overlap keeps a gap from opening between them.
            return make({rounded({2.2f, 0.24f}, 0.1f, {0, 0.84f}, dark), rect({1.3f, 1.15f}, {0, 1.48f}, dark),
                         rect({1.3f, 0.24f}, {0, 1.04f}, red, true)});
        case 3:  // cap, visor forward
            // The visor comes first so that the dome hides its back end. It reaches from about
            // 0.26 to 1.5 in x, and the dome's edge is at 1.02, which leaves roughly half a head
            // radius sticking out in front.
            return make({capsule({1.25f, 0.22f}, {0.88f, 0.62f}, hex(0x2563eb)),
                         polygon(dome(1.02f, 0.0f), {0, 0.56f}, hex(0x3b82f6)),
                         ellipse({0.22f, 0.14f}, {0, 1.6f}, white, true)});
        case 4:  // scarf
            // The hanging end and the stripe near its tip share the 12 degree turn; change both
            // together or the stripe no longer lies across the cloth.
            return make({rounded({0.42f, 1.0f}, 0.16f, {-0.5f, -1.55f}, red, false, 12),
                         capsule({1.9f, 0.5f}, {0, -1.02f}, red), rect({0.12f, 0.46f}, {-0.25f, -1.02f}, white, true),
                         rect({0.12f, 0.46f}, {0.25f, -1.02f}, white, true),
                         rect({0.38f, 0.1f}, {-0.5f, -1.85f}, white, true, 12)});
        case 5:  // sunglasses
            // Both lenses sit at positive x because the head is seen turned towards +x, and the
            // long bar behind them is the arm running to the back of the head.
            return make({rect({0.95f, 0.08f}, {-0.3f, 0.16f}, dark, true),
                         rounded({0.44f, 0.34f}, 0.12f, {0.18f, 0.1f}, hex(0x111111)),
                         rounded({0.44f, 0.34f}, 0.12f, {0.66f, 0.1f}, hex(0x111111)),
                         rect({0.12f, 0.06f}, {0.42f, 0.18f}, hex(0x111111), true),
                         ellipse({0.12f, 0.08f}, {0.1f, 0.17f}, hex(0xffffff, 0.6f), true),
                         ellipse({0.12f, 0.08f}, {0.58f, 0.17f}, hex(0xffffff, 0.6f), true)});
        case 6:  // ninja headband with tails
            return make({rounded({0.6f, 0.2f}, 0.1f, {-1.2f, 0.36f}, red, false, 25),
                         rounded({0.6f, 0.2f}, 0.1f, {-1.22f, 0.16f}, red, false, -12),
                         rounded({1.92f, 0.32f}, 0.12f, {0, 0.46f}, red),
                         rounded({0.34f, 0.22f}, 0.05f, {0.62f, 0.46f}, hex(0xd1d5db), true)});
        case 7:  // crown
            return make({polygon({{-0.62f, -0.28f}, {0.62f, -0.28f}, {0.74f, 0.36f}, {0.36f, 0.06f}, {0, 0.48f},
                                  {-0.36f, 0.06f}, {-0.74f, 0.36f}},
                                 {0, 1.16f}, gold),
                         ellipse({0.2f, 0.2f}, {0, 1.02f}, red, true), ellipse({0.14f, 0.14f}, {-0.4f, 1.0f}, hex(0x3b82f6), true),
                         ellipse({0.14f, 0.14f}, {0.4f, 1.0f}, hex(0x22c55e), true)});
        case 8:  // spartan helmet: crest, cap and cheek guard, the face open under the eyes
            return make({ellipse({1.9f, 0.6f}, {-0.15f, 1.2f}, red), polygon(dome(1.1f, -0.2f), {0, 0}, hex(0xc98b2b)),
                         polygon({{-0.25f, 0.2f}, {0.3f, 0.2f}, {0.22f, -0.5f}, {-0.12f, -0.42f}}, {0.82f, -0.3f}, hex(0xc98b2b)),
                         polygon({{-0.4f, 0}, {0.3f, 0.75f}, {-0.2f, 0.9f}, {-0.95f, 0.1f}}, {-0.3f, -0.55f}, hex(0xb07722)),
                         rect({1.9f, 0.14f}, {0, 0.5f}, hex(0x7a4a12), true)});
        case 9:  // samurai kabuto: dome, neck guard, golden horns
            return make({polygon({{-1.25f, 0.2f}, {0.3f, 0.2f}, {0.1f, -0.55f}, {-1.0f, -0.75f}}, {0, 0}, hex(0x1e3a5f)),
                         polygon(dome(1.1f, 0.05f), {0, 0.18f}, hex(0x1e3a5f)),
                         polygon({{0, 0}, {0.5f, 0.9f}, {0.3f, 0.95f}, {-0.1f, 0.15f}}, {0.45f, 0.9f}, gold),
                         polygon({{0, 0}, {-0.35f, 1.0f}, {-0.55f, 0.92f}, {-0.15f, 0.05f}}, {0.55f, 0.9f}, gold),
                         ellipse({0.26f, 0.26f}, {0.5f, 0.95f}, red, true)});
        case 10:  // cowboy hat
            return make({polygon({{-1.45f, 0.1f}, {-1.1f, -0.12f}, {1.1f, -0.12f}, {1.45f, 0.1f}, {1.1f, 0.02f},
                                  {-1.1f, 0.02f}},
                                 {0, 0.8f}, hex(0x8b5a2b)),
                         rounded({1.3f, 0.85f}, 0.3f, {0, 1.2f}, hex(0xa0522d)),
                         rect({1.3f, 0.18f}, {0, 0.94f}, hex(0x3f2a14), true)});
        case 11:  // wizard hat
            return make({polygon({{-0.82f, -0.55f}, {0.82f, -0.55f}, {-0.3f, 1.2f}}, {0, 1.45f}, hex(0x6d28d9)),
                         ellipse({2.4f, 0.36f}, {0, 0.88f}, hex(0x5b21b6)),
                         star({0.05f, 1.35f}, 0.42f, gold)});
        case 12:  // santa hat
            return make({polygon({{-0.95f, -0.3f}, {0.95f, -0.3f}, {0.2f, 0.55f}, {-1.2f, 0.35f}}, {0, 1.1f}, red),
                         capsule({2.05f, 0.42f}, {0, 0.82f}, white), ellipse({0.45f, 0.45f}, {-1.25f, 1.45f}, white)});
        case 13:  // viking helmet
            return make({polygon({{0, 0}, {-0.55f, 0.15f}, {-0.85f, 0.7f}, {-0.45f, 0.3f}}, {-0.8f, 0.55f}, hex(0xf1e3c6)),
                         polygon({{0, 0}, {0.55f, 0.15f}, {0.85f, 0.7f}, {0.45f, 0.3f}}, {0.8f, 0.55f}, hex(0xf1e3c6)),
                         polygon(dome(1.08f, 0.0f), {0, 0.35f}, hex(0x9ca3af)),
                         rect({2.12f, 0.26f}, {0, 0.4f}, hex(0x8b5a2b), true), rect({0.22f, 1.0f}, {0.1f, 0.9f}, hex(0x6b7280), true)});
        case 14:  // wrestler mask
            // A width of 2.06 is just over the head's diameter of 2, so the mask covers the whole
            // head with a thin margin. The eye patches have to follow it in the list.
            return make({ellipse({2.06f, 2.06f}, {0, 0}, hex(0xdc2626)),
                         ellipse({0.56f, 0.66f}, {0.18f, 0.1f}, white, true), ellipse({0.56f, 0.66f}, {0.64f, 0.1f}, white, true),
                         polygon({{-0.5f, 0}, {-0.25f, 0.3f}, {0, 0}, {0.25f, 0.3f}, {0.5f, 0}, {0, -0.2f}}, {0.1f, 0.62f}, gold, true),
                         ellipse({0.5f, 0.2f}, {0.55f, -0.5f}, white, true)});
        case 15:  // pirate tricorn
            return make({polygon({{-1.3f, -0.2f}, {1.3f, -0.2f}, {0.9f, 0.2f}, {0.5f, 0.55f}, {-0.5f, 0.55f}, {-0.9f, 0.2f}},
                                 {0, 1.0f}, hex(0x1f1f24)),
                         ellipse({0.34f, 0.3f}, {0.1f, 1.2f}, white, true), rect({2.3f, 0.1f}, {0, 0.84f}, gold, true)});
        case 16:  // halo
            // The ring's lower edge is near 1.5 - 0.21 = 1.29, clear of the head's top at 1, so it
            // appears to float.
            return make({ring({1.5f, 0.42f}, 0.13f, {0, 1.5f}, gold)});
        case 17:  // devil horns
            return make({polygon({{-0.28f, -0.2f}, {0.22f, -0.2f}, {-0.3f, 0.45f}}, {-0.45f, 1.0f}, red),
                         polygon({{-0.22f, -0.2f}, {0.28f, -0.2f}, {0.3f, 0.45f}}, {0.5f, 1.0f}, red)});
        case 18:  // hard hat
            return make({capsule({2.4f, 0.24f}, {0.1f, 0.42f}, hex(0xfacc15)),
                         polygon(dome(1.02f, 0.0f), {0, 0.44f}, hex(0xfde047)),
                         rounded({0.3f, 0.9f}, 0.12f, {0, 0.95f}, hex(0xeab308), true)});
        case 19:  // moustache
            return make({ellipse({0.5f, 0.22f}, {0.55f, -0.32f}, hex(0x5b3a1e), false, 18),
                         ellipse({0.5f, 0.22f}, {0.95f, -0.32f}, hex(0x5b3a1e), false, -18)});
        case 20:  // ninja mask
            return make({ellipse({2.06f, 2.06f}, {0, 0}, hex(0x18181b)),
                         rounded({0.92f, 0.46f}, 0.2f, {0.45f, 0.1f}, hex(0xe8c7a0), true),
                         rounded({0.5f, 0.16f}, 0.08f, {-1.08f, 0.2f}, hex(0x18181b), false, 25)});
        case 21:  // beanie with pompom
            return make({ellipse({0.5f, 0.5f}, {0, 1.42f}, hex(0xfef08a)),
                         polygon(dome(1.06f, 0.0f), {0, 0.32f}, hex(0x16a34a)),
                         rounded({2.16f, 0.44f}, 0.18f, {0, 0.38f}, hex(0x15803d)),
                         rect({2.0f, 0.1f}, {0, 0.85f}, hex(0xfef08a), true)});
        case 22:  // headphones
            return make({rounded({0.24f, 1.25f}, 0.1f, {-0.12f, 0.85f}, dark),
                         rounded({0.55f, 0.8f}, 0.24f, {-0.12f, 0.0f}, red), rounded({0.3f, 0.55f}, 0.12f, {-0.12f, 0.0f}, dark, true)});
        case 23:  // diving mask and snorkel
            // The glass is only 45 percent opaque, so what lies behind it still shows through.
            return make({capsule({0.2f, 1.5f}, {-0.55f, 0.85f}, hex(0xf97316)), rect({1.6f, 0.14f}, {-0.4f, 0.12f}, dark, true),
                         rounded({0.96f, 0.62f}, 0.2f, {0.42f, 0.1f}, hex(0x67e8f9, 0.45f)),
                         ellipse({0.18f, 0.12f}, {0.2f, 0.26f}, hex(0xffffff, 0.7f), true)});
        case 24:  // bow
            return make({polygon({{0, 0}, {-0.5f, 0.3f}, {-0.5f, -0.3f}}, {-0.2f, 1.05f}, hex(0xec4899)),
                         polygon({{0, 0}, {0.5f, 0.3f}, {0.5f, -0.3f}}, {-0.2f, 1.05f}, hex(0xec4899)),
                         ellipse({0.24f, 0.24f}, {-0.2f, 1.05f}, hex(0xf472b6))});
        case 25:  // laser visor
            return make({rect({1.5f, 0.12f}, {-0.3f, 0.12f}, dark, true),
                         rounded({1.0f, 0.32f}, 0.14f, {0.42f, 0.12f}, hex(0xef4444, 0.85f)),
                         rect({0.9f, 0.06f}, {0.42f, 0.14f}, hex(0xfecaca), true)});
        case 26:  // knight helmet with plume
            // The plume is listed before the helmet, which hides its lower part and makes it seem
            // to grow out of the metal.
            return make({ellipse({0.7f, 1.2f}, {-0.5f, 1.15f}, red, false, 30), ellipse({2.14f, 2.14f}, {0, 0}, hex(0xa1a1aa)),
                         rect({0.95f, 0.12f}, {0.5f, 0.14f}, hex(0x18181b), true),
                         rect({0.12f, 1.9f}, {0.3f, 0}, hex(0x71717a), true)});
        case 27:  // straw hat
            return make({ellipse({2.9f, 0.42f}, {0, 0.72f}, hex(0xe9c46a)), ellipse({1.5f, 0.85f}, {0, 1.0f}, hex(0xf4d58d)),
                         rect({1.46f, 0.16f}, {0, 0.82f}, red, true)});
        case 28:  // space helmet
            // The bubble's radius is 1.35 and the antenna covers 1.35 to 1.95, so it stands right
            // on the rim. The disc is faint to leave the face visible, and the ring of the same
            // size gives it a solid edge.
            return make({capsule({0.08f, 0.6f}, {0, 1.65f}, hex(0x9ca3af)), ellipse({0.22f, 0.22f}, {0, 1.98f}, red),
                         ellipse({2.7f, 2.7f}, {0, 0}, hex(0xbfdbfe, 0.28f)), ring({2.7f, 2.7f}, 0.12f, {0, 0}, white, true),
                         ellipse({0.5f, 0.22f}, {0.6f, 0.85f}, hex(0xffffff, 0.7f), true, -30)});
        // Id 0, the "Nothing" entry, ends up here as well as any unknown id: both give a sprite
        // without parts.
        default: return {};
    }
}

}  // namespace

const AccessoryInfo& accessoryInfo(int id) {
    // An id outside the table falls back to entry 0 rather than reading past the array. The
    // reference points into a constant table, so callers may keep it.
    return kAccessories[static_cast<std::size_t>(id >= 0 && id < kAccessoryCount ? id : 0)];
}

Sprite accessorySprite(int id) { return drawing(id); }

// Creates the accessory as a child of the head and returns it inactive; showing it is up to the
// caller. The marker component differs by player but carries the same unlock data from the table.
engine::GameObject& attachAccessory(engine::GameObject& head, int id, bool secondPlayer, float headRadius,
                                    Color skinColor) {
    const AccessoryInfo& info = accessoryInfo(id);
    engine::Scene& scene = head.scene();
    engine::GameObject& o = scene.createObject(std::string("Accessory ") + std::string(info.name), &head);
    o.setLayer(head.layer());
    o.transform().setLocalPosition({0, 0, 0});
    o.transform().setLocalRotation(0);
    // The head may be scaled itself: the drawing follows its radius in world units.
    const engine::Vec3 hs = head.transform().lossyScale();
    // Dividing by the head's scale cancels it out: for a radius of 0.42 on a head scaled by 2 the
    // local scale is 0.21, which is 0.42 again in the world. A zero scale on an axis would divide
    // by zero, so the plain radius is used there.
    const float sx = hs.x != 0 ? headRadius / hs.x : headRadius, sy = hs.y != 0 ? headRadius / hs.y : headRadius;
    o.transform().setLocalScale({sx, sy, 1});
    auto& r = o.addComponent<engine::SpriteRenderer>(accessorySprite(id));
    // Shares the head's sorting layer so that the order within the layer decides what covers what;
    // a head without a renderer means layer 0.
    r.sortingLayer = head.getComponent<engine::SpriteRenderer>() ? head.getComponent<engine::SpriteRenderer>()->sortingLayer : 0;
    r.sortingOrder = info.sortingOrder;
    // The drawings face +x, so the second player's are mirrored.
    r.flipX = secondPlayer;
    if (id == kSkinColoredAccessory) r.color = skinColor;
    // A generic lambda, because the two marker types are separate classes that merely have the
    // same three fields.
    auto mark = [&](auto& marker) {
        marker.num = id;
        marker.UnlockNum = info.UnlockNum;
        marker.Accessible = info.Accessible;
    };
    if (secondPlayer) mark(o.addComponent<SkinRouge>());
    else mark(o.addComponent<SkinBleu>());
    o.setActive(false);
    return o;
}

// Without a head object nothing is added. The two fighters use different object names, so
// secondPlayer must match the fighter passed in or the lookup fails.
void addFighterAccessories(engine::GameObject& fighter, bool secondPlayer) {
    engine::GameObject* head = fighter.findDescendant(secondPlayer ? "Tete (3)" : "Tete");
    if (!head) return;
    // Used when the head has no circle collider to take the radius from.
    float radius = 0.42f;
    if (auto* c = head->getComponent<engine::CircleCollider2D>()) radius = c->radius();
    Skirmish::GameManager* gm = Skirmish::GameManager::instance.get();
    // Without a game manager the choice falls to 0, "Nothing", and the skin colour below is read
    // from the head's renderer, or stays white if there is none.
    const int chosen = gm ? (secondPlayer ? gm->AccesorieR : gm->AccesorieB) : 0;
    Color skin = Color::white();
    if (gm) skin = secondPlayer ? gm->skinColor2 : gm->skinColor;
    else if (auto* r = head->getComponent<engine::SpriteRenderer>()) skin = r->color;
    // Stays null when the hand object or its component is missing, and is passed on to each
    // SkinOrientation in that state.
    PlayerDirection* steering = nullptr;
    if (engine::GameObject* hand = fighter.findDescendant(secondPlayer ? "bout2" : "bout"))
        steering = hand->getComponent<PlayerDirection>();

    // Stays open until the function returns, so it also covers the SkinOrientation fields, which
    // are filled in only after addComponent.
    engine::Scene::BuildScope scope(fighter.scene());
    for (int id = 0; id < kAccessoryCount; ++id) {
        engine::GameObject& o = attachAccessory(*head, id, secondPlayer, radius, skin);
        // Facing follows the steering the way the eyes do.
        auto& facing = o.addComponent<SkinOrientation>();
        facing.skin = o.getComponent<engine::SpriteRenderer>();
        facing.dir = steering;
        facing.orientation = 1;
        // The starting direction matches the flip in attachAccessory(): the first player faces +x,
        // the second -x.
        facing.direction = {secondPlayer ? -1.0f : 1.0f, 0};
        // Each object arrives inactive, so at most one ends up shown. A choice of 0 activates the
        // object with the empty drawing, and a choice outside the table activates none.
        if (id == chosen) o.setActive(true);
    }
}

}  // namespace game
