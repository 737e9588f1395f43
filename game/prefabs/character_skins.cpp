/*
 * Paints nine body sprites for each stunt character from flat shapes, taking sizes from one tuning
 * file and colours and a feature name from another. buildCharacterSkins gathers these into a Look,
 * draws a plain head, then lets the function found under the feature name add to that head. Later
 * parts lie over earlier ones, so the order of the add calls is part of the drawing. Limbs, torso
 * and shoe are plain shapes with no feature function. Head positions are mostly multiples of the
 * head radius, with the character facing +x.
 */
#include "game/prefabs/character_skins.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "game/prefabs/tuning.h"

namespace game {

namespace {

using engine::Color;
using engine::Sprite;
using engine::SpritePart;
using engine::SpriteShape;
using engine::Vec2;

// Filled by position in buildCharacterSkins. The first five fields share a type, so reordering
// them without changing that initialiser would swap colours with no compile error.
struct Look {
    Color skin, shirt, pants, shoes, ink;
    float outline;
    float r;  // head radius
    DataNode rider;
};

// Outlined shape. The rotation comes last here so that it can be left out, while
// SpritePart::painted takes it before the outline.
SpritePart part(SpriteShape shape, Vec2 size, Vec2 offset, Color color, float outline, Color ink, float rotation = 0) {
    SpritePart p = SpritePart::painted(shape, size, offset, color, rotation, outline, ink);
    p.tinted = true;  // the limb tint still shades the far side of the body
    return p;
}

// Small mark without an outline: the width is 0 and the fill colour stands in for the ink. The
// detail flag sets it apart from the parts made by part().
SpritePart detail(SpriteShape shape, Vec2 size, Vec2 offset, Color color, float rotation = 0) {
    SpritePart p = SpritePart::painted(shape, size, offset, color, rotation, 0, color);
    p.tinted = true;
    p.detail = true;
    return p;
}

// The points are given in the sprite's own coordinates and already scaled by the caller, so the
// size stays 1 by 1 and the offset zero.
SpritePart poly(std::vector<Vec2> points, Color color, float outline, Color ink) {
    SpritePart p = part(SpriteShape::Polygon, {1, 1}, {}, color, outline, ink);
    p.points = std::move(points);
    return p;
}

// Both eyes sit at positive x, at 0.45 and 0.05 of the radius, which makes the head look towards
// +x. The dots themselves have a fixed size and do not grow with the head.
void eyes(Sprite& s, const Look& l, Color c) {
    for (float x : {0.45f, 0.05f}) s.add(detail(SpriteShape::Circle, {0.07f, 0.09f}, {l.r * x, l.r * 0.22f}, c));
}

// Half a radius long and centred 0.3 of the radius forward, so that it stays under the eyes.
void mouth(Sprite& s, const Look& l) {
    s.add(detail(SpriteShape::Capsule, {l.r * 0.5f, 0.045f}, {l.r * 0.3f, -l.r * 0.35f}, l.ink, -8));
}

// Head features by name: what makes each character recognisable at a glance.
using Feature = std::function<void(Sprite&, const Look&)>;
// Built on the first call and shared by later ones. The functions run after the plain face is
// drawn, so they can cover it. A feature that paints its own eyes must also be named in the
// ownEyes test of buildCharacterSkins, or both pairs are drawn. "none" and "belly" add nothing
// here; the second one changes the torso instead.
const std::map<std::string, Feature>& features() {
    static const std::map<std::string, Feature> table = {
        {"none", [](Sprite&, const Look&) {}},
        {"skull", [](Sprite& s, const Look& l) {
             // Eye sockets, larger than the plain eyes, which are left out for this feature along
             // with the mouth.
             for (float x : {0.45f, 0.02f}) s.add(detail(SpriteShape::Circle, {0.13f, 0.14f}, {l.r * x, l.r * 0.18f}, l.ink));
             s.add(detail(SpriteShape::Circle, {0.07f, 0.06f}, {l.r * 0.25f, -l.r * 0.12f}, l.ink));
             // Four teeth, 0.14 of the radius apart: x is 0.05, 0.19, 0.33 and 0.47 of the radius.
             for (int i = 0; i < 4; ++i)
                 s.add(detail(SpriteShape::Rectangle, {0.025f, 0.08f}, {l.r * (0.05f + i * 0.14f), -l.r * 0.48f}, l.ink));
         }},
        {"visor", [](Sprite& s, const Look& l) {
             // Reaches from -0.05 to 0.35 of the radius in height and from -0.2 to 0.9 in x, so it
             // lies over both plain eyes, whose centres are at height 0.22.
             s.add(detail(SpriteShape::RoundedBox, {l.r * 1.1f, l.r * 0.4f}, {l.r * 0.35f, l.r * 0.15f}, Color::rgb(90, 200, 255)));
         }},
        {"leaf", [](Sprite& s, const Look& l) {
             s.add(part(SpriteShape::Circle, {l.r * 0.7f, l.r * 0.3f}, {-l.r * 0.15f, l.r * 1.02f}, Color::rgb(60, 150, 50),
                        l.outline, l.ink, 20));
             s.add(part(SpriteShape::Circle, {l.r * 0.6f, l.r * 0.26f}, {l.r * 0.3f, l.r * 0.98f}, Color::rgb(70, 170, 60),
                        l.outline, l.ink, -25));
         }},
        {"grain", [](Sprite& s, const Look& l) {
             // Three lines going down the face, at heights 0.55, 0.10 and -0.35 of the radius.
             for (int i = 0; i < 3; ++i)
                 s.add(detail(SpriteShape::Capsule, {l.r * 0.9f, 0.03f}, {-l.r * 0.1f, l.r * (0.55f - i * 0.45f)},
                              Color::rgb(140, 90, 45), 8));
         }},
        {"stitches", [](Sprite& s, const Look& l) {
             s.add(detail(SpriteShape::Rectangle, {l.r * 0.9f, 0.03f}, {-l.r * 0.2f, l.r * 0.62f}, l.ink, -20));
             for (int i = 0; i < 4; ++i)
                 s.add(detail(SpriteShape::Rectangle, {0.025f, 0.1f}, {-l.r * (0.55f - i * 0.24f), l.r * (0.5f + i * 0.08f)}, l.ink, -20));
         }},
        {"belly", [](Sprite&, const Look&) {}},
        {"helmet", [](Sprite& s, const Look& l) {
             s.add(part(SpriteShape::Circle, {l.r * 2.2f, l.r * 1.3f}, {0, l.r * 0.55f}, Color::rgb(85, 100, 55), l.outline, l.ink));
             s.add(part(SpriteShape::Rectangle, {l.r * 2.5f, l.r * 0.2f}, {l.r * 0.05f, l.r * 0.18f}, Color::rgb(70, 84, 45), l.outline, l.ink));
         }},
        {"racer", [](Sprite& s, const Look& l) {
             // The shell is wider than the head, 2.25 radii against 2, so it has to come before
             // the visor and the stripe that lie on it.
             s.add(part(SpriteShape::Circle, {l.r * 2.25f, l.r * 2.25f}, {0, 0.02f}, Color::rgb(230, 40, 40), l.outline, l.ink));
             s.add(part(SpriteShape::RoundedBox, {l.r * 1.1f, l.r * 0.6f}, {l.r * 0.45f, l.r * 0.1f}, Color::rgb(40, 50, 70),
                        l.outline * 0.6f, l.ink));
             s.add(detail(SpriteShape::Rectangle, {l.r * 0.3f, l.r * 2.0f}, {-l.r * 0.35f, 0}, Color::white(), 0));
         }},
        {"pixel", [](Sprite& s, const Look& l) {
             // The hair covers heights 0.45 to 1.05 of the radius, which leaves room below for the
             // square eyes that replace the plain ones.
             s.add(part(SpriteShape::Rectangle, {l.r * 2.1f, l.r * 0.6f}, {0, l.r * 0.75f}, Color::rgb(110, 60, 25), l.outline, l.ink));
             s.add(detail(SpriteShape::Rectangle, {0.09f, 0.09f}, {l.r * 0.45f, l.r * 0.1f}, l.ink));
             s.add(detail(SpriteShape::Rectangle, {0.09f, 0.09f}, {l.r * 0.05f, l.r * 0.1f}, l.ink));
         }},
        {"spiky", [](Sprite& s, const Look& l) {
             std::vector<Vec2> hair;
             // Each step adds a base point and then a tip 0.17 of the radius further on. Step 0
             // gives a base at x -1.05 and a tip at -0.88, height 1.25; step 1 gives -0.70 and
             // -0.53, height 1.35. The i % 2 term makes the tips alternate in height.
             for (int i = 0; i <= 6; ++i) {
                 const float x = -l.r * 1.05f + i * l.r * 0.35f;
                 hair.push_back({x, l.r * 0.45f});
                 hair.push_back({x + l.r * 0.17f, l.r * (1.25f + 0.1f * (i % 2))});
             }
             hair.push_back({l.r * 1.05f, l.r * 0.45f});
             s.add(poly(hair, Color::rgb(150, 210, 235), l.outline, l.ink));
         }},
        {"fedora", [](Sprite& s, const Look& l) {
             s.add(part(SpriteShape::RoundedBox, {l.r * 1.5f, l.r * 0.75f}, {0, l.r * 0.95f}, Color::rgb(40, 40, 48), l.outline, l.ink));
             s.add(part(SpriteShape::Capsule, {l.r * 2.6f, l.r * 0.22f}, {0, l.r * 0.62f}, Color::rgb(40, 40, 48), l.outline, l.ink));
             // The band is as wide as the crown and comes last, since it overlaps both crown and
             // brim.
             s.add(detail(SpriteShape::Rectangle, {l.r * 1.5f, l.r * 0.14f}, {0, l.r * 0.72f}, Color::rgb(180, 30, 30)));
         }},
        {"clown", [](Sprite& s, const Look& l) {
             for (float x : {-0.9f, 0.9f})
                 s.add(part(SpriteShape::Circle, {l.r * 0.8f, l.r * 0.8f}, {l.r * x, l.r * 0.55f}, Color::rgb(255, 110, 30), l.outline, l.ink));
             s.add(part(SpriteShape::Circle, {l.r * 0.4f, l.r * 0.4f}, {l.r * 0.95f, 0}, Color::rgb(230, 30, 30), l.outline, l.ink));
         }},
        {"hardhat", [](Sprite& s, const Look& l) {
             s.add(part(SpriteShape::Circle, {l.r * 2.0f, l.r * 1.2f}, {0, l.r * 0.62f}, Color::rgb(250, 200, 30), l.outline, l.ink));
             s.add(part(SpriteShape::Capsule, {l.r * 2.4f, l.r * 0.2f}, {l.r * 0.15f, l.r * 0.25f}, Color::rgb(250, 200, 30), l.outline, l.ink));
         }},
        {"beard", [](Sprite& s, const Look& l) {
             s.add(part(SpriteShape::Circle, {l.r * 1.5f, l.r * 1.0f}, {l.r * 0.2f, -l.r * 0.55f}, Color::rgb(90, 55, 30), l.outline, l.ink));
         }},
        {"fangs", [](Sprite& s, const Look& l) {
             s.add(part(SpriteShape::Polygon, {1, 1}, {}, Color::rgb(30, 26, 36), l.outline, l.ink));
             // The points go into the part added just above, found as the last index, so no other
             // add may come between the two statements.
             s.part(s.partCount() - 1).points = {{-l.r * 1.0f, l.r * 0.2f}, {-l.r * 0.2f, l.r * 1.05f}, {l.r * 0.3f, l.r * 0.75f},
                                                 {l.r * 0.8f, l.r * 1.0f}, {l.r * 0.75f, l.r * 0.5f}, {-l.r * 0.3f, l.r * 0.55f}};
             for (float x : {0.2f, 0.42f})
                 s.add(detail(SpriteShape::Rectangle, {0.04f, 0.09f}, {l.r * x, -l.r * 0.45f}, Color::white()));
         }},
        {"tophat", [](Sprite& s, const Look& l) {
             s.add(part(SpriteShape::Rectangle, {l.r * 1.3f, l.r * 1.3f}, {0, l.r * 1.35f}, Color::rgb(25, 20, 40), l.outline, l.ink));
             s.add(part(SpriteShape::Capsule, {l.r * 2.2f, l.r * 0.2f}, {0, l.r * 0.72f}, Color::rgb(25, 20, 40), l.outline, l.ink));
             s.add(detail(SpriteShape::Rectangle, {l.r * 1.3f, l.r * 0.2f}, {0, l.r * 0.95f}, Color::rgb(200, 40, 60)));
         }},
        {"cat", [](Sprite& s, const Look& l) {
             // Ears in the skin colour. For x = -0.55 the base runs from -0.85 to -0.25 of the
             // radius and the tip is at height 1.3.
             for (float x : {-0.55f, 0.45f})
                 s.add(poly({{l.r * (x - 0.3f), l.r * 0.6f}, {l.r * (x + 0.3f), l.r * 0.6f}, {l.r * x, l.r * 1.3f}}, l.skin,
                            l.outline, l.ink));
             // Same positions as eyes() uses, but larger and yellow; the plain eyes are skipped
             // for this feature.
             for (float x : {0.45f, 0.05f})
                 s.add(detail(SpriteShape::Circle, {0.1f, 0.12f}, {l.r * x, l.r * 0.22f}, Color::rgb(250, 220, 40)));
         }},
        {"topknot", [](Sprite& s, const Look& l) {
             s.add(part(SpriteShape::Circle, {l.r * 2.05f, l.r * 1.1f}, {-l.r * 0.05f, l.r * 0.5f}, Color::rgb(25, 25, 30), l.outline, l.ink));
             s.add(part(SpriteShape::Circle, {l.r * 0.55f, l.r * 0.45f}, {-l.r * 0.2f, l.r * 1.15f}, Color::rgb(25, 25, 30), l.outline, l.ink));
         }},
        {"mask", [](Sprite& s, const Look& l) {
             s.add(part(SpriteShape::Circle, {l.r * 1.6f, l.r * 1.7f}, {l.r * 0.2f, 0}, Color::rgb(25, 25, 30), l.outline, l.ink));
             SpritePart ring = detail(SpriteShape::Ring, {l.r * 0.7f, l.r * 0.7f}, {l.r * 0.2f, 0}, Color::white());
             // A fixed line width, unlike the ring's diameter, which follows the head radius.
             ring.thickness = 0.04f;
             s.add(ring);
         }},
        {"bald", [](Sprite& s, const Look& l) {
             for (int i = 0; i < 3; ++i)
                 s.add(detail(SpriteShape::Circle, {0.05f, 0.05f}, {-l.r * (0.3f - i * 0.25f), l.r * 0.75f}, Color::rgb(120, 80, 50)));
         }},
        {"bolt", [](Sprite& s, const Look& l) {
             s.add(part(SpriteShape::Circle, {l.r * 2.1f, l.r * 2.1f}, {0, 0}, Color::rgb(226, 60, 46), l.outline, l.ink));
             // The face opening, painted back in the skin colour over the shell. Its outline is 0
             // so that no line runs around it.
             s.add(part(SpriteShape::RoundedBox, {l.r * 1.2f, l.r * 0.7f}, {l.r * 0.35f, 0}, l.skin, 0, l.ink));
             s.add(poly({{-l.r * 0.6f, l.r * 1.25f}, {-l.r * 0.15f, l.r * 0.55f}, {-l.r * 0.35f, l.r * 0.5f}, {0, -l.r * 0.1f},
                         {-l.r * 0.8f, l.r * 0.6f}, {-l.r * 0.55f, l.r * 0.65f}},
                        Color::rgb(250, 210, 40), l.outline * 0.6f, l.ink));
         }},
        {"star", [](Sprite& s, const Look& l) {
             s.add(part(SpriteShape::RoundedBox, {l.r * 1.0f, l.r * 0.55f}, {l.r * 0.4f, -l.r * 0.35f}, Color::rgb(242, 200, 160), 0, l.ink));
             SpritePart star = detail(SpriteShape::Polygon, {1, 1}, {-l.r * 0.3f, l.r * 0.45f}, Color::white());
             // Ten corners 36 degrees apart, starting straight up, with the radius switching
             // between outer and inner. Corner 0 is at 90 degrees and 0.35 of the head radius,
             // corner 1 at 126 degrees and 0.14. They are laid around zero because the part's
             // offset puts the star in place.
             for (int i = 0; i < 10; ++i) {
                 const float a = (90.0f + i * 36.0f) * engine::kDegToRad;
                 const float rr = (i % 2 ? 0.4f : 1.0f) * l.r * 0.35f;
                 star.points.push_back({std::cos(a) * rr, std::sin(a) * rr});
             }
             s.add(star);
         }},
        {"spots", [](Sprite& s, const Look& l) {
             for (Vec2 o : {Vec2{-0.5f, 0.5f}, Vec2{-0.2f, -0.4f}, Vec2{-0.7f, -0.1f}, Vec2{0.1f, 0.75f}})
                 s.add(detail(SpriteShape::Circle, {0.09f, 0.08f}, {l.r * o.x, l.r * o.y}, Color::rgb(40, 90, 30)));
             s.add(poly({{-l.r * 0.4f, l.r * 0.85f}, {0, l.r * 1.45f}, {l.r * 0.3f, l.r * 0.85f}}, Color::rgb(40, 90, 30), l.outline, l.ink));
         }},
    };
    return table;
}

// One upright capsule centred on the sprite's origin, with size.y as its full length.
Sprite limb(Vec2 size, Color c, const Look& l) { return Sprite(part(SpriteShape::Capsule, size, {}, c, l.outline, l.ink)); }

}  // namespace

// The result keeps the order of the "characters" array, so moving an entry in the file changes the
// index of the skins after it.
std::vector<Skins> buildCharacterSkins() {
    const DataNode rider = DataFiles::load("tuning/stunt_rider.json");
    const DataNode chars = DataFiles::load("tuning/stunt_characters.json");
    const float r = rider.child("head").number("radius");
    const float tw = rider.child("torso").number("width"), seg = rider.child("torso").number("segment");
    // Half a width is added to the length so that the round ends reach past the joints and
    // neighbouring limbs overlap. Width 0.2 and length 0.5 give 0.2 by 0.6.
    auto size = [&](const char* bone) {
        const DataNode b = rider.child(bone);
        const float w = b.number("width");
        return Vec2{w, b.number("length") + w * 0.5f};
    };
    std::vector<Skins> out;
    for (const DataNode& c : chars.array("characters")) {
        Look l{c.color("skin"), c.color("shirt"), c.color("pants"), c.color("shoes"), rider.color("outlineColor"),
               rider.number("outline"), r, rider};
        const std::string feature = c.text("feature");
        const auto f = features().find(feature);
        // The code below dereferences f, so it relies on fail not returning.
        if (f == features().end()) c.fail("feature", "is not a known feature: " + feature);
        Skins skin;
        skin.skinName = c.text("id");
        Sprite head(part(SpriteShape::Circle, {2 * r, 2 * r}, {}, l.skin, l.outline, l.ink));
        // The neck, drawn with the head since a dressed head hides the plain one.
        head.add(part(SpriteShape::Capsule, {tw * 0.45f, 0.3f}, {0, -r - 0.05f}, l.skin, l.outline, l.ink));
        // These four bring their own eyes. The mouth has a separate test below, because "cat" and
        // "pixel" keep the plain one.
        const bool ownEyes = feature == "skull" || feature == "cat" || feature == "pixel" || feature == "mask";
        if (!ownEyes) eyes(head, l, l.ink);
        if (feature != "skull" && feature != "mask") mouth(head, l);
        // Has to follow the eyes and mouth, so that hats, helmets and masks lie over them.
        f->second(head, l);
        // The slot number decides the body part: 0 head, 1 and 2 arm, 3 to 5 torso from shirt to
        // pants, 6 and 7 leg, 8 shoe.
        skin.bodysprites[0] = std::move(head);
        skin.bodysprites[1] = limb(size("upperArm"), l.shirt, l);
        skin.bodysprites[2] = limb(size("foreArm"), l.skin, l);
        // For "belly" the middle torso piece grows to 1.45 widths and the one below to 1.2, while
        // the upper one keeps its width. A torso width of 0.4 then gives 0.4, 0.58 and 0.48.
        const float belly = feature == "belly" ? 1.45f : 1.0f;
        skin.bodysprites[3] = limb({tw, seg + tw * 0.5f}, l.shirt, l);
        skin.bodysprites[4] = limb({tw * belly, seg + tw * 0.5f}, l.shirt, l);
        skin.bodysprites[5] = limb({tw * (belly > 1 ? 1.2f : 1.0f), seg + tw * 0.5f}, l.pants, l);
        skin.bodysprites[6] = limb(size("thigh"), l.pants, l);
        skin.bodysprites[7] = limb(size("shin"), l.pants, l);
        const DataNode foot = rider.child("foot");
        SpritePart shoe = part(SpriteShape::RoundedBox, {foot.number("length"), foot.number("height")}, {}, l.shoes, l.outline, l.ink);
        // Just under half the height, which rounds the ends almost fully.
        shoe.cornerRadius = foot.number("height") * 0.45f;
        skin.bodysprites[8] = Sprite(shoe);
        out.push_back(std::move(skin));
    }
    return out;
}

}  // namespace game
