#include "game/prefabs/stunt_level_prefab.h"

#include <cmath>
#include <filesystem>

#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/prefabs/tuning.h"
#include "game/stunt/direction_add_force.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Vec2;

std::string levelFile(int level) { return "levels/stunt" + std::to_string(level) + ".json"; }

int layerOf(const DataNode& n, const char* fallback) {
    if (n.has("layer") && n.raw()["layer"].is_number_integer()) return n.integer("layer");
    const std::string name = n.text("layer", fallback);
    const int l = engine::Physics2D::NameToLayer(name);
    if (l < 0) n.fail("layer", "names no layer: " + name);
    return l;
}

GameObject& ground(engine::Scene& s, const DataNode& g, const Color& ink, float outline, int index) {
    GameObject& o = s.createObject("Ground " + std::to_string(index));
    o.setTag(g.text("tag", "PLATFORM"));
    o.setLayer(layerOf(g, "GROUND"));
    const auto pts = g.points("points");
    if (pts.size() < 3) g.fail("points", "needs at least three points");
    auto& col = o.addComponent<engine::PolygonCollider2D>();
    col.setPoints(pts);
    col.setFriction(g.number("friction", 0.8f));
    col.setBounciness(g.number("bounciness", 0));
    Sprite shape = Sprite::polygon(pts, g.color("color"));
    shape.outlined(outline, ink);
    if (g.has("top")) {
        // A band of grass or paint along the walkable top edge.
        for (const auto& seg : g.array("top")) {
            const Vec2 a = seg.vec2("from"), b = seg.vec2("to");
            const Vec2 d = b - a;
            engine::SpritePart band = engine::SpritePart::painted(engine::SpriteShape::Rectangle, {d.length(), seg.number("width", 0.22f)},
                                                                  (a + b) * 0.5f - Vec2{0, seg.number("width", 0.22f) * 0.35f},
                                                                  seg.color("color"), std::atan2(d.y, d.x) * engine::kRadToDeg, 0, ink);
            band.detail = true;
            shape.add(band);
        }
    }
    auto& sr = o.addComponent<engine::SpriteRenderer>(std::move(shape));
    sr.sortingOrder = g.integer("order", 0);
    return o;
}

void obstacle(engine::Scene& s, const DataNode& b, const Color& ink, float outline, int index) {
    GameObject& o = s.createObject(b.text("name", "Block " + std::to_string(index)));
    o.setTag(b.text("tag", "PLATFORM"));
    o.setLayer(layerOf(b, "GROUND"));
    o.transform().setPosition(engine::Vec3{b.vec2("at"), 0});
    o.transform().setRotation(b.number("rotation", 0));
    const Vec2 size = b.vec2("size");
    if (b.boolean("dynamic", false)) {
        auto& rb = o.addComponent<engine::Rigidbody2D>();
        rb.setMass(b.number("mass", 1));
    }
    auto& col = o.addComponent<engine::BoxCollider2D>();
    col.setSize(size);
    col.setFriction(b.number("friction", 0.7f));
    col.setBounciness(b.number("bounciness", 0));
    if (b.boolean("trigger", false)) col.setIsTrigger(true);
    Sprite shape = Sprite::roundedBox(size, b.number("corner", 0.05f), b.color("color"));
    shape.outlined(outline, ink);
    if (b.has("stripe")) {
        // Hazard stripes or crate planks across the block.
        const Color c = b.color("stripe");
        for (int i = -2; i <= 2; ++i) {
            engine::SpritePart st = engine::SpritePart::painted(engine::SpriteShape::Rectangle, {size.x * 0.12f, size.y * 1.1f},
                                                                {size.x * 0.22f * i, 0}, c, 30, 0, ink);
            st.detail = true;
            shape.add(st);
        }
    }
    auto& sr = o.addComponent<engine::SpriteRenderer>(std::move(shape));
    sr.sortingOrder = b.integer("order", 1);
}

void scenery(engine::Scene& s, const DataNode& d, int index) {
    GameObject& o = s.createObject("Scenery " + std::to_string(index));
    o.transform().setPosition(engine::Vec3{d.vec2("at"), 0});
    Sprite shape;
    const std::string kind = d.text("kind");
    const Color c = d.color("color");
    const Vec2 size = d.vec2("size", {2, 1});
    if (kind == "cloud") {
        for (Vec2 off : {Vec2{-0.3f, 0}, Vec2{0.05f, 0.18f}, Vec2{0.35f, 0.02f}})
            shape.add(engine::SpritePart::painted(engine::SpriteShape::Circle, {size.x * 0.55f, size.y}, {off.x * size.x, off.y * size.y}, c,
                                                  0, 0, c));
    } else if (kind == "hill") {
        shape.add(engine::SpritePart::painted(engine::SpriteShape::Circle, size, {}, c, 0, 0, c));
    } else if (kind == "flag") {
        shape.add(engine::SpritePart::painted(engine::SpriteShape::Rectangle, {0.08f, size.y}, {0, size.y * 0.5f}, Color::rgb(60, 60, 70), 0, 0.03f,
                                              Color::rgb(28, 28, 36)));
        engine::SpritePart f = engine::SpritePart::painted(engine::SpriteShape::Polygon, {1, 1}, {}, c, 0, 0.03f, Color::rgb(28, 28, 36));
        f.points = {{0.04f, size.y}, {size.x, size.y * 0.85f}, {0.04f, size.y * 0.7f}};
        shape.add(f);
    } else {
        d.fail("kind", "is not cloud, hill or flag");
    }
    auto& sr = o.addComponent<engine::SpriteRenderer>(std::move(shape));
    sr.setSortingLayerName("Background");
    sr.sortingOrder = d.integer("order", 0);
}

}  // namespace

int stuntLevelCount() {
    int n = 0;
    while (std::filesystem::exists(engine::assetPath(levelFile(n)))) ++n;
    return n;
}

StuntLevel buildStuntLevel(engine::Scene& s, int level) {
    engine::Scene::BuildScope scope(s);
    const DataNode d = DataFiles::load(levelFile(level));
    const Color ink = Color::rgb(28, 28, 36);
    const float outline = d.number("outline", 0.05f);
    StuntLevel out;
    out.cameraSize = d.number("cameraSize", 7);
    int i = 0;
    for (const DataNode& g : d.array("ground")) ground(s, g, ink, outline, i++);
    i = 0;
    if (d.has("blocks"))
        for (const DataNode& b : d.array("blocks")) obstacle(s, b, ink, outline, i++);
    i = 0;
    if (d.has("scenery"))
        for (const DataNode& sc : d.array("scenery")) scenery(s, sc, i++);
    if (d.has("end")) {
        const DataNode e = d.child("end");
        GameObject& end = s.createObject("End");
        end.setTag("CheckEnd");
        end.transform().setPosition(engine::Vec3{e.vec2("at"), 0});
        auto& c = end.addComponent<engine::BoxCollider2D>();
        c.setSize(e.vec2("size"));
        c.setIsTrigger(true);
    }
    i = 0;
    for (const DataNode& p : d.array("poses")) {
        GameObject& start = s.createObject("Pose " + std::to_string(i));
        start.transform().setPosition(engine::Vec3{p.vec2("start"), 0});
        GameObject& end = s.createObject("posEnd", &start);
        end.transform().setPosition(engine::Vec3{p.vec2("toward"), 0});
        // The arrow that shows the chosen pose's launch direction.
        const Vec2 dir = (p.vec2("toward") - p.vec2("start")).normalized();
        GameObject& arrow = s.createObject("Arrow", &start);
        arrow.transform().setPosition(engine::Vec3{p.vec2("start") + dir * 1.6f, 0});
        arrow.transform().setRotation(std::atan2(dir.y, dir.x) * engine::kRadToDeg);
        Sprite a = Sprite::polygon({{-0.55f, 0.12f}, {0.15f, 0.12f}, {0.15f, 0.3f}, {0.55f, 0}, {0.15f, -0.3f}, {0.15f, -0.12f}, {-0.55f, -0.12f}},
                                   Color::rgb(255, 214, 64, 230));
        a.outlined(0.04f, ink);
        arrow.addComponent<engine::SpriteRenderer>(std::move(a)).sortingOrder = 60;
        auto& force = start.addComponent<DirectionAddForce>();
        force.posEnd = end;
        force.PosStart = start;
        out.poses.push_back({&start, p.text("posture")});
        ++i;
    }
    GameObject& spawn = s.createObject("VehicleSpawn");
    spawn.transform().setPosition(engine::Vec3{d.vec2("vehicleSpawn"), 0});
    out.vehicleSpawn = &spawn;
    return out;
}

void validateStuntLevel(int level) {
    const DataNode d = DataFiles::load(levelFile(level));
    for (const DataNode& g : d.array("ground")) {
        if (g.points("points").size() < 3) g.fail("points", "needs at least three points");
        (void)g.color("color");
    }
    if (d.has("blocks"))
        for (const DataNode& b : d.array("blocks")) {
            (void)b.vec2("at");
            (void)b.vec2("size");
            (void)b.color("color");
        }
    const auto poses = d.array("poses");
    if (poses.empty()) d.fail("poses", "needs at least one launch point");
    for (const DataNode& p : poses) {
        (void)p.vec2("start");
        (void)p.vec2("toward");
        (void)p.text("posture");
    }
    (void)d.vec2("vehicleSpawn");
}

}  // namespace game
