/*
 * Builds a stunt vehicle from its entry in the tuning file as a tree of objects: a chassis body at
 * the root, wheels and breakable parts joined to it, and markers and seats for the riders. The
 * helpers turn data boxes into colliders and pictures, and buildVehicle wires the results into the
 * root's VehiclesMovement, which collects the joints, wheel scripts, markers and rider spawner as
 * they are made. validateVehicleTuning reads the same file without creating objects and also ties
 * the order of its entries to VehiclesManager::kNames, so that an index means the same vehicle in
 * both.
 */
#include "game/prefabs/vehicle_prefabs.h"

#include <cmath>
#include <string>

#include "engine/core/assets.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/fixed_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/prefabs/rider_prefab.h"
#include "game/prefabs/tuning.h"
#include "game/stunt/smoke_steam_manager.h"
#include "game/stunt/vehicles_create_player.h"
#include "game/stunt/vehicles_movement.h"
#include "game/stunt/vehicles_manager.h"
#include "game/stunt/wheel_script.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::Sprite;
using engine::SpritePart;
using engine::SpriteShape;
using engine::Vec2;

constexpr const char* kFile = "tuning/stunt_vehicles.json";

// A name without a layer gives a negative number, which becomes layer 0 here. The layers therefore
// have to be named before a vehicle is built, or its objects do not land on the "VEHICLES" layer.
int layerNamed(const char* name) {
    const int l = engine::Physics2D::NameToLayer(name);
    return l >= 0 ? l : 0;
}

struct Style {
    Color ink;
    float outline;
};

// The picture of one data box. "size" and "color" are required; a "shape" other than "circle" or
// "capsule" leaves the rounded box in place without an error.
SpritePart piece(const DataNode& box, const Style& st) {
    SpritePart p = SpritePart::painted(SpriteShape::RoundedBox, box.vec2("size"), box.vec2("offset", {}), box.color("color"),
                                       box.number("rotation", 0), st.outline, st.ink);
    p.cornerRadius = box.number("corner", 0.06f);
    if (box.has("shape") && box.text("shape") == "circle") p.shape = SpriteShape::Circle;
    if (box.has("shape") && box.text("shape") == "capsule") p.shape = SpriteShape::Capsule;
    return p;
}

// Boxes that are both the collision shape and the picture of a body; "look" boxes only draw.
void shapeBody(GameObject& o, const DataNode& node, const Style& st, float friction, int order) {
    Sprite picture;
    for (const DataNode& box : node.array("boxes")) {
        picture.add(piece(box, st));
        // A box is solid unless the data says otherwise; with "solid": false it is still drawn but
        // gets no collider. Several solid boxes put several colliders on the same object.
        if (box.boolean("solid", true)) {
            auto& c = o.addComponent<engine::BoxCollider2D>();
            c.setSize(box.vec2("size"));
            c.setOffset(box.vec2("offset", {}));
            c.setFriction(friction);
        }
    }
    // These pieces join the picture after the boxes and never reach the collider code, so detail
    // can be added here without changing how the body collides.
    if (node.has("look"))
        for (const DataNode& box : node.array("look")) picture.add(piece(box, st));
    auto& sr = o.addComponent<engine::SpriteRenderer>(std::move(picture));
    sr.sortingOrder = order;
}

// One burst of 14 fits under the limit of 24 particles. Sorting order 40 puts the sparks in front
// of the chassis at 10 and the wheels at 12.
engine::ParticleSystem& addSparks(GameObject& o, Color color) {
    auto& ps = o.addComponent<engine::ParticleSystem>();
    ps.maxParticles = 24;
    ps.burstCount = 14;
    ps.startSpeed = {2, 6};
    ps.startLifetime = {0.3f, 0.7f};
    ps.startSize = {0.06f, 0.16f};
    ps.startColor = color;
    ps.startColorAlt = Color::rgb(255, 210, 90);
    ps.gravity = 9;
    ps.duration = 0.1f;
    ps.shape = engine::ParticleShape::Square;
    ps.sortingOrder = 40;
    return ps;
}

// With 28 particles a second living at most 0.9 s, about 25 are alive at once, well under the
// limit of 48; raising the rate or lifetime means checking that product again. Sorting order 2
// keeps the smoke behind the vehicle.
engine::ParticleSystem& addSmoke(GameObject& o) {
    auto& ps = o.addComponent<engine::ParticleSystem>();
    ps.maxParticles = 48;
    ps.rateOverTime = 28;
    ps.looping = true;
    ps.duration = 1;
    ps.startSpeed = {0.4f, 1.4f};
    ps.startLifetime = {0.4f, 0.9f};
    ps.startSize = {0.15f, 0.35f};
    ps.endSize = 2.2f;
    ps.startColor = Color::rgb(235, 230, 220, 200);
    ps.startColorAlt = Color::rgb(200, 196, 190, 180);
    ps.endColor = Color::white().withAlpha(0);
    ps.direction = 150;
    ps.spread = 50;
    ps.gravity = -0.6f;
    ps.sortingOrder = 2;
    return ps;
}

Sprite wheelSprite(float r, Color tyre, Color rim, const Style& st) {
    Sprite s;
    s.add(SpritePart::painted(SpriteShape::Circle, {2 * r, 2 * r}, {}, tyre, 0, st.outline, st.ink));
    s.add(SpritePart::painted(SpriteShape::Circle, {1.1f * r, 1.1f * r}, {}, rim, 0, st.outline * 0.6f, st.ink));
    // Each bar runs through the centre, so three of them 60 degrees apart look like six spokes.
    for (float a : {0.0f, 60.0f, 120.0f}) {
        SpritePart spoke = SpritePart::painted(SpriteShape::Rectangle, {1.05f * r, 0.06f * r + 0.02f}, {}, st.ink, a, 0, st.ink);
        spoke.detail = true;
        s.add(spoke);
    }
    s.add(SpritePart::painted(SpriteShape::Circle, {0.3f * r, 0.3f * r}, {}, st.ink, 0, 0, st.ink));
    return s;
}

// A bare child object that only marks a place. `local` is in the parent's space, so the mark moves
// and turns with the parent.
GameObject& marker(engine::Scene& s, const std::string& name, GameObject& parent, Vec2 local) {
    GameObject& m = s.createObject(name, &parent);
    m.transform().setLocalPosition({local.x, local.y, 0});
    return m;
}

}  // namespace

int vehicleCount() { return static_cast<int>(DataFiles::load(kFile).array("vehicles").size()); }

GameObject& buildVehicle(engine::Scene& scene, int index) {
    engine::Scene::BuildScope scope(scene);
    const DataNode file = DataFiles::load(kFile);
    const auto list = file.array("vehicles");
    // Checked before the list is indexed; the DataError names the file and the entry that was
    // asked for.
    if (index < 0 || index >= static_cast<int>(list.size())) file.fail("vehicles", "has no entry " + std::to_string(index));
    const DataNode v = list[static_cast<std::size_t>(index)];
    const Style st{file.color("outlineColor"), file.number("outline")};
    const int vehicles = layerNamed("VEHICLES");
    const float friction = file.number("friction");

    GameObject& root = scene.createObject(v.text("name"));
    root.setLayer(vehicles);
    auto& chassis = root.addComponent<Rigidbody2D>();
    chassis.setMass(v.child("body").number("mass"));
    chassis.setAngularDrag(0.05f);
    // Sleeping is off for the chassis, the wheels and the parts alike, so the whole vehicle stays
    // simulated even while it stands still.
    chassis.setSleepingAllowed(false);
    shapeBody(root, v.child("body"), st, friction, 10);
    // The seat surfaces carry the rider while rider-vehicle collisions are off.
    for (const DataNode& seat : v.array("seatSurfaces")) {
        GameObject& s = scene.createObject("Seat", &root);
        // Layer 0 instead of the vehicle layer, so collision settings made for "VEHICLES" do not
        // apply to the seat.
        s.setLayer(0);
        auto& c = s.addComponent<engine::BoxCollider2D>();
        c.setSize(seat.vec2("size"));
        c.setOffset(seat.vec2("offset"));
        c.setFriction(1.2f);
    }

    // Added before the wheels and parts because both loops below append to its lists.
    auto& vm = root.addComponent<VehiclesMovement>();
    vm.rg2d = chassis;
    vm.speedMotor = v.number("speedMotor");
    vm.isChair = v.boolean("chair", false);

    int partNo = 0;
    for (const DataNode& w : v.array("wheels")) {
        const Vec2 at = w.vec2("at");
        const float r = w.number("radius");
        GameObject& wheel = scene.createObject("Wheel " + std::to_string(partNo++), &root);
        wheel.setLayer(vehicles);
        wheel.transform().setLocalPosition({at.x, at.y, 0});
        auto& rb = wheel.addComponent<Rigidbody2D>();
        rb.setMass(w.number("mass", 0.6f));
        rb.setSleepingAllowed(false);
        auto& col = wheel.addComponent<engine::CircleCollider2D>();
        col.setRadius(r);
        col.setFriction(w.number("friction", 1.4f));
        auto& sr = wheel.addComponent<engine::SpriteRenderer>(wheelSprite(r, w.color("tyre", Color::rgb(40, 40, 46)),
                                                                          w.color("rim", Color::rgb(200, 204, 212)), st));
        sr.sortingOrder = 12;
        // The wheel joint sits on the root and connects to the wheel, the reverse of the parts
        // below, whose joint sits on the part. A wheel's joint is therefore found on the chassis,
        // not on the wheel.
        auto& joint = root.addComponent<engine::WheelJoint2D>();
        joint.setConnectedBody(&rb);
        // The anchor is the same point where the wheel was placed above, so the joint holds the
        // wheel at its centre. Position and anchor have to change together.
        joint.setAnchor(at);
        joint.setAutoConfigureConnectedAnchor(true);
        joint.setSuspension({0.7f, w.number("spring", 5), 90});
        joint.setBreakForce(w.number("breakForce"));
        // Only driven wheels enter this list, while wheelScripts below receives every wheel. With
        // one wheel of two marked "driven": false, the lists hold one and two entries, so their
        // indexes do not correspond.
        if (w.boolean("driven", true)) vm.wheelJonit2D.emplace_back(joint);
        auto& part = wheel.addComponent<WheelScript>();
        part.isWheel = true;
        part.wheelJoint2D = joint;
        addSparks(wheel, Color::rgb(120, 120, 130));
        vm.wheelScripts.emplace_back(part);
        if (w.boolean("smoke", false)) {
            // Smoke and its ground probe ride with the chassis, under the wheel, not spinning with it.
            GameObject& smoke = marker(scene, "Smoke", root, {at.x - r * 0.5f, at.y - r * 0.7f});
            // For a wheel at (1, -0.5) with r = 0.4 the smoke starts at (0.8, -0.78) and the probe
            // lies at (1, -0.85), which is 0.05 above the wheel's lowest point.
            GameObject& probe = marker(scene, "Probe", root, {at.x, at.y - r + 0.05f});
            auto& sm = smoke.addComponent<SmokeSteamManager>();
            sm.wheel2D = joint;
            sm.parS = addSmoke(smoke);
            sm.transCheck = probe;
        }
    }

    // A part is given no position of its own; the offsets of its boxes place it, measured from the
    // vehicle's origin.
    for (const DataNode& p : v.array("parts")) {
        GameObject& part = scene.createObject(p.text("name"), &root);
        part.setLayer(vehicles);
        auto& rb = part.addComponent<Rigidbody2D>();
        rb.setMass(p.number("mass"));
        rb.setSleepingAllowed(false);
        // The default order 11 draws a part over the chassis at 10 and under the wheels at 12.
        shapeBody(part, p, st, friction, p.integer("order", 11));
        auto& joint = part.addComponent<engine::FixedJoint2D>();
        joint.setConnectedBody(&chassis);
        joint.setAutoConfigureConnectedAnchor(true);
        joint.setBreakForce(p.number("breakForce"));
        auto& ws = part.addComponent<WheelScript>();
        ws.fixedJoint2D = joint;
        // The sparks take the colour of the part's first box, so "boxes" must hold at least one
        // entry.
        addSparks(part, p.array("boxes").front().color("color"));
        vm.wheelScripts.emplace_back(ws);
        // If several parts set "contact", the last one in the file wins.
        if (p.boolean("contact", false)) vm.ShopcartContact = rb;
    }
    // With no contact part the chassis takes the role, so ShopcartContact is set for every
    // vehicle.
    if (!vm.ShopcartContact) vm.ShopcartContact = chassis;

    const auto line = v.points("seatLine");
    const auto eject = v.points("eject");
    // points() accepts any count up to its limit, so the exact number has to be settled before
    // elements 0 and 1 are read.
    if (line.size() != 2) v.fail("seatLine", "needs two points");
    if (eject.size() != 2) v.fail("eject", "needs two points");
    vm.from_ = marker(scene, "from_", root, line[0]);
    vm._to = marker(scene, "_to", root, line[1]);
    vm.directionEject = {engine::Ref<GameObject>(marker(scene, "Eject 0", root, eject[0])),
                         engine::Ref<GameObject>(marker(scene, "Eject 1", root, eject[1]))};

    GameObject& seats = scene.createObject("Seats", &root);
    auto& riders = seats.addComponent<VehiclesCreatePlayer>();
    int seatNo = 0;
    for (const DataNode& s : v.array("seats")) {
        // The rider prefab and its spawn marker are pushed in the same pass, so entry i of
        // _PlayerPref belongs to entry i of posSpawn. Adding to one list alone would shift riders
        // to the wrong seats.
        riders._PlayerPref.push_back(riderPrefab({s.text("posture"), true, s.boolean("grips", false)}));
        riders.posSpawn.emplace_back(marker(scene, "Seat " + std::to_string(seatNo++), seats, s.vec2("at")));
    }
    vm._CreatePlayer = riders;
    return root;
}

// Calls the getters only for the errors they throw and drops the values. It stops at the first
// fault, and the DataError names the member.
void validateVehicleTuning() {
    const DataNode file = DataFiles::load(kFile);
    (void)file.color("outlineColor");
    (void)file.number("outline");
    (void)file.number("friction");
    const auto list = file.array("vehicles");
    // The list must match kNames in length before the loop, since each entry is compared with the
    // name at the same index.
    if (list.size() != std::size(VehiclesManager::kNames)) file.fail("vehicles", "must list the eleven vehicles");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const DataNode& v = list[i];
        // Entries that are all present but swapped fail here as well; otherwise an index would
        // build a different vehicle from the one kNames gives for it.
        if (v.text("name") != VehiclesManager::kNames[i]) v.fail("name", "is out of the vehicle order");
        (void)v.number("speedMotor");
        (void)v.child("body").number("mass");
        for (const DataNode& b : v.child("body").array("boxes")) (void)b.vec2("size");
        for (const DataNode& w : v.array("wheels")) {
            (void)w.vec2("at");
            (void)w.number("radius");
            (void)w.number("breakForce");
        }
        for (const DataNode& p : v.array("parts")) {
            (void)p.text("name");
            (void)p.number("mass");
            (void)p.number("breakForce");
            for (const DataNode& b : p.array("boxes")) (void)b.color("color");
        }
        for (const DataNode& s : v.array("seats")) {
            (void)s.vec2("at");
            const std::string posture = s.text("posture");
            // Postures are defined in the rider's own file, so a misspelt one is caught here by
            // looking across files. The load parses that file only the first time and then comes
            // from the cache.
            if (!DataFiles::load("tuning/stunt_rider.json").child("postures").has(posture.c_str()))
                s.fail("posture", "is not a rider posture");
        }
        for (const DataNode& s : v.array("seatSurfaces")) (void)s.vec2("size");
        if (v.points("seatLine").size() != 2) v.fail("seatLine", "needs two points");
        if (v.points("eject").size() != 2) v.fail("eject", "needs two points");
    }
}

}  // namespace game
