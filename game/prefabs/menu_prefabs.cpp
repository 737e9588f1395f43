/*
 * Draws the menu's pictures as lists of simple vector parts and wraps them in scene objects with
 * text, colliders and marker components. Small helpers build single parts, make() joins them into
 * a sprite, and the icon functions return such sprites for a caller to place. The object builders
 * hand their sprite to menuSprite and add what the piece needs on top, so a button is a sprite, a
 * box collider and a child text. Within a sprite the order of add() is the paint order, back to
 * front. Between objects the sorting order decides: 5 for arena cards, 10 for buttons, 12 for
 * arrow buttons and 20 for text.
 */
#include "game/prefabs/menu_prefabs.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/arena/arena_builder.h"
#include "game/core/game_begin.h"
#include "game/core/menu_map.h"
#include "game/core/menu_type.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::SpritePart;
using engine::SpriteShape;
using engine::Vec2;
namespace mc = menu_colors;

// World units; used by each part that doesn't set its own width. detail() replaces it with a
// thinner line.
constexpr float kIconOutline = 0.05f;

// Base of the shape helpers below, except starPart. The outline is always ink here, so a part that
// needs another outline colour must change it afterwards, as the lightsaber's glow does.
SpritePart part(SpriteShape kind, Vec2 size, Vec2 at, Color c, float rotation = 0, float outline = kIconOutline) {
    return SpritePart::painted(kind, size, at, c, rotation, outline, mc::ink);
}
SpritePart rect(Vec2 size, Vec2 at, Color c, float rotation = 0) { return part(SpriteShape::Rectangle, size, at, c, rotation); }
SpritePart rounded(Vec2 size, float radius, Vec2 at, Color c, float rotation = 0) {
    SpritePart p = part(SpriteShape::RoundedBox, size, at, c, rotation);
    p.cornerRadius = radius;
    return p;
}
SpritePart circle(float d, Vec2 at, Color c) { return part(SpriteShape::Circle, {d, d}, at, c); }
SpritePart ellipse(Vec2 size, Vec2 at, Color c, float rotation = 0) { return part(SpriteShape::Circle, size, at, c, rotation); }
SpritePart capsule(Vec2 size, Vec2 at, Color c, float rotation = 0) { return part(SpriteShape::Capsule, size, at, c, rotation); }
// The points are in world units relative to `at`; the size stays {1, 1} so that they aren't meant
// to be scaled by it.
SpritePart poly(std::vector<Vec2> pts, Vec2 at, Color c) {
    SpritePart p = part(SpriteShape::Polygon, {1, 1}, at, c);
    p.points = std::move(pts);
    return p;
}
// Marks a part as inner decoration and thins its outline to 0.03. It overwrites the width the part
// came with, so a caller that wants a different width has to set it after this call, not before.
SpritePart detail(SpritePart p) {
    p.detail = true;
    p.outlineWidth = 0.03f;
    return p;
}
// Sprite::star returns a whole sprite, so its first part is copied out and given the look part()
// would give: untinted, with the standard ink outline. Clearing `tinted` keeps a renderer's colour
// from changing the star.
SpritePart starPart(int points, float outer, float inner, Vec2 at, Color c) {
    SpritePart p = Sprite::star(points, outer, inner, c).parts().front();
    p.offset = at;
    p.tinted = false;
    p.outlineWidth = kIconOutline;
    p.outlineColor = mc::ink;
    return p;
}

// A capsule from a to b of the given width (a bone of the figure).
SpritePart bone(Vec2 a, Vec2 b, float width, Color c) {
    const Vec2 d = b - a;
    // The capsule lies along y before rotation, hence the 90 degrees taken off the angle. Adding
    // the width to the length puts the centres of the round caps exactly on a and b, so bones
    // sharing a joint overlap in a full circle. From {0, 3.52} to {0, 1.92} with width 0.4 this
    // gives length 1.6 + 0.4 = 2.0, centre {0, 2.72} and angle -90 - 90 = -180, which is still
    // vertical.
    SpritePart p = part(SpriteShape::Capsule, {width, d.length() + width}, (a + b) * 0.5f, c,
                        std::atan2(d.y, d.x) * engine::kRadToDeg - 90.0f, 0);
    return p;
}

// The first part listed is painted first, so later ones cover it; reordering a list changes the
// picture.
Sprite make(std::initializer_list<SpritePart> parts) {
    Sprite s;
    for (const SpritePart& p : parts) s.add(p);
    return s;
}

// Materials shared by the weapon icons and the padlock; changing one recolours each icon that uses
// it.
const Color kSteel = Color::rgb(203, 213, 225), kWood = Color::rgb(146, 94, 52), kGold = Color::rgb(245, 197, 66),
            kDark = Color::rgb(43, 45, 66), kGrey = Color::rgb(120, 128, 140);

}  // namespace

// The font size is fixed at 10 and the height is set through characterSize alone. Order 20 keeps
// text above the other pieces built here, whose orders go up to 12.
engine::TextMesh& menuText(engine::Scene& s, GameObject* parent, const std::string& name, const std::string& text, Vec2 at,
                           float em, Color color) {
    GameObject& o = s.createObject(name, parent);
    o.transform().setLocalPosition({at.x, at.y, 0});
    auto& t = o.addComponent<engine::TextMesh>(text);
    t.fontSize = 10;
    t.characterSize = em;
    t.bold = true;
    t.color = color;
    t.outlineWidth = 0.1f;
    t.outlineColor = mc::ink;
    t.shadowOffset = {0.04f, -0.06f};
    t.sortingOrder = 20;
    return t;
}

// The position is local to the parent, so the piece moves with its panel or button.
GameObject& menuSprite(engine::Scene& s, GameObject* parent, const std::string& name, Sprite sprite, Vec2 at, int order) {
    GameObject& o = s.createObject(name, parent);
    o.transform().setLocalPosition({at.x, at.y, 0});
    o.addComponent<engine::SpriteRenderer>(std::move(sprite)).sortingOrder = order;
    return o;
}

GameObject& menuButton(engine::Scene& s, GameObject* parent, const std::string& name, const std::string& label, Vec2 at,
                       Vec2 size, Color fill, const std::string& tag) {
    SpritePart body = part(SpriteShape::RoundedBox, size, {0, 0}, fill, 0, 0.06f);
    // The radius follows the shorter side, so wide and tall buttons get the same roundness: 2.0 x
    // 0.8 gives 0.8 * 0.32 = 0.256.
    body.cornerRadius = std::fmin(size.x, size.y) * 0.32f;
    body.gradient = true;
    // The gradient runs from the fill at the bottom to this colour at the top, a quarter of the
    // way to white.
    body.colorEnd = Color::lerp(fill, Color::white(), 0.25f);
    Sprite sprite(body);
    // A darker lip under the face gives the button some depth.
    SpritePart lip = detail(rounded({size.x - 0.16f, 0.08f}, 0.04f, {0, -size.y * 0.5f + 0.09f}, Color::lerp(fill, mc::ink, 0.3f)));
    // Must come after detail(), which has just set the width to 0.03.
    lip.outlineWidth = 0;
    sprite.add(lip);
    GameObject& o = menuSprite(s, parent, name, std::move(sprite), at, 10);
    // Without a tag argument the object keeps the tag it was created with.
    if (!tag.empty()) o.setTag(tag);
    o.addComponent<engine::BoxCollider2D>().setSize(size);
    // The text takes half the button's height, up to 0.42: a height of 0.6 gives 0.3, and from
    // 0.84 on it stays at 0.42. The label's length isn't considered, so the caller has to choose a
    // width that fits. An empty label creates no child, which suits buttons that carry an icon.
    if (!label.empty()) menuText(s, &o, name + " label", label, {0, 0.02f}, std::fmin(0.42f, size.y * 0.5f));
    return o;
}

GameObject& menuArrowButton(engine::Scene& s, GameObject* parent, const std::string& name, Vec2 at, bool right, Color fill,
                            float d) {
    Sprite sprite = make({part(SpriteShape::Circle, {d, d}, {0, 0}, fill, 0, 0.05f)});
    // Multiplying each x by -1 mirrors the arrow for the left button; it also reverses the order
    // in which the points run round the shape.
    const float k = right ? 1.0f : -1.0f;
    // The triangle has a fixed size and doesn't follow `d`. With its offset the tip lies 0.18 from
    // the centre, against a radius of 0.26 for the default diameter of 0.52.
    SpritePart arrow = detail(poly({{-0.12f * k, 0.16f}, {0.16f * k, 0}, {-0.12f * k, -0.16f}}, {0.02f * k, 0}, Color::white()));
    arrow.outlineWidth = 0.04f;
    sprite.add(arrow);
    GameObject& o = menuSprite(s, parent, name, std::move(sprite), at, 12);
    // The touch area is the square around the circle, so its corners respond slightly outside the
    // drawn disc.
    o.addComponent<engine::BoxCollider2D>().setSize({d, d});
    return o;
}

GameObject& menuTouchArea(engine::Scene& s, GameObject* parent, const std::string& name, Vec2 at, Vec2 size) {
    GameObject& o = s.createObject(name, parent);
    o.transform().setLocalPosition({at.x, at.y, 0});
    o.addComponent<engine::BoxCollider2D>().setSize(size);
    return o;
}

// Created without a parent and placed in world space, unlike the other builders, which use local
// positions. Pieces given this panel as parent are therefore laid out relative to `at`.
GameObject& menuPanel(engine::Scene& s, const std::string& name, Vec2 at) {
    GameObject& o = s.createObject(name);
    o.transform().setPosition(engine::Vec3{at.x, at.y, 0});
    o.addComponent<MenuType>();
    return o;
}

// Only returns the drawing; the caller turns it into an object, for instance with menuSprite. A
// header height of zero or less leaves the strip out.
Sprite menuCard(Vec2 size, Color fill, Color header, float headerHeight) {
    Sprite s;
    SpritePart body = part(SpriteShape::RoundedBox, size, {0, 0}, fill, 0, 0.07f);
    body.cornerRadius = 0.28f;
    s.add(body);
    if (headerHeight > 0) {
        // The strip is inset by 0.1 at the top and on both sides. For a card 4 high and a header
        // of 0.6 its centre is 2 - 0.3 - 0.1 = 1.6, so it covers y 1.3 to 1.9 below the card's top
        // edge at 2.
        SpritePart top = detail(rounded({size.x - 0.2f, headerHeight}, 0.2f, {0, size.y * 0.5f - headerHeight * 0.5f - 0.1f}, header));
        top.outlineWidth = 0;
        s.add(top);
    }
    return s;
}

// All parts are white and tinted, so the renderer's colour decides the figure's colour. Both the
// plain and the inflated version use the same joints, which keeps the silhouette aligned when it
// is placed behind the figure.
Sprite stickFigureSprite(float inflate) {
    const Color w = Color::white();
    const float o = inflate;
    auto limb = [&](Vec2 a, Vec2 b, float width) {
        // Widening by 2 * inflate also lengthens the capsule by that amount inside bone(), so the
        // limb grows by `inflate` on each side and at both ends.
        SpritePart p = bone(a, b, width + 2 * o, w);
        p.tinted = true;
        // bone() sets no outline, so the plain figure gets its line here. The inflated one goes
        // without, because it serves as the outline itself.
        p.outlineWidth = inflate > 0 ? 0 : 0.05f;
        return p;
    };
    Sprite s;
    // Back limbs first, then the body, the front limbs and the head.
    s.add(limb({0, 3.36f}, {-0.25f, 2.62f}, 0.22f));
    // This starts at the elbow where the limb above ended. Joints are repeated as plain numbers,
    // so moving one means changing both bones that meet there.
    s.add(limb({-0.25f, 2.62f}, {-0.3f, 1.92f}, 0.22f));
    s.add(limb({0, 1.98f}, {-0.35f, 1.04f}, 0.28f));
    s.add(limb({-0.35f, 1.04f}, {-0.45f, 0.2f}, 0.25f));
    s.add(limb({-0.45f, 0.12f}, {-0.2f, 0.12f}, 0.2f));
    s.add(limb({0, 3.52f}, {0, 1.92f}, 0.4f));
    s.add(limb({0, 1.98f}, {0.3f, 1.04f}, 0.28f));
    s.add(limb({0.3f, 1.04f}, {0.3f, 0.2f}, 0.25f));
    s.add(limb({0.3f, 0.12f}, {0.62f, 0.12f}, 0.2f));
    // The elbow is given relative to the hand, at {0.55, 2.86} for the current kFigureHand. Moving
    // that constant moves the elbow and forearm too, while the shoulder stays put.
    s.add(limb({0, 3.36f}, kFigureHand + Vec2{-0.6f, -0.24f}, 0.22f));
    s.add(limb(kFigureHand + Vec2{-0.6f, -0.24f}, kFigureHand, 0.22f));
    // The diameter grows by 2 * inflate, like the limbs. With no inflation the top is at 3.98 +
    // 0.42 = 4.4, the height of the figure.
    SpritePart head = part(SpriteShape::Circle, {2 * (kFigureHeadRadius + o), 2 * (kFigureHeadRadius + o)}, kFigureHead, w, 0,
                           inflate > 0 ? 0 : 0.05f);
    head.tinted = true;
    s.add(head);
    return s;
}

Sprite figureEyesSprite() {
    Sprite s;
    const float r = kFigureHeadRadius;
    // Eye positions in head radii. Both are right of the centre, which makes the face look towards
    // +x; mirroring the figure has to mirror this sprite as well.
    for (float ex : {0.18f, 0.62f}) {
        s.add(detail(ellipse({0.34f * r, 0.44f * r}, kFigureHead + Vec2{ex * r, 0.1f * r}, Color::white())));
        // The pupil sits 0.07 radii further forward than its eye, about 0.03 units, to give a gaze
        // in the facing direction.
        SpritePart pupil = ellipse({0.17f * r, 0.22f * r}, kFigureHead + Vec2{(ex + 0.07f) * r, 0.08f * r}, mc::ink);
        // Flags are set by hand instead of through detail(), whose 0.03 outline would be heavy on
        // a pupil only about 0.07 wide.
        pupil.outlineWidth = 0;
        pupil.detail = true;
        s.add(pupil);
    }
    return s;
}

// Each picture is drawn around the grip at the origin with the weapon pointing up, or sideways for
// the guns held like a pistol. Part offsets are measured from that grip, so shifting one picture
// as a whole would move it out of the hand.
Sprite weaponIcon(int id) {
    switch (id) {
        case 0: return make({circle(0.9f, {0, 0.55f}, kGold), detail(circle(0.66f, {0, 0.55f}, Color::rgb(251, 221, 120)))});
        case 1:  // sword
            // The blade's points run from -0.5 to 0.55 around y 0.8, so it starts at 0.3, exactly
            // the upper edge of the guard (0.25 + 0.05), and ends at 1.35.
            return make({rect({0.12f, 0.32f}, {0, 0.05f}, kWood), rect({0.5f, 0.1f}, {0, 0.25f}, kGold),
                         poly({{-0.09f, -0.5f}, {0.09f, -0.5f}, {0.09f, 0.42f}, {0, 0.55f}, {-0.09f, 0.42f}}, {0, 0.8f}, kSteel)});
        case 2:  // hammer
            return make({rect({0.12f, 1.0f}, {0, 0.4f}, kWood), rounded({0.7f, 0.38f}, 0.06f, {0, 0.98f}, kGrey)});
        case 3:  // grapnel
            // The two hooks are the same triangle with x negated; change them together to keep the
            // grapnel symmetric.
            return make({rect({0.08f, 0.9f}, {0, 0.4f}, kGrey), poly({{0, 0}, {0.35f, 0.3f}, {0.3f, 0.05f}}, {0.02f, 0.9f}, kSteel),
                         poly({{0, 0}, {-0.35f, 0.3f}, {-0.3f, 0.05f}}, {-0.02f, 0.9f}, kSteel),
                         poly({{-0.06f, 0}, {0.06f, 0}, {0, 0.35f}}, {0, 0.95f}, kSteel)});
        case 4:  // gun
            return make({rounded({0.18f, 0.42f}, 0.05f, {0, 0.1f}, kDark, -12), rounded({0.72f, 0.24f}, 0.06f, {0.22f, 0.38f}, kDark),
                         detail(rect({0.3f, 0.06f}, {0.35f, 0.42f}, kGrey))});
        case 5:  // scepter
            return make({rect({0.1f, 1.0f}, {0, 0.4f}, kGold), circle(0.36f, {0, 1.02f}, Color::rgb(168, 85, 247)),
                         detail(circle(0.12f, {-0.06f, 1.08f}, Color::white()))});
        case 6:  // flail
            return make({rect({0.12f, 0.5f}, {0, 0.15f}, kWood), detail(circle(0.09f, {0.05f, 0.5f}, kGrey)),
                         detail(circle(0.09f, {0.12f, 0.62f}, kGrey)), starPart(10, 0.62f, 0.42f, {0.22f, 0.92f}, kGrey)});
        case 7:  // bow
            // The first five points trace the outer curve upwards and the last three return along
            // the inner one, leaving a crescent. Its tips are at y 0.55 - 0.6 and 0.55 + 0.6,
            // where the string of length 1.2 on the same centre ends.
            return make({poly({{0, -0.6f}, {0.3f, -0.3f}, {0.38f, 0}, {0.3f, 0.3f}, {0, 0.6f}, {0.16f, 0.3f}, {0.22f, 0},
                               {0.16f, -0.3f}},
                              {-0.1f, 0.55f}, kWood),
                         detail(rect({0.025f, 1.2f}, {-0.1f, 0.55f}, Color::white()))});
        case 8:  // boomerang
            return make({poly({{-0.5f, 0.3f}, {0, -0.25f}, {0.5f, 0.3f}, {0.38f, 0.38f}, {0, 0.02f}, {-0.38f, 0.38f}}, {0, 0.5f},
                              Color::rgb(217, 119, 6))});
        case 9:  // gauntlet
            return make({rounded({0.36f, 0.3f}, 0.06f, {0, 0.15f}, Color::rgb(127, 29, 29)),
                         rounded({0.55f, 0.5f}, 0.18f, {0, 0.55f}, Color::rgb(220, 38, 38))});
        case 10:  // ice cream
            return make({poly({{-0.25f, 0.2f}, {0.25f, 0.2f}, {0, -0.45f}}, {0, 0.35f}, Color::rgb(217, 160, 91)),
                         circle(0.55f, {0, 0.75f}, Color::rgb(244, 114, 182)), detail(circle(0.1f, {0.08f, 1.05f}, Color::rgb(220, 38, 38)))});
        case 11:  // boot
            return make({poly({{-0.2f, 0.45f}, {0.12f, 0.45f}, {0.12f, -0.1f}, {0.45f, -0.2f}, {0.45f, -0.42f}, {-0.2f, -0.42f}},
                              {0, 0.55f}, Color::rgb(120, 53, 15))});
        case 12:  // dagger
            return make({rect({0.1f, 0.26f}, {0, 0.05f}, kWood), rect({0.34f, 0.08f}, {0, 0.2f}, kGold),
                         poly({{-0.08f, 0}, {0.08f, 0}, {0, 0.5f}}, {0, 0.24f}, kSteel)});
        case 13:  // guitar
            return make({rect({0.1f, 0.7f}, {0, 0.85f}, kWood), circle(0.5f, {0, 0.15f}, Color::rgb(234, 88, 12)),
                         circle(0.4f, {0, 0.48f}, Color::rgb(234, 88, 12)), detail(circle(0.14f, {0, 0.3f}, kDark))});
        case 14:  // katana
            return make({rect({0.1f, 0.35f}, {0, 0.05f}, kDark), detail(ellipse({0.28f, 0.1f}, {0, 0.24f}, kGold)),
                         poly({{-0.05f, 0}, {0.05f, 0}, {0.1f, 1.0f}, {0.03f, 1.1f}}, {0, 0.27f}, kSteel)});
        case 15:  // bomb
            return make({circle(0.7f, {0, 0.4f}, kDark), rect({0.16f, 0.14f}, {0.18f, 0.78f}, kGrey, 30),
                         starPart(6, 0.3f, 0.12f, {0.32f, 0.98f}, kGold), detail(circle(0.14f, {-0.14f, 0.55f}, Color::rgb(100, 110, 130)))});
        case 16:  // portal gun
            return make({rounded({0.2f, 0.4f}, 0.06f, {0, 0.1f}, kSteel), rounded({0.7f, 0.32f}, 0.14f, {0.18f, 0.4f}, Color::white()),
                         circle(0.24f, {0.55f, 0.4f}, Color::rgb(56, 189, 248))});
        case 17:  // sickle
            return make({rect({0.1f, 0.7f}, {0, 0.25f}, kWood),
                         poly({{0, 0}, {0.3f, 0.25f}, {0.35f, 0.55f}, {0.15f, 0.8f}, {0.22f, 0.5f}, {0.12f, 0.22f}}, {0.0f, 0.55f}, kSteel)});
        case 18:  // circular saw
            return make({rect({0.12f, 0.35f}, {0, 0.05f}, kDark), starPart(16, 0.9f, 0.72f, {0, 0.6f}, kSteel),
                         detail(circle(0.2f, {0, 0.6f}, kDark))});
        case 19:  // axe
            return make({rect({0.11f, 1.05f}, {0, 0.45f}, kWood),
                         poly({{0, -0.2f}, {0.42f, -0.32f}, {0.48f, 0}, {0.42f, 0.32f}, {0, 0.2f}}, {0.04f, 0.85f}, kSteel)});
        case 20:  // lance
            return make({rect({0.1f, 0.9f}, {0, 0.35f}, kWood), poly({{-0.22f, 0}, {0.22f, 0}, {0, 0.7f}}, {0, 0.75f}, kSteel),
                         poly({{-0.16f, 0}, {0.16f, 0}, {0, 0.3f}}, {0, 0.12f}, kSteel)});
        case 21:  // sniper
            return make({poly({{-0.15f, -0.3f}, {0.1f, -0.3f}, {0.1f, 0.1f}, {-0.05f, 0.1f}}, {0, 0.15f}, kWood),
                         rect({0.1f, 1.05f}, {0.04f, 0.75f}, kDark), rounded({0.12f, 0.36f}, 0.05f, {-0.1f, 0.6f}, kGrey)});
        case 22:  // shield
            // Concentric discs go from large to small, since a larger one added later would hide
            // those before it.
            return make({circle(0.85f, {0, 0.5f}, Color::rgb(37, 99, 235)), detail(circle(0.55f, {0, 0.5f}, kSteel)),
                         detail(circle(0.2f, {0, 0.5f}, kGold))});
        case 23:  // infinity gauntlet
            return make({rounded({0.38f, 0.3f}, 0.06f, {0, 0.12f}, Color::rgb(202, 138, 4)),
                         rounded({0.58f, 0.55f}, 0.18f, {0, 0.55f}, kGold), detail(circle(0.1f, {-0.16f, 0.7f}, Color::rgb(239, 68, 68))),
                         detail(circle(0.1f, {0, 0.74f}, Color::rgb(59, 130, 246))),
                         detail(circle(0.1f, {0.16f, 0.7f}, Color::rgb(34, 197, 94))),
                         detail(circle(0.12f, {0, 0.48f}, Color::rgb(168, 85, 247)))});
        case 24:  // spear
            return make({rect({0.09f, 1.05f}, {0, 0.4f}, kWood), poly({{0, -0.25f}, {0.14f, 0}, {0, 0.3f}, {-0.14f, 0}}, {0, 1.1f}, kSteel)});
        // The braces are required: without them the later case labels would jump past the
        // initialisation of `glow`, which C++ doesn't allow.
        case 25: {  // lightsaber
            SpritePart glow = capsule({0.18f, 1.0f}, {0, 0.85f}, Color::rgb(34, 211, 238));
            glow.outlineColor = Color::rgb(8, 145, 178);
            // The hilt comes after the blade and reaches up to y 0.36, so it hides the blade's
            // round lower end at 0.35.
            return make({glow, detail(capsule({0.07f, 0.9f}, {0, 0.85f}, Color::white())), rect({0.14f, 0.42f}, {0, 0.15f}, kGrey),
                         detail(rect({0.16f, 0.06f}, {0, 0.28f}, kDark))});
        }
        case 26:  // bazooka
            return make({rect({0.26f, 1.1f}, {0, 0.55f}, Color::rgb(77, 124, 15)), rect({0.34f, 0.12f}, {0, 1.08f}, kDark),
                         rounded({0.14f, 0.28f}, 0.04f, {0.18f, 0.35f}, kDark)});
        case 27:  // pickaxe
            return make({rect({0.1f, 1.05f}, {0, 0.45f}, kWood),
                         poly({{-0.55f, -0.05f}, {0, 0.12f}, {0.55f, -0.05f}, {0, 0.04f}}, {0, 0.95f}, kGrey)});
        case 28:  // shuriken
            return make({starPart(4, 0.9f, 0.3f, {0, 0.5f}, kSteel), detail(circle(0.14f, {0, 0.5f}, kDark))});
        case 29:  // iron hand
            return make({rounded({0.42f, 0.34f}, 0.06f, {0, 0.12f}, kGrey), rounded({0.72f, 0.62f}, 0.2f, {0, 0.6f}, kSteel),
                         detail(circle(0.08f, {-0.18f, 0.6f}, kGrey)), detail(circle(0.08f, {0.18f, 0.6f}, kGrey))});
        case 30:  // paintbrush
            return make({rect({0.1f, 0.7f}, {0, 0.25f}, kWood), rect({0.16f, 0.16f}, {0, 0.66f}, kSteel),
                         poly({{-0.1f, 0}, {0.1f, 0}, {0.04f, 0.32f}, {-0.04f, 0.32f}}, {0, 0.74f}, Color::rgb(236, 72, 153))});
        // Ids outside 0 to 30 give a sprite without parts, so nothing is drawn and no error is
        // raised. A new weapon id needs its own case here.
        default: return {};
    }
}

Sprite padlockIcon() {
    SpritePart shackle = part(SpriteShape::Ring, {0.34f, 0.4f}, {0, 0.16f}, kGrey);
    shackle.thickness = 0.07f;
    // The body follows the shackle and covers the ring's lower part: the ring reaches down to
    // -0.04, the body up to 0.12. What remains visible is an arch.
    return make({shackle, rounded({0.46f, 0.36f}, 0.07f, {0, -0.06f}, kGold), detail(circle(0.08f, {0, -0.03f}, kDark)),
                 detail(rect({0.04f, 0.1f}, {0, -0.1f}, kDark))});
}

Sprite heartIcon(Color fill) {
    // Each circle reaches out to 0.11 + 0.13 = 0.24, so the triangle's upper corners at 0.235 meet
    // the sides almost flush and the three parts read as one heart.
    return make({circle(0.26f, {-0.11f, 0.06f}, fill), circle(0.26f, {0.11f, 0.06f}, fill),
                 poly({{-0.235f, 0.02f}, {0.235f, 0.02f}, {0, -0.24f}}, {0, 0}, fill)});
}

// A band between two radii over an angle range (degrees), as a polygon around `at`.
SpritePart arcBand(Vec2 at, float inner, float outer, float from, float to, Color c) {
    std::vector<Vec2> pts;
    constexpr int kSteps = 10;
    // Runs to kSteps inclusive so that both end angles get a point. From -45 to 45 degrees the
    // step is 9, giving 11 points: -45, -36 and so on to 45.
    for (int i = 0; i <= kSteps; ++i) {
        const float a = (from + (to - from) * static_cast<float>(i) / kSteps) * engine::kDegToRad;
        pts.push_back({outer * std::cos(a), outer * std::sin(a)});
    }
    // The inner edge is walked backwards so that the closed outline of 22 points doesn't cross
    // itself.
    for (int i = kSteps; i >= 0; --i) {
        const float a = (from + (to - from) * static_cast<float>(i) / kSteps) * engine::kDegToRad;
        pts.push_back({inner * std::cos(a), inner * std::sin(a)});
    }
    SpritePart p = poly(std::move(pts), at, c);
    // An ink line on both sides would crowd bands as thin as the speaker's, which are 0.04 wide.
    p.outlineWidth = 0;
    return p;
}

Sprite speakerIcon() {
    return make({rect({0.1f, 0.14f}, {-0.13f, 0}, Color::white()),
                 poly({{-0.06f, 0.07f}, {0.06f, 0.16f}, {0.06f, -0.16f}, {-0.06f, -0.07f}}, {-0.02f, 0}, Color::white()),
                 arcBand({0.02f, 0}, 0.1f, 0.14f, -45, 45, Color::white()),
                 arcBand({0.02f, 0}, 0.18f, 0.22f, -45, 45, Color::white())});
}

Sprite houseIcon() {
    return make({poly({{-0.17f, 0}, {0, 0.15f}, {0.17f, 0}}, {0, 0.02f}, Color::white()),
                 rect({0.22f, 0.16f}, {0, -0.07f}, Color::white()), detail(rect({0.06f, 0.09f}, {0, -0.1f}, mc::slate))});
}

Sprite videoIcon() {
    Sprite icon = Sprite::roundedBox({1.0f, 0.72f}, 0.14f, Color::white()).outlined(0.06f, mc::ink);
    const Sprite play = Sprite::regularPolygon(3, 0.26f, mc::red, -90);
    // Takes each part by value because `play` is const and the copy is altered before it is added.
    for (SpritePart p : play.parts()) {
        // Keeps the triangle red whatever colour the renderer applies.
        p.tinted = false;
        p.offset = p.offset + Vec2{0.03f, 0};
        icon.add(p);
    }
    return icon;
}

Sprite handIcon(Color fill) {
    // The palm reaches up to y 0.13 and the three upright fingers start at 0.05, so they overlap
    // it without a gap. The last capsule is the thumb, tilted by 35 degrees.
    return make({rounded({0.3f, 0.34f}, 0.1f, {0, -0.04f}, fill), capsule({0.09f, 0.3f}, {-0.1f, 0.2f}, fill),
                 capsule({0.09f, 0.34f}, {0, 0.22f}, fill), capsule({0.09f, 0.3f}, {0.1f, 0.2f}, fill),
                 capsule({0.09f, 0.22f}, {-0.2f, 0.02f}, fill, 35)});
}

// Gathers title, note and two sky colours for the index first, then paints the same card for each
// kind of arena. The object gets no collider here, so touches need a separate area.
GameObject& arenaPreview(engine::Scene& s, GameObject* parent, int index, Vec2 at, Vec2 size) {
    // Greys that remain when the index has no template or its arena file can't be read.
    Color bottom = Color::rgb(120, 120, 120), top = Color::rgb(230, 230, 230);
    std::string title, subtitle;
    // The two special indices are tested before the template lookup, so they never read an arena
    // file.
    if (index == -1) {
        title = "SURVIVAL";
        top = Color{0.333f, 0.333f, 0.333f, 1};
        bottom = Color::white();
    } else if (index == 21) {
        title = "RANDOM";
        bottom = Color::rgb(76, 29, 149);
        top = Color::rgb(236, 72, 153);
    } else if (const int number = GameBegin::templateForIndex(index); number > 0) {
        // A default-constructed GameBegin supplies the standard Map table, independent of the
        // settings of a running game.
        const GameBegin defaults;
        try {
            // Template numbers count from 1 and Map from 0, hence the minus one; the `number > 0`
            // test above keeps the subtraction from going below zero. If info() throws, the title,
            // note and colours are all still at their defaults.
            const ArenaInfo info = ArenaBuilder::info(defaults.Map[static_cast<std::size_t>(number - 1)]);
            title = info.name;
            // Arena 22 is always fought with health bars.
            if (info.healthBarsOnly || index == 22) subtitle = "HEALTH BARS";
            // As the fight paints it: the start colour at the top of the sky, the end at the bottom.
            top = info.backdropStart.withAlpha(1);
            bottom = info.backdropEnd.withAlpha(1);
        } catch (const std::exception& e) {
            // The start-up check reports broken arena files; the menu still offers the index.
            engine::Log::write(e.what());
            // Index counts from 0 and the shown number from 1: index 4 becomes "ARENA 5".
            title = "ARENA " + std::to_string(index + 1);
        }
    }
    Sprite card;
    SpritePart sky = part(SpriteShape::RoundedBox, size, {0, 0}, bottom, 0, 0.07f);
    sky.cornerRadius = 0.22f;
    sky.gradient = true;
    // The part's own colour is the lower end of the gradient and colorEnd the upper one.
    sky.colorEnd = top;
    card.add(sky);
    // A line of hills in a darker shade of the arena's ground colour.
    const Color hill = Color::lerp(bottom, mc::ink, 0.45f);
    const float w = size.x, h = size.y;
    // All coordinates are fractions of the card's size, so the hills stretch with it. After the
    // offset their base is at -0.38 h and the highest peak at -0.14 h.
    card.add(detail(poly({{-0.46f * w, -0.16f * h}, {-0.3f * w, 0.02f * h}, {-0.12f * w, -0.1f * h}, {0.08f * w, 0.08f * h},
                          {0.28f * w, -0.08f * h}, {0.46f * w, 0.04f * h}, {0.46f * w, -0.16f * h}},
                         {0, -0.22f * h}, hill)));
    // Covers -0.49 h to -0.23 h and so hides the flat base of the hills. The stronger mix with ink
    // sets it off from them: a sky bottom of 120 grey gives about 79 for the hills and 60 for the
    // ground in the red channel.
    SpritePart ground = rounded({w - 0.08f, 0.26f * h}, 0.16f, {0, -0.36f * h}, Color::lerp(bottom, mc::ink, 0.65f));
    ground.detail = true;
    ground.outlineWidth = 0;
    card.add(ground);
    if (index == 21) card.add(detail(starPart(5, 0.5f, 0.22f, {-0.34f * w, 0.22f * h}, mc::yellow)));
    GameObject& o = menuSprite(s, parent, "Arena " + std::to_string(index), std::move(card), at, 5);
    // Ties the card to its arena: code that handles the cards can read the index from this
    // component instead of parsing the object's name.
    o.addComponent<map>().MapNum = index;
    menuText(s, &o, "Arena name", title, {0, 0.2f * h}, 0.3f);
    if (index == 21) menuText(s, &o, "Arena mark", "?", {0, -0.08f * h}, 0.6f, mc::yellow);
    // Set after the branches, as the survival branch fills in only the title and colours.
    if (index == -1) subtitle = "ENDLESS WAVES";
    // The note lies at the centre of the ground strip, whose dark colour lets the cream text stand
    // out. Arenas without a note get no text object for it.
    if (!subtitle.empty()) menuText(s, &o, "Arena note", subtitle, {0, -0.36f * h}, 0.2f, mc::cream);
    return o;
}

}  // namespace game
