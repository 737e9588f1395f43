/*
 * Builds one complete fighter as a tree of objects under a root, from the numbers of a tuning
 * file. Bones are placed first and then hinged to a neighbour that already exists, working
 * outwards from the chest to head, arms, hips, legs and feet. The PlayerDirection on the hand is
 * the shared centre: eyes, legs and feet refer to it, and it refers to the shield and the charge
 * bar. The second fighter uses the same numbers with x mirrored, other layers and another colour.
 * validateFighterTuning reads the same keys without building anything.
 */
#include "game/prefabs/fighter_prefab.h"

#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/skinad.h"
#include "game/fighter/bouclier_ability.h"
#include "game/fighter/destroy_in_time.h"
#include "game/fighter/equilibre.h"
#include "game/fighter/jambe.h"
#include "game/fighter/pied.h"
#include "game/fighter/player_direction.h"
#include "game/fighter/skin_marker.h"
#include "game/fighter/skin_orientation.h"
#include "game/prefabs/tuning.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

// Everything one build needs from the tuning file, read once per fighter.
struct Build {
    // The scene and root are held by reference, so a Build must not outlive the call that made it.
    // The fields are filled by position in buildFighter.
    engine::Scene& scene;
    GameObject& root;
    DataNode tuning;
    Vec2 origin;
    float facing;  // +1 first fighter, -1 the mirrored second
    int layer;
    engine::Color color;
    engine::Color outline;
    float outlineWidth;

    // Turns a point of the tuning file into a world point, mirroring x for the second fighter.
    // With origin (3, 1) and facing -1, the local point (0.5, 2) becomes (2.5, 3).
    Vec2 at(Vec2 local) const { return origin + Vec2{local.x * facing, local.y}; }
};

// A part's outline is a sprite of its own, the part's shape grown by the outline width on every
// side and drawn just behind it, so that the outline option can take it away.
constexpr float kOutlineDepth = 0.01f;

// The outline gets the same sorting order as its part, so the depth offset is what puts it behind.
// Two parts of equal order, such as chest and hips, therefore also cover each other's outlines
// where they overlap. It is a child of the part and moves with it.
void addOutline(const Build& b, GameObject& part, engine::Sprite grown, int order) {
    GameObject& o = b.scene.createObject("Outline", &part);
    o.transform().setLocalPosition({0, 0, kOutlineDepth});
    o.setLayer(b.layer);
    auto& sr = o.addComponent<engine::SpriteRenderer>(std::move(grown));
    sr.color = b.outline;
    sr.sortingOrder = order;
    o.addComponent<Articulation>();
}

// The outline grows both sides, so twice its width is added: a 0.3 by 1.0 capsule with outline
// 0.05 gets one of 0.4 by 1.1 behind it.
void capsuleLook(const Build& b, GameObject& part, Vec2 size, int order) {
    auto& sr = part.addComponent<engine::SpriteRenderer>(engine::Sprite::capsule(size));
    sr.color = b.color;
    sr.sortingOrder = order;
    const float w = 2 * b.outlineWidth;
    addOutline(b, part, engine::Sprite::capsule(size + Vec2{w, w}), order);
}

// As capsuleLook, with the diameter growing by twice the outline width.
void circleLook(const Build& b, GameObject& part, float diameter, int order) {
    auto& sr = part.addComponent<engine::SpriteRenderer>(engine::Sprite::circle(diameter));
    sr.color = b.color;
    sr.sortingOrder = order;
    addOutline(b, part, engine::Sprite::circle(diameter + 2 * b.outlineWidth), order);
}

// Must run before hinge() uses the object, since joints connect bodies. Sleeping is turned off so
// that a resting part keeps being simulated.
Rigidbody2D& addBody(GameObject& o, const Build& b, float mass) {
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.setMass(mass);
    rb.setDrag(b.tuning.number("linearDrag"));
    rb.setAngularDrag(b.tuning.number("angularDrag"));
    rb.setSleepingAllowed(false);
    return rb;
}

// A capsule bone from one joint to the next; its local +y runs from `to` towards `from`.
GameObject& bone(const Build& b, const std::string& name, Vec2 from, Vec2 to, float width, float mass,
                 const char* tag, int order) {
    // Both ends are mirrored before the angle is taken, so the second fighter's bones lean the
    // other way without a special case. If d is (0.5, 0.5) the angle is 45 - 90 = -45 degrees;
    // mirrored to (-0.5, 0.5) it is 135 - 90 = 45. An upright bone gets 0.
    const Vec2 a = b.at(from), c = b.at(to);
    const Vec2 d = a - c;
    const float length = d.length();
    GameObject& o = b.scene.createObject(name, &b.root);
    o.transform().setPosition(engine::Vec3{(a + c) * 0.5f, 0});
    o.transform().setRotation(std::atan2(d.y, d.x) * engine::kRadToDeg - 90.0f);
    o.setLayer(b.layer);
    o.setTag(tag);
    addBody(o, b, mass);
    // The capsule reaches a quarter of its width past the joint at either end, so that neighbours
    // overlap and no gap opens when they bend. Length 1 and width 0.2 give 0.2 by 1.1. Collider
    // and sprite share this size.
    const Vec2 size{width, length + width * 0.5f};
    auto& col = o.addComponent<engine::CapsuleCollider2D>();
    col.setSize(size);
    col.setFriction(b.tuning.number("friction"));
    capsuleLook(b, o, size, order);
    return o;
}

// The joint sits on the child and the parent is the connected body. Both need their Rigidbody2D
// already, and the child must be in its final place and rotation, because the world anchor is
// converted to the child's local space here.
engine::HingeJoint2D& hinge(GameObject& child, GameObject& parent, Vec2 worldAnchor) {
    auto& j = child.addComponent<engine::HingeJoint2D>();
    j.setConnectedBody(parent.getComponent<Rigidbody2D>());
    j.setAnchor(child.transform().inverseTransformPoint(worldAnchor));
    j.setAutoConfigureConnectedAnchor(true);
    return j;
}

// Applied to neck, waist, hips, knees and ankles. The arm and hand hinges are not passed through
// here, so no limits are set on them.
void limit(engine::HingeJoint2D& j, Vec2 limits) {
    j.setUseLimits(true);
    j.setLimits({limits.x, limits.y});
}

// Needs the finished chest, since the neck hinge connects to its body. The hinge is anchored at
// the upper end of the torso bone rather than at the head's centre, so the head tips around the
// neck.
GameObject& buildHead(const Build& b, GameObject& chest, const std::string& name) {
    const DataNode head = b.tuning.child("head");
    const float r = head.number("radius");
    GameObject& o = b.scene.createObject(name, &b.root);
    o.transform().setPosition(engine::Vec3{b.at(head.vec2("center")), 0});
    o.setLayer(b.layer);
    o.setTag("tete");
    addBody(o, b, head.number("mass"));
    auto& col = o.addComponent<engine::CircleCollider2D>();
    col.setRadius(r);
    col.setFriction(b.tuning.number("friction"));
    circleLook(b, o, 2 * r, 6);
    limit(hinge(o, chest, b.at(b.tuning.child("upperBody").vec2("from"))), b.tuning.child("joints").vec2("neck"));

    // Eyes looking along +x; SkinOrientation mirrors them towards the steering.
    GameObject& eyes = b.scene.createObject("Yeux", &o);
    eyes.transform().setLocalPosition({0, 0.05f * r, 0});
    engine::Sprite look;
    // Both eyes lie on the +x side, at 0.12 and 0.6 of the radius, and each pupil is 0.08 further
    // forward, at 0.20 and 0.68. They are untinted so that a renderer colour leaves them white and
    // dark.
    for (float ex : {0.12f, 0.6f}) {
        engine::SpritePart white;
        white.shape = engine::SpriteShape::Circle;
        white.size = {0.4f * r, 0.52f * r};
        white.offset = {ex * r, 0.1f * r};
        white.color = engine::Color::white();
        white.tinted = false;
        white.outlineWidth = 0.035f;
        white.outlineColor = b.outline;
        white.detail = true;
        look.add(white);
        engine::SpritePart pupil;
        pupil.shape = engine::SpriteShape::Circle;
        pupil.size = {0.2f * r, 0.27f * r};
        pupil.offset = {ex * r + 0.08f * r, 0.07f * r};
        pupil.color = b.outline;
        pupil.tinted = false;
        pupil.detail = true;
        look.add(pupil);
    }
    auto& eyeSprite = eyes.addComponent<engine::SpriteRenderer>(std::move(look));
    // One above the head's 6, so the eyes are drawn over it.
    eyeSprite.sortingOrder = 7;
    eyeSprite.flipX = b.facing < 0;
    // Its dir is left unset here because the steering does not exist yet; buildFighter fills it in
    // after creating the hand.
    auto& facing = eyes.addComponent<SkinOrientation>();
    facing.skin = eyeSprite;
    facing.orientation = 1;
    facing.direction = {b.facing, 0};
    return o;
}

}  // namespace

// Checks the default tuning file.
void validateFighterTuning() { validateFighterTuning(kFighterTuning); }

// Reads the values that building a fighter needs and drops the results, relying on the accessors
// to report a bad entry before any object is created. A key newly read by the build code has to be
// added here too.
void validateFighterTuning(const char* tuningFile) {
    const DataNode t = DataFiles::load(tuningFile);
    for (const char* key : {"speed", "revSpeed", "puissanceJump", "growFactor", "linearDrag", "angularDrag", "friction",
                            "outline"})
        (void)t.number(key);
    const DataNode shield = t.child("shield");
    (void)shield.integer("lifetime");
    (void)shield.number("sizeMax");
    (void)shield.number("startScale");
    (void)shield.number("radius");
    const DataNode hand = t.child("hand");
    (void)hand.number("mass");
    (void)hand.number("gravityScale");
    (void)hand.number("radius");
    const DataNode colors = t.child("colors");
    (void)colors.color("first");
    (void)colors.color("second");
    (void)colors.color("outline");
    (void)t.child("head").number("radius");
    (void)t.child("head").vec2("center");
    (void)t.child("head").number("mass");
    // These four share one layout, the one that bone() is called with.
    for (const char* part : {"upperBody", "lowerBody", "thigh", "shin"}) {
        const DataNode p = t.child(part);
        (void)p.number("width");
        (void)p.vec2("from");
        (void)p.vec2("to");
        (void)p.number("mass");
    }
    (void)t.child("foot").vec2("size");
    (void)t.child("foot").vec2("center");
    (void)t.child("foot").number("mass");
    // The two arms differ in the name of their end point: "hand" for the weapon arm and "wrist"
    // for the free one, checked separately below.
    for (const char* arm : {"weaponArm", "freeArm"}) {
        const DataNode a = t.child(arm);
        (void)a.number("width");
        (void)a.vec2("shoulder");
        (void)a.vec2("elbow");
        (void)a.number("upperMass");
        (void)a.number("lowerMass");
    }
    (void)t.child("weaponArm").vec2("hand");
    (void)t.child("freeArm").vec2("wrist");
    const DataNode joints = t.child("joints");
    for (const char* j : {"neck", "waist", "hip", "knee", "ankle"}) (void)joints.vec2(j);
    (void)t.vec2("barOffset");
}

// The position is both the root's place and the origin of the tuning coordinates. The order of the
// sections matters: hinges need their parent's body, the legs need the hips and the steering, and
// the skinad pass at the end needs the finished tree.
GameObject& buildFighter(engine::Scene& scene, bool secondPlayer, Vec2 position, const char* tuningFile) {
    // Stays alive until the function returns, so it spans the creation of the objects and the
    // wiring of their references.
    engine::Scene::BuildScope scope(scene);
    const DataNode tuning = DataFiles::load(tuningFile);
    const DataNode colors = tuning.child("colors");
    // Suffix for the second fighter's bones and feet, as in "Corps d" or "Cuisse 2 d". Head, hand
    // and root have names of their own instead.
    const std::string d = secondPlayer ? " d" : "";

    GameObject& root = scene.createObject(secondPlayer ? "Perso 2" : "Perso");
    root.transform().setPosition(engine::Vec3{position, 0});
    // Must equal the layer given to Build below, which the parts use and the last loop compares
    // against.
    root.setLayer(secondPlayer ? 11 : 8);
    Build b{scene,
            root,
            tuning,
            position,
            secondPlayer ? -1.0f : 1.0f,
            secondPlayer ? 11 : 8,
            colors.color(secondPlayer ? "second" : "first"),
            colors.color("outline"),
            tuning.number("outline")};
    const DataNode joints = tuning.child("joints");

    // Torso: two parts, each held upright on its own.
    const DataNode up = tuning.child("upperBody"), low = tuning.child("lowerBody");
    // Sorting orders from back to front: back leg 1, free arm 2, torso 4, front leg 5, head 6,
    // eyes 7, weapon arm 8, hand 9, charge bar 11, shield 12.
    GameObject& chest = bone(b, "Corps" + d, up.vec2("from"), up.vec2("to"), up.number("width"), up.number("mass"),
                             "pointfaible", 4);
    GameObject& hips = bone(b, "Corps 2" + d, low.vec2("from"), low.vec2("to"), low.number("width"), low.number("mass"),
                            "pointfaible", 4);
    // The chest is the parent here: head and arms hang on the chest, legs on the hips.
    limit(hinge(hips, chest, b.at(low.vec2("from"))), joints.vec2("waist"));
    for (GameObject* part : {&chest, &hips}) {
        auto& eq = part->addComponent<Equilibre>();
        eq.rb2D = part->getComponent<Rigidbody2D>();
    }

    GameObject& head = buildHead(b, chest, secondPlayer ? "Tete (3)" : "Tete");

    // The hand: steered along the stick; the weapon arm hangs between it and the shoulder.
    const DataNode arm = tuning.child("weaponArm");
    const DataNode handTuning = tuning.child("hand");
    GameObject& hand = scene.createObject(secondPlayer ? "bout2" : "bout", &root);
    hand.transform().setPosition(engine::Vec3{b.at(arm.vec2("hand")), 0});
    hand.setLayer(b.layer);
    auto& handBody = addBody(hand, b, handTuning.number("mass"));
    // The hand has its own gravity scale, set after addBody, which does not touch that value.
    handBody.setGravityScale(handTuning.number("gravityScale"));
    circleLook(b, hand, 2 * handTuning.number("radius"), 9);
    scene.createObject("Weapons", &hand);

    const float armWidth = arm.number("width");
    GameObject& upperArm = bone(b, "Bras" + d, arm.vec2("shoulder"), arm.vec2("elbow"), armWidth,
                                arm.number("upperMass"), "membre", 8);
    GameObject& foreArm = bone(b, "Avant Bras" + d, arm.vec2("elbow"), arm.vec2("hand"), armWidth,
                               arm.number("lowerMass"), "membre", 8);
    // The chain runs from chest to upper arm, forearm and hand, each hinge placed at the point
    // where the two pieces meet, so moving the hand pulls the arm along.
    hinge(upperArm, chest, b.at(arm.vec2("shoulder")));
    hinge(foreArm, upperArm, b.at(arm.vec2("elbow")));
    hinge(hand, foreArm, b.at(arm.vec2("hand")));

    const DataNode free = tuning.child("freeArm");
    GameObject& backArm = bone(b, "Bras 2" + d, free.vec2("shoulder"), free.vec2("elbow"), free.number("width"),
                               free.number("upperMass"), "membre", 2);
    GameObject& backFore = bone(b, "Avant Bras 2" + d, free.vec2("elbow"), free.vec2("wrist"), free.number("width"),
                                free.number("lowerMass"), "membre", 2);
    // This chain ends at the wrist: there is no hand object and nothing steers it from here.
    hinge(backArm, chest, b.at(free.vec2("shoulder")));
    hinge(backFore, backArm, b.at(free.vec2("elbow")));

    // Created before the legs because they store a reference to it. Its Shield and AbilityBarre
    // are filled further down, once those objects exist.
    auto& steer = hand.addComponent<PlayerDirection>();
    steer.speed = tuning.number("speed");
    steer.rb = handBody;
    steer.PlayerOneOrTwo = secondPlayer;
    steer.RelativeCorpsPoint = chest.getComponent<Rigidbody2D>();
    // Completes what buildHead left open, so that the eyes can follow the steering.
    if (GameObject* eyes = head.findChild("Yeux")) eyes->getComponent<SkinOrientation>()->dir = steer;

    // Legs: the front leg starts swinging forward, the back one backward.
    const DataNode thighT = tuning.child("thigh"), shinT = tuning.child("shin"), footT = tuning.child("foot");
    Jambe* legs[2] = {nullptr, nullptr};
    // Both legs are built from the same tuning points and so start in the same place. They differ
    // in name, sorting order and the starting state and direction of their Jambe.
    for (int i = 0; i < 2; ++i) {
        const std::string side = i == 0 ? "" : " 2";
        const int order = i == 0 ? 5 : 1;
        GameObject& thigh = bone(b, "Cuisse" + side + d, thighT.vec2("from"), thighT.vec2("to"), thighT.number("width"),
                                 thighT.number("mass"), "membre", order);
        GameObject& shin = bone(b, "Tibia" + side + d, shinT.vec2("from"), shinT.vec2("to"), shinT.number("width"),
                                shinT.number("mass"), "membre", order);
        limit(hinge(thigh, hips, b.at(thighT.vec2("from"))), joints.vec2("hip"));
        limit(hinge(shin, thigh, b.at(shinT.vec2("from"))), joints.vec2("knee"));

        GameObject& foot = scene.createObject("Pied" + side + d, &root);
        foot.transform().setPosition(engine::Vec3{b.at(footT.vec2("center")), 0});
        foot.setLayer(b.layer);
        foot.setTag("membre");
        addBody(foot, b, footT.number("mass"));
        const Vec2 fs = footT.vec2("size");
        auto& fc = foot.addComponent<engine::CapsuleCollider2D>();
        // The foot lies flat, so its capsule's long axis is x, unlike that of the upright bones.
        fc.setDirection(engine::CapsuleDirection2D::Horizontal);
        fc.setSize(fs);
        fc.setFriction(tuning.number("friction"));
        capsuleLook(b, foot, fs, order);
        // Anchored at the lower end of the shin and not at the foot's own centre, so that the foot
        // turns around the ankle.
        limit(hinge(foot, shin, b.at(shinT.vec2("to"))), joints.vec2("ankle"));

        auto& pied = foot.addComponent<Pied>();
        // The hips' body is stored here, not the foot's own.
        pied.rg = hips.getComponent<Rigidbody2D>();
        pied.puissanceJump = tuning.number("puissanceJump");
        pied.DirectionJoueur = steer;

        auto& leg = thigh.addComponent<Jambe>();
        leg.rb = thigh.getComponent<Rigidbody2D>();
        leg.DirectionBras = hand;
        leg.BrasMove = steer;
        leg.revSpeed = tuning.number("revSpeed");
        // Holds the shin of the same leg, not the foot object.
        leg.pied = shin;
        leg.state = i == 0 ? 2 : 1;
        leg.direction = i == 0 ? 1.0f : -1.0f;
        legs[i] = &leg;
    }
    // Linked after the loop because each leg refers to the other, and the second does not exist
    // while the first is built.
    legs[0]->jambe2 = legs[1]->gameObject();
    legs[0]->autrejambe = legs[1];
    legs[1]->jambe2 = legs[0]->gameObject();
    legs[1]->autrejambe = legs[0];

    // The shield bubble: off until cast; it blocks like a weapon of its fighter.
    const DataNode shieldT = tuning.child("shield");
    GameObject& shield = scene.createObject("Shield", &root);
    // Used twice: as the scale the object starts with and as sizeBase below, so that both agree.
    const float startScale = shieldT.number("startScale");
    shield.transform().setPosition(engine::Vec3{chest.transform().position().xy(), 0});
    shield.transform().setLocalScale({startScale, startScale, startScale});
    // Not the body layer, which also keeps the shield out of the skinad loop at the end.
    shield.setLayer(secondPlayer ? 12 : 9);
    {
        auto& body = shield.addComponent<Rigidbody2D>();
        // Kinematic, so gravity and collisions do not push the bubble around.
        body.setBodyType(engine::RigidbodyType2D::Kinematic);
        const float radius = shieldT.number("radius");
        shield.addComponent<engine::CircleCollider2D>().setRadius(radius);
        engine::SpritePart fill;
        fill.shape = engine::SpriteShape::Circle;
        fill.size = {2 * radius, 2 * radius};
        fill.color = b.color.withAlpha(0.2f);
        fill.tinted = false;
        engine::SpritePart rim;
        rim.shape = engine::SpriteShape::Ring;
        rim.size = {2 * radius, 2 * radius};
        rim.thickness = 0.06f;
        // A little under halfway from the fighter's colour to white, and nearly opaque, so that
        // the rim stands out against the faint fill.
        rim.color = engine::Color::lerp(b.color, engine::Color::white(), 0.45f).withAlpha(0.9f);
        rim.tinted = false;
        engine::Sprite bubble(fill);
        bubble.add(rim);
        auto& sr = shield.addComponent<engine::SpriteRenderer>(std::move(bubble));
        sr.sortingOrder = 12;
    }
    auto& life = shield.addComponent<DestroyInTime>();
    life.timeToDesactive = shieldT.integer("lifetime");
    auto& grow = shield.addComponent<BouclierAbility>();
    grow.sizeMax = shieldT.number("sizeMax");
    grow.growFactor = tuning.number("growFactor");
    grow.sizeBase = startScale;
    // Switched off after its components are set up; the steering keeps the reference to it.
    shield.setActive(false);
    steer.Shield = shield;

    // The charge bar under the feet, hidden until a charge starts.
    GameObject& bar = scene.createObject("AbilityBarre", &hips);
    bar.transform().setLocalPosition(engine::Vec3{tuning.vec2("barOffset"), 0});
    bar.transform().setLocalScale({0, 0, 0});
    {
        engine::SpritePart slab;
        slab.shape = engine::SpriteShape::RoundedBox;
        // A unit slab, so the object's scale is directly the width and height of the bar. Scale
        // zero and the clear colour both hide it at the start.
        slab.size = {1, 1};
        slab.cornerRadius = 0.5f;
        engine::Sprite s(slab);
        auto& sr = bar.addComponent<engine::SpriteRenderer>(std::move(s));
        sr.color = engine::Color::clear();
        sr.sortingOrder = 11;
        steer.AbilityBarre = sr;
    }
    // Every body part takes hits, wears the fighter's colour and can turn intangible.
    for (engine::Rigidbody2D* part : root.getComponentsInChildren<engine::Rigidbody2D>(true)) {
        GameObject& o = part->gameObject();
        if (o.layer() != b.layer || &o == &hand) continue;
        o.addComponent<skinad>().Player1 = secondPlayer;
    }
    return root;
}

}  // namespace game
