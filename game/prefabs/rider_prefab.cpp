/*
 * Assembles a jointed ragdoll rider from tuning data and a named posture. The posture's relative
 * angles become world bone directions, bodies are placed outward from the hip along them, and
 * hinges join neighbours with limits measured from the standing posture. A limb's sprites must
 * exist before its hinge is made, because the hinge step looks them up to wire collision handling.
 * The root finally receives the movement component, which is handed the limb bodies, magnet and
 * jet pack, and, when asked for, a contact component holding the hand joints. A separate check
 * reads tuning values without building anything.
 */
#include "game/prefabs/rider_prefab.h"

#include <cmath>

#include "engine/core/assets.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/fixed_joint2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/point_effector2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/prefabs/tuning.h"
#include "game/stunt/collision_control.h"
#include "game/stunt/player_movement.h"
#include "game/stunt/rigidbody_contact.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Sprite;
using engine::SpritePart;
using engine::SpriteShape;
using engine::Vec2;

// Angles run counterclockwise from +x, so 0 gives (1, 0) and 90 gives (0, 1).
Vec2 dir(float degrees) {
    const float r = degrees * engine::kDegToRad;
    return {std::cos(r), std::sin(r)};
}

// World directions (degrees) of every bone for one posture; joints are deviations from standing.
struct Pose {
    float pelvis, mid, chest, head;
    float arm[2], fore[2], thigh[2], shin[2], foot[2];
};

// Adds each joint angle to the direction of the bone it hangs from, so a change near the pelvis
// carries on to the hands and feet. Missing angles count as 0: with none given, spine and head
// point to 90, arms and legs to -90 and the feet to 0.
Pose poseFrom(const DataNode& p) {
    auto a = [&](const char* k) { return p.number(k, 0.0f); };
    Pose o{};
    const float waist = a("waist");
    o.pelvis = 90 + a("lean");
    // The single waist angle is applied at two joints: lean 10 and waist 15 give pelvis 100, mid
    // 115 and chest 130.
    o.mid = o.pelvis + waist;
    o.chest = o.mid + waist;
    o.head = o.chest + a("neck");
    const char* side[2] = {"A", "B"};
    for (int i = 0; i < 2; ++i) {
        auto s = [&](const char* k) { return a((std::string(k) + side[i]).c_str()); };
        // Subtracting 180 makes a shoulder angle of 0 mean an arm hanging back down along the
        // chest. With the chest at 130 and a shoulder of 20, the arm points to -30. The hip line
        // below works the same way from the pelvis.
        o.arm[i] = o.chest - 180 + s("shoulder");
        o.fore[i] = o.arm[i] + s("elbow");
        o.thigh[i] = o.pelvis - 180 + s("hip");
        o.shin[i] = o.thigh[i] + s("knee");
        o.foot[i] = o.shin[i] + 90 + s("ankle");
    }
    return o;
}

// Values shared by the helpers for one rider. Scene and root are references, so a Build must not
// outlive them.
struct Build {
    engine::Scene& scene;
    GameObject& root;
    DataNode t;
    Color outline;
    float outlineWidth;
    Color overlay;
    int layer;
};

// Mass differs per part, while both drags come from the top level of the tuning. With sleeping
// off, a body at rest stays in the simulation.
Rigidbody2D& addBody(GameObject& o, const Build& b, float mass) {
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.setMass(mass);
    rb.setDrag(b.t.number("linearDrag"));
    rb.setAngularDrag(b.t.number("angularDrag"));
    rb.setSleepingAllowed(false);
    return rb;
}

// The limb's sprite, its red overlay and its broken-bone picture, in that order of drawing.
void dress(GameObject& o, const Build& b, Sprite shape, int order, float boneLength, bool roundBone) {
    // The outline goes on a copy, so the overlay below receives the plain shape. The copy has to
    // be taken before that std::move.
    auto& main = o.addComponent<engine::SpriteRenderer>(Sprite(shape).outlined(b.outlineWidth, b.outline));
    // Three consecutive sorting orders are reserved per limb order, so two limbs with different
    // orders do not interleave: 5 uses 15 to 17 and 6 starts at 18.
    main.sortingOrder = order * 3;
    // hinge finds this child and the next by the names "status" and "bone", so a rename has to be
    // made in both places.
    GameObject& status = b.scene.createObject("status", &o);
    auto& overlay = status.addComponent<engine::SpriteRenderer>(std::move(shape));
    // Alpha 0 keeps the overlay invisible until its colour is changed; hinge passes this renderer
    // on as sprStatus.
    overlay.color = b.overlay.withAlpha(0);
    overlay.sortingOrder = order * 3 + 1;
    GameObject& hit = b.scene.createObject("bone", &o);
    Sprite bone;
    const Color ivory = Color::rgb(250, 246, 232);
    if (roundBone) {
        // A cracked skull.
        bone.add(SpritePart::painted(SpriteShape::Circle, {boneLength, boneLength * 0.9f}, {0, 0.02f}, ivory, 0, 0.03f, b.outline));
        bone.add(SpritePart::painted(SpriteShape::Circle, {boneLength * 0.22f, boneLength * 0.26f}, {boneLength * 0.18f, 0.03f},
                                     b.outline, 0, 0, b.outline));
        SpritePart crack = SpritePart::painted(SpriteShape::Rectangle, {0.03f, boneLength * 0.45f}, {-boneLength * 0.12f, boneLength * 0.2f},
                                               b.outline, 20, 0, b.outline);
        crack.detail = true;
        bone.add(crack);
    } else {
        // A bone snapped in two, the halves knocked out of line.
        const float half = boneLength * 0.42f, w = 0.07f, knob = 0.1f;
        // For a boneLength of 0.5, half is 0.21 and the shaft centres lie at -0.135 and 0.135.
        // Before tilting, each half spans 0.03 to 0.24 from the middle, which leaves a gap of 0.06
        // at the break.
        for (int s = -1; s <= 1; s += 2) {
            const float y = s * (half * 0.5f + 0.03f);
            const float tilt = s * 9.0f;
            SpritePart shaft = SpritePart::painted(SpriteShape::Rectangle, {w, half}, {s * 0.015f, y}, ivory, tilt, 0.025f, b.outline);
            bone.add(shaft);
            // Two knobs, 0.045 to either side of the shaft, form the outer end of this half; the
            // broken end gets none.
            for (int k = -1; k <= 1; k += 2) {
                SpritePart end = SpritePart::painted(SpriteShape::Circle, {knob, knob}, {s * 0.015f + k * 0.045f, s * (half + 0.03f)},
                                                     ivory, 0, 0.025f, b.outline);
                bone.add(end);
            }
        }
    }
    auto& picture = hit.addComponent<engine::SpriteRenderer>(std::move(bone));
    picture.sortingOrder = order * 3 + 2;
}

// Non-owning pointers to a part and its body, bundled so that hinge can take both.
struct Limb {
    GameObject* object;
    Rigidbody2D* body;
};

// A capsule bone from `from` along world direction `degrees`; its local +y runs along the bone.
Limb bone(const Build& b, const std::string& name, Vec2 from, float degrees, float length, float width, float mass,
          int order) {
    GameObject& o = b.scene.createObject(name, &b.root);
    // `from` is the joint, but the transform sits in the middle of the capsule, hence half the
    // length: from (0, 0) at 90 degrees, a length of 0.4 is centred at (0, 0.2).
    o.transform().setPosition(engine::Vec3{from + dir(degrees) * (length * 0.5f), 0});
    o.transform().setRotation(degrees - 90);
    o.setLayer(b.layer);
    o.setTag("membre");
    Rigidbody2D& rb = addBody(o, b, mass);
    // The added half width makes neighbouring bones overlap at the joint. Length 0.4 and width 0.2
    // give a height of 0.5, which is 0.05 past each end.
    const Vec2 size{width, length + width * 0.5f};
    auto& col = o.addComponent<engine::CapsuleCollider2D>();
    col.setSize(size);
    col.setFriction(b.t.number("friction"));
    col.setBounciness(b.t.number("bounciness"));
    dress(o, b, Sprite::capsule(size), order, length, false);
    return {&o, &rb};
}

// A hinge on `child` to `parent` at `worldAnchor`, with the normal and jump limit sets of
// `joint`, shifted by how far this posture bends the joint away from standing.
void hinge(const Build& b, Limb child, Rigidbody2D& parent, Vec2 worldAnchor, const char* joint, float bend,
           float maxForce, bool back) {
    // The child must already stand in its build pose and have been through dress: the anchor is
    // converted with its current transform, and the renderers are taken from children that dress
    // creates.
    auto& j = child.object->addComponent<engine::HingeJoint2D>();
    j.setConnectedBody(&parent);
    j.setAnchor(child.object->transform().inverseTransformPoint(worldAnchor));
    j.setAutoConfigureConnectedAnchor(true);
    j.setUseLimits(true);
    auto& cc = child.object->addComponent<CollisionControl>();
    // The hinge angle grows as the child turns clockwise from its build pose.
    auto toHinge = [&](const char* set) {
        // Tuning limits are counterclockwise deviations from standing, while the hinge counts
        // clockwise from the build pose. The change of sign also swaps the ends: limits of -10 to
        // 60 with a bend of 40 become -20 to 50.
        const Vec2 l = b.t.child("limits").child(set).vec2(joint);
        return CollisionControl::Limits{bend - l.y, bend - l.x};
    };
    cc.angleNormal = toHinge("normal");
    cc.angleOnJump = toHinge("jump");
    cc.maxForce = maxForce;
    cc.HidenBody = back;
    cc.sprMain = child.object->getComponent<engine::SpriteRenderer>();
    cc.sprStatus = child.object->findChild("status")->getComponent<engine::SpriteRenderer>();
    cc.sprHit = child.object->findChild("bone")->getComponent<engine::SpriteRenderer>();
    // The joint starts on the normal set; the jump set is only stored in CollisionControl at this
    // point.
    j.setLimits({cc.angleNormal[0], cc.angleNormal[1]});
}

// The layer of the rider's limbs, named on first use like the scene would name it.
int playerLayer() {
    // A name without a layer yields a negative index, so a rider built before "Player" is
    // registered lands on layer 0.
    int l = engine::Physics2D::NameToLayer("Player");
    return l >= 0 ? l : 0;
}

}  // namespace

// Parents are built before children because a hinge needs its parent's body. The components on the
// root come last, since they take references to finished parts.
GameObject& buildRider(engine::Scene& scene, const RiderSetup& setup) {
    engine::Scene::BuildScope scope(scene);
    const DataNode t = DataFiles::load("tuning/stunt_rider.json");
    GameObject& root = scene.createObject("Player");
    root.setLayer(playerLayer());
    Build b{scene, root, t, t.color("outlineColor"), t.number("outline"), t.color("overlayColor"), playerLayer()};

    const DataNode postures = t.child("postures");
    if (!postures.has(setup.posture.c_str())) postures.fail(setup.posture.c_str(), "is not a posture");
    const Pose p = poseFrom(postures.child(setup.posture.c_str()));
    // The standing posture is needed whichever posture is chosen, because it is the zero from
    // which joint limits are measured.
    const Pose n = poseFrom(postures.child("stand"));

    // The root: the hip hub the launch pushes, with the ground sensor first among its circles.
    const DataNode rootT = t.child("root");
    // Turned before limbs are parented to it, since rotating the root later would swing them out
    // of place. It takes the pelvis direction, which the hip hinges rely on.
    root.transform().setRotation(p.pelvis - 90);
    Rigidbody2D& rootBody = addBody(root, b, rootT.number("mass"));
    auto& sensor = root.addComponent<engine::CircleCollider2D>();
    sensor.setRadius(rootT.number("sensorRadius"));
    sensor.setIsTrigger(true);
    auto& hub = root.addComponent<engine::CircleCollider2D>();
    hub.setRadius(rootT.number("radius"));
    hub.setFriction(t.number("friction"));
    const DataNode magnetT = t.child("magnet");
    // The effector acts through the collider marked for it, so the two belong together. Both start
    // disabled, and PlayerMovement gets a reference to each.
    auto& magnet = root.addComponent<engine::CircleCollider2D>();
    magnet.setRadius(magnetT.number("radius"));
    magnet.setIsTrigger(true);
    magnet.setUsedByEffector(true);
    magnet.setEnabled(false);
    auto& pull = root.addComponent<engine::PointEffector2D>();
    pull.forceMagnitude = magnetT.number("force");
    pull.setEnabled(false);

    const DataNode torso = t.child("torso"), head = t.child("head");
    const DataNode ua = t.child("upperArm"), fa = t.child("foreArm"), th = t.child("thigh"), sh = t.child("shin"),
                   ft = t.child("foot"), mf = t.child("maxForce");
    const float seg = torso.number("segment"), tw = torso.number("width"), tm = torso.number("mass");
    const Vec2 hip{0, 0};
    // These offsets use world directions, so `at` adds the root's position but not its rotation.
    const Vec2 midBase = hip + dir(p.pelvis) * seg;
    const Vec2 chestBase = midBase + dir(p.mid) * seg;
    const Vec2 neckBase = chestBase + dir(p.chest) * seg;
    const Vec2 origin = root.transform().position().xy();
    auto at = [&](Vec2 v) { return origin + v; };
    // Deviation of a joint from standing, as the limits see it.
    auto bend = [](float child, float parent, float childN, float parentN) { return (child - parent) - (childN - parentN); };

    // Slots follow the order of PlayerMovement::kLimbNames, not the build order. A body whose name
    // is not in that table is dropped without an error, and an unmatched slot keeps its default
    // Ref.
    std::vector<engine::Ref<Rigidbody2D>> limbs(PlayerMovement::kLimbCount);
    auto keep = [&](std::string_view name, Rigidbody2D* rb) {
        for (int k = 0; k < PlayerMovement::kLimbCount; ++k)
            if (PlayerMovement::kLimbNames[k] == name) limbs[k] = rb;
    };

    Limb pelvis = bone(b, "spine (2)", at(hip), p.pelvis, seg, tw, tm, 5);
    // Root and pelvis segment share one direction, so this bend is 0 in any posture.
    hinge(b, pelvis, rootBody, at(hip), "waist", bend(p.pelvis, p.pelvis, n.pelvis, n.pelvis), mf.number("torso"), false);
    Limb mid = bone(b, "spine (1)", at(midBase), p.mid, seg, tw, tm, 5);
    hinge(b, mid, *pelvis.body, at(midBase), "waist", bend(p.mid, p.pelvis, n.mid, n.pelvis), mf.number("torso"), false);
    Limb chest = bone(b, "spine", at(chestBase), p.chest, seg, tw, tm, 5);
    hinge(b, chest, *mid.body, at(chestBase), "waist", bend(p.chest, p.mid, n.chest, n.mid), mf.number("torso"), false);
    keep("spine (2)", pelvis.body);
    keep("spine (1)", mid.body);
    keep("spine", chest.body);

    // Head with its neck as first child.
    const float r = head.number("radius"), neckLen = head.number("neck");
    GameObject& headO = scene.createObject("head", &root);
    // The centre lies a neck length plus a radius from the neck base, while the hinge below pivots
    // at the neck base itself.
    headO.transform().setPosition(engine::Vec3{at(neckBase + dir(p.head) * (neckLen + r)), 0});
    headO.transform().setRotation(p.head - 90);
    headO.setLayer(b.layer);
    headO.setTag("tete");
    Rigidbody2D& headBody = addBody(headO, b, head.number("mass"));
    {
        GameObject& neck = scene.createObject("spine", &headO);
        // The neck is longer than its gap so that its ends are covered. With radius 0.2 and neck
        // 0.1 it spans -0.13 to -0.35, overlapping the head's edge at -0.2 and the neck base at
        // -0.3.
        neck.transform().setLocalPosition({0, -r - neckLen * 0.4f, 0});
        auto& sr = neck.addComponent<engine::SpriteRenderer>(
            Sprite::capsule({tw * 0.45f, neckLen * 2.2f}).outlined(b.outlineWidth, b.outline));
        // This is 14, one below the torso's first order, so torso and head both draw over the
        // neck.
        sr.sortingOrder = 5 * 3 - 1;
        auto& col = headO.addComponent<engine::CircleCollider2D>();
        col.setRadius(r);
        col.setFriction(t.number("friction"));
        col.setBounciness(t.number("bounciness"));
        // A face looking the way the rider rides.
        Sprite face = Sprite::circle(2 * r);
        SpritePart eye = SpritePart::painted(SpriteShape::Circle, {0.07f, 0.09f}, {r * 0.45f, r * 0.22f}, b.outline, 0, 0, b.outline);
        eye.detail = true;
        face.add(eye);
        // The same part is added again with a new offset to make the second eye. Both lie towards
        // +x, which is the rider's front.
        eye.offset = {r * 0.05f, r * 0.22f};
        face.add(eye);
        SpritePart mouth = SpritePart::painted(SpriteShape::Capsule, {r * 0.5f, 0.045f}, {r * 0.3f, -r * 0.35f}, b.outline, -8, 0, b.outline);
        mouth.detail = true;
        face.add(mouth);
        dress(headO, b, std::move(face), 6, 2 * r * 0.9f, true);
    }
    Limb headL{&headO, &headBody};
    hinge(b, headL, *chest.body, at(neckBase), "neck", bend(p.head, p.chest, n.head, n.chest), mf.number("head"), false);
    keep("head", &headBody);

    std::vector<engine::Ref<engine::FixedJoint2D>> grips;
    const char* side[2] = {"A", "B"};
    for (int i = 0; i < 2; ++i) {
        const bool back = i == 1;
        // Side A goes in front of the torso and side B behind it: front arm from 24, front leg
        // from 21, torso from 15, back leg from 6, back arm from 3.
        const int armOrder = back ? 1 : 8, legOrder = back ? 2 : 7;
        const std::string s = side[i];
        const Vec2 shoulder = neckBase - dir(p.chest) * 0.06f;
        Limb arm = bone(b, "arm_" + s, at(shoulder), p.arm[i], ua.number("length"), ua.number("width"), ua.number("mass"),
                        armOrder);
        hinge(b, arm, *chest.body, at(shoulder), "shoulder", bend(p.arm[i], p.chest, n.arm[i], n.chest), mf.number("arm"), back);
        const Vec2 elbow = shoulder + dir(p.arm[i]) * ua.number("length");
        Limb fore = bone(b, "arm_" + s + " (1)", at(elbow), p.fore[i], fa.number("length"), fa.number("width"),
                         fa.number("mass"), armOrder);
        hinge(b, fore, *arm.body, at(elbow), "elbow", bend(p.fore[i], p.arm[i], n.fore[i], n.arm[i]), mf.number("arm"), back);
        if (setup.grips) {
            auto& grip = fore.object->addComponent<engine::FixedJoint2D>();
            // The forearm's origin is its middle, so half a length along local +y is the hand. The
            // body to hold is not chosen here.
            grip.setAnchor({0, fa.number("length") * 0.5f});
            grip.setAutoConfigureConnectedAnchor(true);
            grips.emplace_back(grip);
        }
        Limb thigh = bone(b, "leg_" + s, at(hip), p.thigh[i], th.number("length"), th.number("width"), th.number("mass"),
                          legOrder);
        // Thighs hang from the root body, not from the pelvis segment. p.pelvis is still the right
        // parent angle because the root was turned to match it.
        hinge(b, thigh, rootBody, at(hip), "hip", bend(p.thigh[i], p.pelvis, n.thigh[i], n.pelvis), mf.number("leg"), back);
        const Vec2 knee = hip + dir(p.thigh[i]) * th.number("length");
        Limb shin = bone(b, "leg_" + s + " (1)", at(knee), p.shin[i], sh.number("length"), sh.number("width"),
                         sh.number("mass"), legOrder);
        hinge(b, shin, *thigh.body, at(knee), "knee", bend(p.shin[i], p.thigh[i], n.shin[i], n.thigh[i]), mf.number("leg"), back);
        const Vec2 ankle = knee + dir(p.shin[i]) * sh.number("length");

        const float fl = ft.number("length"), fh = ft.number("height");
        GameObject& foot = scene.createObject("foot_" + s, &root);
        // The ankle is not at the foot's centre. For a foot at 0 degrees and 0.3 long, the centre
        // is 0.09 ahead of the ankle, leaving 0.06 of heel behind it.
        foot.transform().setPosition(engine::Vec3{at(ankle + dir(p.foot[i]) * (fl * 0.3f) + dir(p.foot[i] - 90) * (fh * 0.3f)), 0});
        // No 90 is subtracted as for the capsules, because the foot's long side is its local x
        // axis.
        foot.transform().setRotation(p.foot[i]);
        foot.setLayer(b.layer);
        foot.setTag("membre");
        Rigidbody2D& footBody = addBody(foot, b, ft.number("mass"));
        auto& fc = foot.addComponent<engine::BoxCollider2D>();
        fc.setSize({fl, fh});
        fc.setFriction(t.number("friction"));
        dress(foot, b, Sprite::roundedBox({fl, fh}, fh * 0.45f), legOrder, fl, false);
        // The foot's bone picture lies along the foot.
        foot.findChild("bone")->transform().setLocalRotation(90);
        Limb footL{&foot, &footBody};
        hinge(b, footL, *shin.body, at(ankle), "ankle", bend(p.foot[i], p.shin[i], n.foot[i], n.shin[i]), mf.number("foot"), back);
        keep("arm_" + s, arm.body);
        keep("arm_" + s + " (1)", fore.body);
        keep("leg_" + s, thigh.body);
        keep("leg_" + s + " (1)", shin.body);
        keep("foot_" + s, &footBody);
    }

    // The flyer booster's jet pack, shown while the booster runs.
    GameObject& jet = scene.createObject("Flyer", chest.object);
    // Negative x is the rider's back, and as a child of the chest the pack moves with it.
    jet.transform().setLocalPosition({-tw * 0.75f, 0, 0});
    {
        Sprite pack;
        pack.add(SpritePart::painted(SpriteShape::RoundedBox, {0.22f, 0.42f}, {}, Color::rgb(120, 130, 150), 0, 0.04f, b.outline));
        pack.part(0).cornerRadius = 0.06f;
        pack.add(SpritePart::painted(SpriteShape::Polygon, {0.2f, 0.3f}, {0, -0.33f}, Color::rgb(255, 170, 40), 0, 0.03f, b.outline));
        // Parts are indexed in the order they were added, so swapping the add calls would put
        // these points on the wrong part.
        pack.part(1).points = {{-0.08f, 0.1f}, {0.08f, 0.1f}, {0, -0.16f}};
        auto& sr = jet.addComponent<engine::SpriteRenderer>(std::move(pack));
        // Order 9 is above the back leg's 6 to 8 and below the neck's 14, so the pack covers the
        // far limbs but not the torso.
        sr.sortingOrder = 3 * 3;
    }
    jet.setActive(false);

    auto& pm = root.addComponent<PlayerMovement>();
    pm.rg2d = rootBody;
    pm.headd = headBody;
    pm.rg2dchils = limbs;
    pm.withVehicles = setup.withVehicles;
    // Built upright at 0 degrees: the first flip counts only after the body has turned through
    // the far side of the circle, not when it wobbles past 0 at the start.
    pm.addFlipTime = true;
    pm.contactRg = setup.grips;
    pm.magnetCollider = magnet;
    pm.magnetComponent = pull;
    pm.flyer = jet;
    const DataNode eject = t.child("eject");
    pm.localEject = eject.boolean("local", false);
    pm.powerLocalEject = eject.number("power");
    // Only a gripping rider has this component, so code that looks for it on the root has to allow
    // for its absence.
    if (setup.grips) {
        auto& contact = root.addComponent<RigidbodyContact>();
        contact.fixedJoint2DARM = grips;
        contact.breakForceARM = t.number("gripBreakForce");
    }
    return root;
}

// Reading is the check: the getters fail on a missing or malformed value, and the results are
// discarded.
void validateRiderTuning() {
    const DataNode t = DataFiles::load("tuning/stunt_rider.json");
    for (const char* k : {"outline", "linearDrag", "angularDrag", "friction", "bounciness", "gripBreakForce"}) (void)t.number(k);
    (void)t.color("outlineColor");
    (void)t.color("overlayColor");
    (void)t.child("tints").color("front");
    (void)t.child("tints").color("back");
    for (const char* part : {"torso", "head", "upperArm", "foreArm", "thigh", "shin", "foot"}) (void)t.child(part).number("mass");
    for (const char* m : {"head", "torso", "arm", "leg", "foot"}) (void)t.child("maxForce").number(m);
    for (const char* set : {"normal", "jump"})
        for (const char* j : {"waist", "neck", "shoulder", "elbow", "hip", "knee", "ankle"})
            (void)t.child("limits").child(set).vec2(j);
    // Only presence is checked, since poseFrom takes 0 for an absent angle. buildRider accepts a
    // posture that is not listed here, but this check will not cover it.
    for (const char* posture : {"stand", "dive", "tuck", "sit", "sitLow", "ride", "stand2", "lie"}) (void)t.child("postures").child(posture);
    const DataNode chars = DataFiles::load("tuning/stunt_characters.json");
    const auto list = chars.array("characters");
    // Adding a character to the data file also means changing this number and its message.
    if (list.size() != 26) chars.fail("characters", "must list the 26 characters");
    for (const DataNode& c : list) {
        for (const char* k : {"skin", "shirt", "pants", "shoes"}) (void)c.color(k);
        (void)c.text("id");
        (void)c.text("feature");
    }
}

}  // namespace game
