/*
 * Builds the fighters' weapons and spare objects from the weapon data, and checks that data.
 * buildDuelWeapons() calls buildWeapons() for each fighter it finds, which makes the one or two
 * objects of each weapon and records them in weaponChoose; it then fills that component's spare
 * arrays with pooled objects. A WeaponKit supplies geometry and components throughout, and each
 * side's weapons and spares share one spark object, found again by name. Weapons, spares and
 * sparks are left inactive. validateWeaponTuning() runs the same path in a throwaway scene, so the
 * builders must cope with fighters that have no bodies.
 */
#include "game/prefabs/weapon_prefabs.h"

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/distance_joint2d.h"
#include "engine/physics/fixed_joint2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/weapon_choose.h"
#include "game/fighter/destroy_in_time.h"
#include "game/prefabs/tuning.h"
#include "game/prefabs/weapon_kit.h"
#include "game/weapons/effacable.h"
#include "game/weapons/weapon_base.h"
#include "game/weapons/weapon_layers.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

constexpr const char* kFile = "tuning/weapons.json";

// The object is placed before its joint is made, because weld and hinge derive their connected
// anchor from the poses at that time. The behaviour is attached before the knock-back field, which
// is handed to it. The parent is the kit's mount in every case; "mount" only selects the starting
// pose and the body to join.
GameObject& buildWeaponObject(const WeaponKit& s, const DataNode& entry, const std::string& name, GameObject* first) {
    GameObject& o = s.scene.createObject(name, s.mount);
    o.setTag("arme");
    o.setLayer(entry.boolean("leapLayer", false) ? WeaponLayers::leap(s.second) : WeaponLayers::weapon(s.second));
    const std::string mount = entry.text("mount", "hand");
    const float rotation = s.mirror(entry.number("rotation", 0));
    const Vec2 at = s.mirror(entry.vec2("at", {0, 0}));
    Rigidbody2D* anchorBody = nullptr;
    if (mount == "hand") {
        o.transform().setLocalPosition(engine::Vec3{at, 0});
        o.transform().setLocalRotation(rotation);
        anchorBody = s.hand;
    } else if (mount == "freeHand") {
        // wrist is a scene position, so this sets the scene pose even though the object hangs
        // under the mount.
        o.transform().setPosition(engine::Vec3{s.wrist + at, 0});
        o.transform().setRotation(rotation);
        anchorBody = s.freeHand;
    } else if (mount == "first") {
        if (!first) entry.fail("mount", "is \"first\" on a weapon's first object");
        // "at" is measured in the first object's own axes and the angles add up: a first object at
        // 30 degrees and a "rotation" of 15 put the first fighter's second object at 45.
        o.transform().setPosition(engine::Vec3{first->transform().transformPoint(at), 0});
        o.transform().setRotation(first->transform().rotation() + rotation);
        anchorBody = first->getComponent<Rigidbody2D>();
    } else {
        entry.fail("mount", "is not one of hand, freeHand, first");
    }
    s.addBody(o, entry);
    s.addLook(o, entry, entry.integer("order", 10));
    // Without an anchor body, as for hand mounts on the bare fighters of validateWeaponTuning(),
    // no joint is made and "joint" is not read.
    if (anchorBody) {
        const std::string joint = entry.text("joint", mount == "first" ? "weld" : "hinge");
        if (joint == "weld") {
            auto& weld = o.addComponent<engine::FixedJoint2D>();
            weld.setConnectedBody(anchorBody);
            weld.setAutoConfigureConnectedAnchor(true);
        } else if (joint == "rope") {
            // A head on a cord: free up to the cord's length from the grip.
            auto& cord = o.addComponent<engine::DistanceJoint2D>();
            cord.setConnectedBody(anchorBody);
            // The length comes from the entry, not from the bodies' current distance. With the
            // maximum-only setting below, the cord can go slack but holds at its full length.
            cord.setAutoConfigureDistance(false);
            cord.setDistance(entry.number("cord"));
            cord.setMaxDistanceOnly(true);
            // Starts a hand-mounted head at full cord below its grip: "at" {0.2, 0} with a cord of
            // 1.5 gives local {0.2, -1.5}.
            o.transform().setLocalPosition(engine::Vec3{at + s.mirror(engine::Vec2{0, -entry.number("cord")}), 0});
        } else if (joint == "hinge") {
            auto& pin = o.addComponent<engine::HingeJoint2D>();
            pin.setConnectedBody(anchorBody);
            // The weapon turns about its own origin, so its parts must be laid out around the
            // grip.
            pin.setAnchor({0, 0});
            pin.setAutoConfigureConnectedAnchor(true);
        } else {
            entry.fail("joint", "is not one of hinge, weld, rope");
        }
    }
    if (entry.boolean("strikes", true)) s.addStrike(o, entry);
    o.addComponent<Effacable>();
    WeaponBase* behaviour = s.attach(o, entry);
    if (entry.has("knockBack")) s.knockBack(o, entry.child("knockBack"), behaviour);
    o.setActive(false);
    return o;
}

// The name is a contract with buildDuelWeapons(), which looks the object up by it to give the
// spares the same sparks; change both together.
GameObject& buildSparks(engine::Scene& scene, const WeaponKit& s) {
    GameObject& fx = scene.createObject(s.second ? "Etincelles Rouge" : "Etincelles Bleu");
    engine::Sprite star = engine::Sprite::star(8, 0.9f, 0.38f, engine::Color::rgb(255, 236, 120));
    star.outlined(0.05f, s.outline);
    auto& sr = fx.addComponent<engine::SpriteRenderer>(std::move(star));
    sr.setSortingLayerName("Effects");
    fx.addComponent<DestroyInTime>().timeToDesactive = s.tuning.child("defaults").integer("sparkSteps");
    fx.setActive(false);
    return fx;
}

// Built at the scene root and parked 12 above the fighter: one at {-3, 1} has its spares at {-3,
// 13}. The reference is appended to out, whose size provides the next number in the name.
void buildSpare(const WeaponKit& s, const std::string& templ, const std::string& name,
                std::vector<engine::Ref<GameObject>>& out) {
    GameObject& o = s.pooled(templ, name, nullptr);
    o.transform().setPosition(engine::Vec3{s.fighter.transform().position().xy() + Vec2{0, 12}, 0});
    out.push_back(o);
}

}  // namespace

// Sparks must be built before the loop, since each strike copies the pointer from the kit.
// assignment may be null: the weapons are then built without being recorded.
GameObject& buildWeapons(engine::Scene& scene, GameObject& fighter, bool secondPlayer, weaponChoose* assignment) {
    engine::Scene::BuildScope scope(scene);
    const DataNode tuning = DataFiles::load(kFile);
    WeaponKit s = WeaponKit::make(scene, fighter, secondPlayer, tuning);
    s.sparks = &buildSparks(scene, s);
    for (const DataNode& weapon : tuning.array("weapons")) {
        const weaponChoose::Row* row = weaponChoose::row(weapon.integer("id"));
        if (!row) weapon.fail("id", "is not a weapon id 1..30");
        const auto& names = secondPlayer ? row->red : row->blue;
        const std::vector<DataNode> objects = weapon.array("objects");
        // The name table decides how many objects a weapon has: an empty second name means one,
        // otherwise two, and the entry must match.
        const std::size_t wanted = names[1].empty() ? 1 : 2;
        if (objects.size() != wanted) weapon.fail("objects", "must list " + std::to_string(wanted) + " object(s)");
        GameObject* first = nullptr;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            GameObject& o = buildWeaponObject(s, objects[i], std::string(names[i]), first);
            // The first object serves as anchor for a second one mounted on "first", and its
            // behaviour, if it has one, is told about that second object.
            if (i == 0) first = &o;
            else if (auto* behaviour = first->getComponent<WeaponBase>()) behaviour->setSecondObject(o);
            if (assignment) assignment->object(names[i]) = o;
        }
    }
    return fighter;
}

// A fighter that is not in the scene is skipped, so its slots and spare arrays are left unfilled;
// the component is returned either way.
weaponChoose& buildDuelWeapons(engine::Scene& scene) {
    engine::Scene::BuildScope scope(scene);
    const DataNode tuning = DataFiles::load(kFile);
    auto& wc = scene.createObject("weaponChoose").addComponent<weaponChoose>();
    for (bool second : {false, true}) {
        const auto found = scene.findAll(second ? "Perso 2" : "Perso", true);
        if (found.empty()) continue;
        GameObject& fighter = *found.front();
        buildWeapons(scene, fighter, second, &wc);
        // buildWeapons() keeps its kit to itself, so a second one is made for the spares, with the
        // existing sparks looked up instead of built again.
        WeaponKit s = WeaponKit::make(scene, fighter, second, tuning);
        const auto sparks = scene.findAll(second ? "Etincelles Rouge" : "Etincelles Bleu", true);
        s.sparks = sparks.empty() ? nullptr : sparks.front();
        const DataNode templates = tuning.child("templates");
        for (const DataNode& spare : tuning.array("spares")) {
            const std::string array = spare.text(second ? "red" : "blue");
            std::vector<engine::Ref<GameObject>>* out = nullptr;
            for (const weaponChoose::Spare& row : weaponChoose::spares())
                if ((second ? row.redName : row.blueName) == array) out = &(wc.*(second ? row.red : row.blue));
            if (!out) spare.fail(second ? "red" : "blue", "names no spare array of weaponChoose");
            for (const DataNode& entry : spare.array("objects")) {
                const std::string templ = entry.text("template");
                // Checked here as well as in pooled(), so that the report names the spare entry
                // and an entry with count 0 is covered too.
                if (!templates.has(templ.c_str())) entry.fail("template", "names no entry of templates");
                const int count = entry.integer("count", 1, {0, 64});
                // Numbering follows the array, not the entry: counts of 2 and 3 for the same array
                // end in 1 to 5.
                for (int i = 0; i < count; ++i)
                    buildSpare(s, templ, array + " " + std::to_string(out->size() + 1), *out);
            }
        }
    }
    return wc;
}

void validateWeaponTuning() {
    // Building into a scratch scene reads and checks every member the builders use.
    engine::Scene scratch;
    // The current scene is global state, so both ways out must put it back. The scratch scene is
    // cleared first, while it is still the current one.
    engine::Scene* previous = engine::Scene::current();
    engine::Scene::setCurrent(&scratch);
    try {
        const DataNode tuning = DataFiles::load(kFile);
        if (tuning.array("weapons").size() != static_cast<std::size_t>(weaponChoose::kWeaponCount))
            tuning.fail("weapons", "must list the 30 weapons");
        // Fighters without bodies: nothing in the scratch scene reaches a physics world.
        scratch.createObject("bout", &scratch.createObject("Perso"));
        // These names are the ones buildDuelWeapons() and WeaponKit::make() search for; without
        // them both fighters would be skipped and no weapon entry read.
        scratch.createObject("bout2", &scratch.createObject("Perso 2"));
        buildDuelWeapons(scratch);
    } catch (...) {
        scratch.clearAll();
        engine::Scene::setCurrent(previous);
        throw;
    }
    scratch.clearAll();
    engine::Scene::setCurrent(previous);
}

}  // namespace game
