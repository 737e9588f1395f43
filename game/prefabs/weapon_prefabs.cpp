#include "game/prefabs/weapon_prefabs.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/capsule_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/fixed_joint2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/point_effector2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/weapon_choose.h"
#include "game/fighter/collision_weapon.h"
#include "game/fighter/destroy_in_time.h"
#include "game/prefabs/tuning.h"
#include "game/weapons/distance_correction.h"
#include "game/weapons/effacable.h"
#include "game/weapons/hammer.h"
#include "game/weapons/sword.h"
#include "game/weapons/weapon_layers.h"

namespace game {

namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

constexpr const char* kFile = "tuning/weapons.json";

// What one fighter's build needs.
struct Side {
    engine::Scene& scene;
    GameObject& fighter;
    bool second;
    float facing;  // +1 first fighter, -1 its mirror image
    DataNode tuning;
    engine::Color accent;
    engine::Color outline;
    float outlineWidth;
    GameObject* mount = nullptr;
    Rigidbody2D* hand = nullptr;
    Rigidbody2D* freeHand = nullptr;
    Vec2 wrist{};
    GameObject* sparks = nullptr;

    Vec2 mirror(Vec2 v) const { return {v.x * facing, v.y}; }
    float mirror(float degrees) const { return degrees * facing; }
    std::string suffix() const { return second ? " d" : ""; }
};

engine::Color partColor(const DataNode& part, const Side& s, const char* key = "color") {
    if (part.has(key) && part.raw()[key].is_string() && part.raw()[key].get<std::string>() == "side") return s.accent;
    return part.color(key, engine::Color::white());
}

std::vector<Vec2> boxCorners(Vec2 size, Vec2 offset, float rotation) {
    std::vector<Vec2> pts;
    for (Vec2 c : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}})
        pts.push_back(offset + Vec2{c.x * size.x / 2, c.y * size.y / 2}.rotated(rotation));
    return pts;
}

engine::SpritePart spritePart(const DataNode& p, const Side& s) {
    engine::SpritePart part;
    const std::string shape = p.text("shape");
    part.size = p.vec2("size", {1, 1});
    part.offset = s.mirror(p.vec2("offset", {0, 0}));
    part.rotation = s.mirror(p.number("rotation", 0));
    part.color = partColor(p, s);
    part.tinted = true;
    part.detail = p.boolean("detail", false);
    if (p.boolean("outline", true)) {
        part.outlineWidth = p.number("outlineWidth", s.outlineWidth);
        part.outlineColor = s.outline;
    }
    if (shape == "box") {
        part.shape = engine::SpriteShape::Rectangle;
    } else if (shape == "rounded") {
        part.shape = engine::SpriteShape::RoundedBox;
        part.cornerRadius = p.number("radius", 0.05f);
    } else if (shape == "circle") {
        part.shape = engine::SpriteShape::Circle;
    } else if (shape == "capsule") {
        part.shape = engine::SpriteShape::Capsule;
    } else if (shape == "ring") {
        part.shape = engine::SpriteShape::Ring;
        part.thickness = p.number("thickness", 0.1f);
    } else if (shape == "polygon" || shape == "star") {
        part.shape = engine::SpriteShape::Polygon;
        std::vector<Vec2> pts;
        if (shape == "star") {
            const int tips = p.integer("tips", 5, {3, 64});
            const float outer = part.size.x / 2, inner = p.number("inner", part.size.x / 4);
            for (int i = 0; i < tips * 2; ++i) {
                const float a = (90.0f + 180.0f * i / tips) * engine::kDegToRad;
                const float r = i % 2 == 0 ? outer : inner;
                pts.push_back({r * std::cos(a), r * std::sin(a)});
            }
        } else {
            for (Vec2 v : p.points("points")) pts.push_back(s.mirror(v));
        }
        part.points = std::move(pts);
        // Polygon points are absolute within the sprite; the offset moves them as a whole.
    } else {
        p.fail("shape", "is not one of box, rounded, circle, capsule, ring, polygon, star");
    }
    return part;
}

void addCollider(GameObject& o, const DataNode& p, const Side& s) {
    const std::string shape = p.text("shape");
    const Vec2 size = p.vec2("size", {1, 1});
    const Vec2 offset = s.mirror(p.vec2("offset", {0, 0}));
    const float rotation = s.mirror(p.number("rotation", 0));
    if (shape == "circle" || shape == "ring" || shape == "star") {
        auto& c = o.addComponent<engine::CircleCollider2D>();
        c.setRadius(size.x / 2);
        c.setOffset(offset);
    } else if (shape == "capsule" && rotation == 0) {
        auto& c = o.addComponent<engine::CapsuleCollider2D>();
        c.setSize(size);
        c.setDirection(size.x > size.y ? engine::CapsuleDirection2D::Horizontal : engine::CapsuleDirection2D::Vertical);
        c.setOffset(offset);
    } else if (shape == "polygon") {
        std::vector<Vec2> pts;
        for (Vec2 v : p.points("points")) pts.push_back(s.mirror(v) + offset);
        o.addComponent<engine::PolygonCollider2D>().setPoints(std::move(pts));
    } else if (rotation == 0) {
        auto& c = o.addComponent<engine::BoxCollider2D>();
        c.setSize(size);
        c.setOffset(offset);
    } else {
        o.addComponent<engine::PolygonCollider2D>().setPoints(boxCorners(size, offset, rotation));
    }
}

// Sprite and colliders of a list of parts.
void addLook(GameObject& o, const DataNode& entry, const Side& s, int order) {
    engine::Sprite sprite;
    for (const DataNode& p : entry.array("parts")) {
        if (p.boolean("draw", true)) sprite.add(spritePart(p, s));
        if (p.boolean("collider", false)) addCollider(o, p, s);
    }
    auto& sr = o.addComponent<engine::SpriteRenderer>(std::move(sprite));
    sr.sortingOrder = order;
}

Rigidbody2D& addBody(GameObject& o, const DataNode& entry, const DataNode& defaults) {
    auto& rb = o.addComponent<Rigidbody2D>();
    rb.setMass(entry.number("mass", defaults.number("mass")));
    rb.setGravityScale(entry.number("gravityScale", defaults.number("gravityScale")));
    rb.setDrag(entry.number("drag", defaults.number("drag")));
    rb.setAngularDrag(entry.number("angularDrag", defaults.number("angularDrag")));
    rb.setSleepingAllowed(false);
    return rb;
}

void addStrike(GameObject& o, const DataNode& entry, const Side& s) {
    const DataNode base = s.tuning.child("defaults").child("strike");
    const bool own = entry.has("strike");
    auto value = [&](const char* key) {
        return own ? entry.child("strike").number(key, base.number(key)) : base.number(key);
    };
    auto& w = o.addComponent<CollisionWeapon>();
    w.BlueObject = !s.second;
    w.RedObject = s.second;
    w.DAMAGE = value("DAMAGE");
    w.chocpowerWeapon = value("chocpowerWeapon");
    w.chocpowerTete = value("chocpowerTete");
    w.chocpowerMember = value("chocpowerMember");
    w.chocpowerSmallMember = value("chocpowerSmallMember");
    if (s.hand) w.PlayerBout = s.hand->gameObject();
    w.collision = s.sparks;
}

// A child look that the behaviour switches on: the dash jet behind the grip.
GameObject& buildJet(const Side& s, GameObject& weapon, const DataNode& entry) {
    GameObject& jet = s.scene.createObject("Gaz", &weapon);
    jet.transform().setLocalPosition(engine::Vec3{s.mirror(entry.vec2("at", {0, 0})), 0});
    jet.transform().setLocalRotation(s.mirror(entry.number("rotation", 0)));
    engine::Sprite flame;
    auto tongue = [&](float w, float h, engine::Color c) {
        engine::SpritePart p;
        p.shape = engine::SpriteShape::Polygon;
        p.points = {{-w / 2, 0}, {w / 2, 0}, {0, -h}};
        p.color = c;
        p.outlineWidth = s.outlineWidth * 0.7f;
        p.outlineColor = s.outline;
        return p;
    };
    flame.add(tongue(0.42f, 0.9f, engine::Color::rgb(255, 120, 30)));
    engine::SpritePart core = tongue(0.22f, 0.5f, engine::Color::rgb(255, 226, 90));
    core.detail = true;
    core.outlineWidth = 0;
    flame.add(core);
    auto& sr = jet.addComponent<engine::SpriteRenderer>(std::move(flame));
    sr.sortingOrder = 9;
    jet.setActive(false);
    return jet;
}

// The charge bar: a line from the bar's origin down its own -y, 3.4 long when full, scaled to fit.
engine::LineRenderer& buildBar(const Side& s, GameObject& weapon, const DataNode& entry) {
    GameObject& bar = s.scene.createObject("SwordCharge", &weapon);
    bar.transform().setLocalPosition(engine::Vec3{s.mirror(entry.vec2("at", {0, 0})), 0});
    bar.transform().setLocalRotation(s.mirror(entry.number("rotation", 0)));
    const float scale = entry.number("length", 3.4f) / 3.4f;
    bar.transform().setLocalScale({1, scale, 1});
    auto& line = bar.addComponent<engine::LineRenderer>();
    line.useWorldSpace = false;
    line.setPositionCount(2);
    line.setPosition(0, {0, 0, 0});
    line.setPosition(1, {0, 0, 0});
    const float width = entry.number("width", 0.1f);
    line.startWidth = line.endWidth = width;
    const engine::Color c = engine::Color::lerp(s.accent, engine::Color::white(), 0.15f);
    line.startColor = line.endColor = c;
    line.outlineWidth = 0.03f;
    line.outlineColor = s.outline;
    line.sortingOrder = 12;
    return line;
}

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

void setUpChargeBar(ChargeBarWeapon& w, const Side& s, GameObject& weapon, const DataNode& entry) {
    w.PlayerOneOrTwo = s.second;
    w.isBlue = !s.second;
    w.rb = weapon.getComponent<Rigidbody2D>();
    const DataNode tuning = entry.child("tuning");
    w.speed2 = tuning.number("speed2");
    w.maniment = tuning.number("maniment", 0);
    w.PowerAbility = tuning.text("PowerAbility", "whoosh");
    w.Jambe1 = s.fighter.findChild("Cuisse" + s.suffix());
    w.Jambe2 = s.fighter.findChild("Cuisse 2" + s.suffix());
    if (entry.has("jet")) w.Gaz = buildJet(s, weapon, entry.child("jet"));
    if (entry.has("bar")) w.SwordCharge = buildBar(s, weapon, entry.child("bar"));
}

void attachBehaviour(const Side& s, GameObject& weapon, const DataNode& entry) {
    const std::string name = entry.text("behaviour", "");
    WeaponBase* behaviour = nullptr;
    if (name == "Sword") {
        auto& w = weapon.addComponent<Sword>();
        setUpChargeBar(w, s, weapon, entry);
        behaviour = &w;
    } else if (name == "Hammer") {
        auto& w = weapon.addComponent<Hammer>();
        setUpChargeBar(w, s, weapon, entry);
        behaviour = &w;
    } else if (!name.empty()) {
        entry.fail("behaviour", "names no behaviour the game has (Sword, Hammer)");
    }
    if (entry.has("knockBack")) buildKnockBack(s, weapon, entry.child("knockBack"), behaviour);
}

GameObject& buildWeaponObject(const Side& s, const DataNode& entry, const std::string& name, GameObject* first) {
    const DataNode defaults = s.tuning.child("defaults");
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
    addBody(o, entry, defaults);
    addLook(o, entry, s, entry.integer("order", 10));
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
    if (entry.boolean("strikes", true)) addStrike(o, entry, s);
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
    const DataNode defaults = s.tuning.child("defaults");
    GameObject& o = s.scene.createObject(name);
    o.setLayer(WeaponLayers::weapon(s.second));
    o.transform().setPosition(engine::Vec3{s.fighter.transform().position().xy() + Vec2{0, 12}, 0});
    addBody(o, templ, defaults);
    addLook(o, templ, s, templ.integer("order", 11));
    if (templ.boolean("strikes", true)) {
        o.setTag("arme");
        addStrike(o, templ, s);
    }
    if (templ.has("lifetime")) o.addComponent<DestroyInTime>().timeToDesactive = templ.integer("lifetime");
    o.addComponent<DistanceCorrection>();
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
