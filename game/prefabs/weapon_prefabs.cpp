#include "game/prefabs/weapon_prefabs.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/fixed_joint2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/point_effector2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/weapon_choose.h"
#include "game/fighter/destroy_in_time.h"
#include "game/prefabs/tuning.h"
#include "game/prefabs/weapon_setup.h"
#include "game/weapons/distance_correction.h"
#include "game/weapons/effacable.h"
#include "game/weapons/weapon_base.h"
#include "game/weapons/weapon_layers.h"
#include "game/weapons/weapon_registry.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

constexpr const char* kFile = "tuning/weapons.json";

using Side = WeaponSetup;

// The radial push field around a weapon head: a trigger circle driving a point effector.
void buildKnockBack(const Side& s, GameObject& weapon, const DataNode& entry, WeaponBase* behaviour) {
    GameObject& field = s.scene.createObject("KnockBack", &weapon);
    field.setLayer(WeaponLayers::weapon(s.second));
    field.transform().setLocalPosition(engine::Vec3{s.mirror(entry.vec2("at", {0, 0})), 0});
    auto& circle = field.addComponent<engine::CircleCollider2D>();
    circle.setIsTrigger(true);
    circle.setUsedByEffector(true);
    circle.setRadius(entry.number("radius", 1));
    auto& effector = field.addComponent<engine::PointEffector2D>();
    effector.forceMagnitude = entry.number("force", 0);
    effector.forceMode = engine::EffectorForceMode2D::InverseSquared;
    // It fends off the other fighter's weapons.
    effector.setColliderMask(engine::LayerMask::layer(WeaponLayers::weapon(!s.second)) |
                             engine::LayerMask::layer(WeaponLayers::leap(!s.second)));
    if (behaviour) {
        behaviour->KnockBack = effector;
        behaviour->KnockBackTaille = circle;
    }
}

void attachBehaviour(const Side& s, GameObject& weapon, const DataNode& entry) {
    const std::string name = entry.text("behaviour", "");
    WeaponBase* behaviour = nullptr;
    if (!name.empty()) {
        WeaponRegistry::Attach attach = WeaponRegistry::find(name);
        if (!attach) entry.fail("behaviour", "names no behaviour the game has (" + WeaponRegistry::names() + ")");
        behaviour = attach(s, weapon, entry);
    }
    if (entry.has("knockBack")) buildKnockBack(s, weapon, entry.child("knockBack"), behaviour);
}

GameObject& buildWeaponObject(const Side& s, const DataNode& entry, const std::string& name, GameObject* first) {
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
        o.transform().setPosition(engine::Vec3{s.wrist + at, 0});
        o.transform().setRotation(rotation);
        anchorBody = s.freeHand;
    } else if (mount == "first") {
        if (!first) entry.fail("mount", "is \"first\" on a weapon's first object");
        o.transform().setPosition(engine::Vec3{first->transform().transformPoint(at), 0});
        o.transform().setRotation(first->transform().rotation() + rotation);
        anchorBody = first->getComponent<Rigidbody2D>();
    } else {
        entry.fail("mount", "is not one of hand, freeHand, first");
    }
    s.addBody(o, entry);
    s.addLook(o, entry, entry.integer("order", 10));
    if (anchorBody) {
        if (mount == "first") {
            auto& weld = o.addComponent<engine::FixedJoint2D>();
            weld.setConnectedBody(anchorBody);
            weld.setAutoConfigureConnectedAnchor(true);
        } else {
            auto& pin = o.addComponent<engine::HingeJoint2D>();
            pin.setConnectedBody(anchorBody);
            pin.setAnchor({0, 0});
            pin.setAutoConfigureConnectedAnchor(true);
        }
    }
    if (entry.boolean("strikes", true)) s.addStrike(o, entry);
    o.addComponent<Effacable>();
    attachBehaviour(s, o, entry);
    o.setActive(false);
    return o;
}

GameObject& buildSparks(engine::Scene& scene, const Side& s) {
    GameObject& fx = scene.createObject(s.second ? "Etincelles Rouge" : "Etincelles Bleu");
    engine::Sprite star = engine::Sprite::star(8, 0.9f, 0.38f, engine::Color::rgb(255, 236, 120));
    star.outlined(0.05f, s.outline);
    auto& sr = fx.addComponent<engine::SpriteRenderer>(std::move(star));
    sr.setSortingLayerName("Effects");
    fx.addComponent<DestroyInTime>().timeToDesactive = s.tuning.child("defaults").integer("sparkSteps");
    fx.setActive(false);
    return fx;
}

Side makeSide(engine::Scene& scene, GameObject& fighter, bool second, const DataNode& tuning) {
    const DataNode look = tuning.child("look");
    Side s{scene,
           fighter,
           second,
           second ? -1.0f : 1.0f,
           tuning,
           look.color(second ? "second" : "first"),
           look.color("outlineColor"),
           look.number("outline")};
    const std::string d = s.suffix();
    GameObject* hand = fighter.findChild(second ? "bout2" : "bout");
    if (hand) {
        s.hand = hand->getComponent<Rigidbody2D>();
        s.mount = hand->findChild("Weapons");
        if (!s.mount) s.mount = &scene.createObject("Weapons", hand);
    } else {
        s.mount = &fighter;
    }
    if (GameObject* fore = fighter.findChild("Avant Bras 2" + d)) {
        s.freeHand = fore->getComponent<Rigidbody2D>();
        // The bone's local +y runs from the wrist up to the elbow; the wrist is its lower end.
        float half = 0;
        if (auto* cap = fore->getComponent<engine::CapsuleCollider2D>()) half = (cap->size().y - cap->size().x * 0.5f) / 2;
        s.wrist = fore->transform().transformPoint({0, -half});
    } else if (s.hand) {
        s.freeHand = s.hand;
        s.wrist = s.hand->gameObject().transform().position().xy();
    }
    return s;
}

void buildSpare(const Side& s, const DataNode& templ, const std::string& name, std::vector<engine::Ref<GameObject>>& out) {
    GameObject& o = s.scene.createObject(name);
    o.setLayer(templ.integer("layer", WeaponLayers::weapon(s.second)));
    o.transform().setPosition(engine::Vec3{s.fighter.transform().position().xy() + Vec2{0, 12}, 0});
    Rigidbody2D& body = s.addBody(o, templ);
    if (templ.boolean("kinematic", false)) body.setBodyType(engine::RigidbodyType2D::Kinematic);
    s.addLook(o, templ, templ.integer("order", 11));
    if (templ.boolean("strikes", true)) {
        o.setTag("arme");
        s.addStrike(o, templ);
    }
    if (templ.has("lifetime")) o.addComponent<DestroyInTime>().timeToDesactive = templ.integer("lifetime");
    o.addComponent<DistanceCorrection>();
    if (templ.has("behaviour")) {
        WeaponRegistry::AttachSpare attach = WeaponRegistry::findSpare(templ.text("behaviour"));
        if (!attach) templ.fail("behaviour", "names no pooled object the weapons have");
        attach(s, o, templ);
    }
    o.setActive(false);
    out.push_back(o);
}

}  // namespace

GameObject& buildWeapons(engine::Scene& scene, GameObject& fighter, bool secondPlayer, weaponChoose* assignment) {
    engine::Scene::BuildScope scope(scene);
    const DataNode tuning = DataFiles::load(kFile);
    Side s = makeSide(scene, fighter, secondPlayer, tuning);
    s.sparks = &buildSparks(scene, s);
    for (const DataNode& weapon : tuning.array("weapons")) {
        const weaponChoose::Row* row = weaponChoose::row(weapon.integer("id"));
        if (!row) weapon.fail("id", "is not a weapon id 1..30");
        const auto& names = secondPlayer ? row->red : row->blue;
        const std::vector<DataNode> objects = weapon.array("objects");
        const std::size_t wanted = names[1].empty() ? 1 : 2;
        if (objects.size() != wanted) weapon.fail("objects", "must list " + std::to_string(wanted) + " object(s)");
        GameObject* first = nullptr;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            GameObject& o = buildWeaponObject(s, objects[i], std::string(names[i]), first);
            if (i == 0) first = &o;
            if (assignment) assignment->object(names[i]) = o;
        }
    }
    return fighter;
}

weaponChoose& buildDuelWeapons(engine::Scene& scene) {
    engine::Scene::BuildScope scope(scene);
    const DataNode tuning = DataFiles::load(kFile);
    auto& wc = scene.createObject("weaponChoose").addComponent<weaponChoose>();
    for (bool second : {false, true}) {
        const auto found = scene.findAll(second ? "Perso 2" : "Perso", true);
        if (found.empty()) continue;
        GameObject& fighter = *found.front();
        buildWeapons(scene, fighter, second, &wc);
        Side s = makeSide(scene, fighter, second, tuning);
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
                if (!templates.has(templ.c_str())) entry.fail("template", "names no entry of templates");
                const int count = entry.integer("count", 1, {0, 64});
                for (int i = 0; i < count; ++i)
                    buildSpare(s, templates.child(templ.c_str()), array + " " + std::to_string(out->size() + 1), *out);
            }
        }
    }
    return wc;
}

void validateWeaponTuning() {
    // Building into a scratch scene reads and checks every member the builders use.
    engine::Scene scratch;
    engine::Scene* previous = engine::Scene::current();
    engine::Scene::setCurrent(&scratch);
    try {
        const DataNode tuning = DataFiles::load(kFile);
        if (tuning.array("weapons").size() != static_cast<std::size_t>(weaponChoose::kWeaponCount))
            tuning.fail("weapons", "must list the 30 weapons");
        // Fighters without bodies: nothing in the scratch scene reaches a physics world.
        scratch.createObject("bout", &scratch.createObject("Perso"));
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
