/*
 * Turns a numbered level file into a course in the scene, a description of its launch points, or a
 * preview picture. These all start from one parse step, which checks the data and fills a plain
 * layout without creating scene objects; building then walks that layout section by section. Layer
 * names are registered at the start of the parse because surfaces refer to layers by name. After
 * building, launch points and the vehicle spawn are found again by object name, so builder and
 * lookup must agree on names. The layout is not kept, so a later query parses the file again.
 */
#include "game/prefabs/stunt_level_prefab.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/core/assets.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/prefabs/tuning.h"
#include "game/stunt/direction_add_force.h"
#include "game/stunt/map_config_script.h"
#include "game/stunt/stunt_props.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::SpritePart;
using engine::Vec2;

constexpr DataRange kCoordinate{-1000, 1000};
constexpr DataRange kSize{0.01, 1000};
constexpr DataRange kAngle{-3600, 3600};
constexpr DataRange kCount{0, 1000000};
constexpr DataRange kViewSize{1, 200};
constexpr DataRange kOrder{-32768, 32767};
constexpr DataRange kSurface{0, 10};
constexpr std::size_t kMaxGroundPoints = 256;
// The error text in readLayout spells this limit out as "1 to 8", so the two change together.
constexpr std::size_t kMaxPoses = 8;
const Color kInk = Color::rgb(28, 28, 36);

// The vec2 call takes a default and would let a missing member through, so presence is tested
// first.
Vec2 required2(const DataNode& n, const char* key, DataRange range) {
    if (!n.has(key)) n.fail(key, "is missing");
    return n.vec2(key, {}, range);
}

// -------------------------------------------------------------------- the parsed file

struct Band {
    Vec2 from, to;
    float width;
    Color color;
};

// One record serves three kinds of surface. Ground and arcs are described by points, blocks by at,
// size and rotation. The top bands are read only for ground, and the physics flags, mass, corner
// and stripe only for blocks; elsewhere they keep these defaults.
struct Solid {
    std::string name, tag;
    // Stands for "not set" until readSurface stores a real layer.
    int layer = -1;
    std::vector<Vec2> points;  // ground and arcs: the outline
    Vec2 at{}, size{};         // blocks
    float rotation = 0;
    Color color;
    float friction = 0.8f, bounciness = 0;
    int order = 0;
    bool dynamic = false, trigger = false;
    float mass = 1, corner = 0.05f;
    std::optional<Color> stripe;
    std::vector<Band> top;
};

struct Prop {
    std::string type;
    Vec2 at;
    float rotation;
    // The whole data node is kept so that StuntProps::build can later read the values particular
    // to this type.
    DataNode params;
};

struct Decor {
    std::string kind;
    Vec2 at, size;
    Color color;
    int order;
};

// Both vectors are points in level coordinates: `toward` is a target to aim at, not a direction.
struct Pose {
    Vec2 start, toward;
    std::string posture;
};

// The complete result of a parse. It holds no scene objects, so validation and the preview can use
// it without building a level.
struct Layout {
    StuntLevelInfo info;
    float outline = 0.05f;
    std::vector<Solid> ground, arcs, blocks;
    std::vector<Prop> props;
    std::vector<Decor> scenery;
    bool hasEnd = false;
    Vec2 endAt{}, endSize{};
    std::vector<Pose> poses;
    Vec2 vehicleSpawn{};
};

int layerOf(const DataNode& n, const char* fallback) {
    // A whole number is taken as a layer index from 0 to 31. Anything else is read as a name, with
    // the fallback used when the member is absent, and a name resolves only once it has been
    // registered.
    if (n.has("layer") && n.raw()["layer"].is_number_integer()) return n.integer("layer", 0, {0, 31});
    const std::string name = n.text("layer", fallback);
    const int l = engine::Physics2D::NameToLayer(name);
    if (l < 0) n.fail("layer", "names no layer: " + name);
    return l;
}

// Reads the members that ground, arcs and blocks have in common. The friction argument is just the
// default for an absent member: 0.8 for ground, 0.6 for arcs and 0.7 for blocks.
void readSurface(const DataNode& n, Solid& s, float friction) {
    s.name = n.text("name", "");
    s.tag = n.text("tag", "PLATFORM");
    s.layer = layerOf(n, "GROUND");
    s.color = n.color("color");
    s.friction = n.number("friction", friction, kSurface);
    s.bounciness = n.number("bounciness", 0, {0, 3});
    s.order = n.integer("order", 0, kOrder);
}

// The band between two radii, as one outline: outer edge forward, inner edge back.
std::vector<Vec2> arcOutline(Vec2 c, float r, float t, float from, float to) {
    const float sweep = to - from;
    // A step covers at most 7.5 degrees, and there are at least 4 steps. A sweep of 90 gives 12
    // steps and 26 points; a sweep of 20 needs only 3, is raised to 4 and gives 10 points.
    const int steps = std::max(4, static_cast<int>(std::ceil(std::fabs(sweep) / 7.5f)));
    std::vector<Vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        const float a = (from + sweep * static_cast<float>(i) / static_cast<float>(steps)) * engine::kDegToRad;
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * (r + t));
    }
    // r is the inner radius and r + t the outer one. Returning over the same angles in reverse
    // closes the band without its edges crossing. The sweep keeps its sign, so `to` may be smaller
    // than `from`.
    for (int i = steps; i >= 0; --i) {
        const float a = (from + sweep * static_cast<float>(i) / static_cast<float>(steps)) * engine::kDegToRad;
        pts.push_back(c + Vec2{std::cos(a), std::sin(a)} * r);
    }
    return pts;
}

// Parses and checks one level, with a bad value ending the parse through fail. Sections behind a
// has() test are optional. Ground, overview, poses and vehicleSpawn have no such test and must be
// present.
Layout readLayout(int level) {
    // Has to come before any surface is read, because layerOf rejects a name that is not
    // registered.
    nameStuntLayers();
    const DataNode d = DataFiles::load(stuntLevelFile(level));
    Layout L;
    StuntLevelInfo& info = L.info;
    info.id = d.text("id");
    if (info.id.empty()) d.fail("id", "must not be empty");
    info.name = d.text("name", info.id);
    info.price = d.integer("price", 0, kCount);
    info.pointLevel = d.integer("pointLevel", {1, 1000000});
    info.rewardLevel = d.integer("rewardLevel", kCount);
    const DataNode ov = d.child("overview");
    info.overviewCenter = required2(ov, "center", kCoordinate);
    info.overviewSize = ov.number("size", kViewSize);
    info.cameraSize = d.number("cameraSize", 7, kViewSize);
    info.skyTop = Color::rgb(110, 190, 240);
    info.skyBottom = Color::rgb(200, 236, 250);
    if (d.has("sky")) {
        const DataNode sky = d.child("sky");
        info.skyTop = sky.color("top", info.skyTop);
        info.skyBottom = sky.color("bottom", info.skyBottom);
    }
    L.outline = d.number("outline", 0.05f, {0, 1});

    for (const DataNode& g : d.array("ground")) {
        Solid s;
        readSurface(g, s, 0.8f);
        s.points = g.points("points", kCoordinate, kMaxGroundPoints);
        if (s.points.size() < 3) g.fail("points", "needs at least three points");
        // The sum of cross products is twice the signed area: a unit square gives 2 or -2,
        // depending on its winding. Taking the absolute value accepts both windings, while points
        // on one line sum to 0 and are refused.
        float area = 0;
        for (std::size_t i = 0; i < s.points.size(); ++i) area += Vec2::cross(s.points[i], s.points[(i + 1) % s.points.size()]);
        if (std::fabs(area) < 1e-3f) g.fail("points", "encloses no area");
        if (g.has("top"))
            for (const DataNode& b : g.array("top"))
                s.top.push_back({required2(b, "from", kCoordinate), required2(b, "to", kCoordinate),
                                 b.number("width", 0.22f, {0.01, 10}), b.color("color")});
        L.ground.push_back(std::move(s));
    }
    if (d.has("arcs"))
        for (const DataNode& a : d.array("arcs")) {
            Solid s;
            readSurface(a, s, 0.6f);
            const Vec2 c = required2(a, "center", kCoordinate);
            const float r = a.number("radius", {0.5, 100}), t = a.number("thickness", {0.1, 20});
            const float from = a.number("from", kAngle), to = a.number("to", kAngle);
            // Each angle may lie far outside one turn, so it is the difference that is limited.
            // From 350 to 370 is a valid arc of 20 degrees.
            if (std::fabs(to - from) < 5 || std::fabs(to - from) > 360) a.fail("to", "must lie 5 to 360 degrees from \"from\"");
            s.points = arcOutline(c, r, t, from, to);
            L.arcs.push_back(std::move(s));
        }
    if (d.has("blocks"))
        for (const DataNode& b : d.array("blocks")) {
            Solid s;
            readSurface(b, s, 0.7f);
            s.at = required2(b, "at", kCoordinate);
            s.size = required2(b, "size", kSize);
            s.rotation = b.number("rotation", 0, kAngle);
            s.dynamic = b.boolean("dynamic", false);
            // Read and range-checked for static blocks too, although buildBlock uses it only for
            // dynamic ones.
            s.mass = b.number("mass", 1, {0.01, 10000});
            s.trigger = b.boolean("trigger", false);
            s.corner = b.number("corner", 0.05f, {0, 100});
            // readSurface has already read this member with a default of 0. Reading it again with
            // 1 draws blocks in front of ground unless the file says otherwise.
            s.order = b.integer("order", 1, kOrder);
            if (b.has("stripe")) s.stripe = b.color("stripe");
            L.blocks.push_back(std::move(s));
        }
    if (d.has("props"))
        for (const DataNode& p : d.array("props")) {
            Prop prop{p.text("type"), required2(p, "at", kCoordinate), p.number("rotation", 0, kAngle), p};
            // Checking the type's own values during the parse lets validateStuntLevel report a bad
            // prop without building it.
            StuntProps::check(prop.type, p);
            L.props.push_back(std::move(prop));
        }
    if (d.has("scenery"))
        for (const DataNode& s : d.array("scenery")) {
            Decor dec{s.text("kind"), required2(s, "at", kCoordinate), s.vec2("size", {2, 1}, kSize), s.color("color"),
                      s.integer("order", 0, kOrder)};
            // decorSprite draws whatever is neither cloud nor hill as a flag, so an unknown kind
            // has to be stopped here.
            if (dec.kind != "cloud" && dec.kind != "hill" && dec.kind != "flag") s.fail("kind", "is not cloud, hill or flag");
            L.scenery.push_back(std::move(dec));
        }
    if (d.has("end")) {
        const DataNode e = d.child("end");
        L.hasEnd = true;
        L.endAt = required2(e, "at", kCoordinate);
        L.endSize = required2(e, "size", kSize);
    }
    const auto poses = d.array("poses");
    if (poses.empty() || poses.size() > kMaxPoses) d.fail("poses", "needs 1 to 8 launch points");
    for (const DataNode& p : poses) {
        // The posture is taken as plain text and not compared with the rider tuning; buildRider
        // fails on a name that file lacks.
        Pose pose{required2(p, "start", kCoordinate), required2(p, "toward", kCoordinate), p.text("posture")};
        // buildLayout normalizes this difference to place and turn the arrow, which needs two
        // distinct points.
        if ((pose.toward - pose.start).length() < 0.01f) p.fail("toward", "must lie away from \"start\"");
        L.poses.push_back(std::move(pose));
    }
    L.vehicleSpawn = required2(d, "vehicleSpawn", kCoordinate);
    return L;
}

// -------------------------------------------------------------------- building

Sprite outlinedPolygon(const std::vector<Vec2>& pts, Color c, float outline) {
    Sprite shape = Sprite::polygon(pts, c);
    shape.outlined(outline, kInk);
    return shape;
}

void buildSolidOutline(engine::Scene& s, GameObject& root, const Solid& g, float outline, const std::string& name) {
    // The object's transform is left alone because the points are already in level coordinates.
    // Collider and sprite use the same list, so the drawn shape matches the one that is hit.
    GameObject& o = s.createObject(g.name.empty() ? name : g.name, &root);
    o.setTag(g.tag);
    o.setLayer(g.layer);
    auto& col = o.addComponent<engine::PolygonCollider2D>();
    col.setPoints(g.points);
    col.setFriction(g.friction);
    col.setBounciness(g.bounciness);
    Sprite shape = outlinedPolygon(g.points, g.color, outline);
    for (const Band& b : g.top) {
        // A band of grass or paint along the walkable top edge.
        const Vec2 d = b.to - b.from;
        // The centre is lowered by 0.35 of the width. On level ground a band 0.22 wide drops by
        // 0.077, so 0.033 stands above the edge and the rest covers the ground. The shift is along
        // y whatever the slope.
        SpritePart band = SpritePart::painted(engine::SpriteShape::Rectangle, {d.length(), b.width},
                                              (b.from + b.to) * 0.5f - Vec2{0, b.width * 0.35f}, b.color,
                                              std::atan2(d.y, d.x) * engine::kRadToDeg, 0, kInk);
        band.detail = true;
        shape.add(band);
    }
    o.addComponent<engine::SpriteRenderer>(std::move(shape)).sortingOrder = g.order;
}

void buildBlock(engine::Scene& s, GameObject& root, const Solid& b, float outline, int index) {
    // The index counts named blocks too, so an unnamed third block is "Block 2" even if the first
    // two have names.
    GameObject& o = s.createObject(b.name.empty() ? "Block " + std::to_string(index) : b.name, &root);
    o.setTag(b.tag);
    o.setLayer(b.layer);
    o.transform().setPosition(engine::Vec3{b.at, 0});
    o.transform().setRotation(b.rotation);
    if (b.dynamic) o.addComponent<engine::Rigidbody2D>().setMass(b.mass);
    auto& col = o.addComponent<engine::BoxCollider2D>();
    col.setSize(b.size);
    col.setFriction(b.friction);
    col.setBounciness(b.bounciness);
    if (b.trigger) col.setIsTrigger(true);
    Sprite shape = Sprite::roundedBox(b.size, b.corner, b.color);
    shape.outlined(outline, kInk);
    if (b.stripe) {
        // Hazard stripes or crate planks across the block.
        for (int i = -2; i <= 2; ++i) {
            // For a block 2 wide, the stripe centres run from -0.88 to 0.88 in steps of 0.44 and
            // each stripe is 0.24 wide, so before the 30 degree tilt the outer two end exactly at
            // the block's sides.
            SpritePart st = SpritePart::painted(engine::SpriteShape::Rectangle, {b.size.x * 0.12f, b.size.y * 1.1f},
                                                {b.size.x * 0.22f * static_cast<float>(i), 0}, *b.stripe, 30, 0, kInk);
            st.detail = true;
            shape.add(st);
        }
    }
    o.addComponent<engine::SpriteRenderer>(std::move(shape)).sortingOrder = b.order;
}

// Clouds and hills are drawn around the object's position, but a flag stands on it with the foot
// of its pole. The "at" value in the file therefore means something different for flags.
Sprite decorSprite(const Decor& d) {
    Sprite shape;
    const Color c = d.color;
    const Vec2 size = d.size;
    if (d.kind == "cloud") {
        // Each circle is 0.55 of the width, so the cloud reaches from -0.575 to 0.625 of size.x,
        // somewhat wider than the size given.
        for (Vec2 off : {Vec2{-0.3f, 0}, Vec2{0.05f, 0.18f}, Vec2{0.35f, 0.02f}})
            shape.add(SpritePart::painted(engine::SpriteShape::Circle, {size.x * 0.55f, size.y}, {off.x * size.x, off.y * size.y}, c, 0, 0, c));
    } else if (d.kind == "hill") {
        shape.add(SpritePart::painted(engine::SpriteShape::Circle, size, {}, c, 0, 0, c));
    } else {
        shape.add(SpritePart::painted(engine::SpriteShape::Rectangle, {0.08f, size.y}, {0, size.y * 0.5f}, Color::rgb(60, 60, 70), 0, 0.03f, kInk));
        SpritePart f = SpritePart::painted(engine::SpriteShape::Polygon, {1, 1}, {}, c, 0, 0.03f, kInk);
        // The cloth starts at 0.04, half the pole's width. For a size of (2, 4) it meets the pole
        // between heights 4 and 2.8, with its tip at (2, 3.4).
        f.points = {{0.04f, size.y}, {size.x, size.y * 0.85f}, {0.04f, size.y * 0.7f}};
        shape.add(f);
    }
    return shape;
}

// The sky behind the course, big enough for the overview at any aspect ratio.
void buildSky(engine::Scene& s, GameObject& root, const StuntLevelInfo& info) {
    GameObject& sky = s.createObject("Sky", &root);
    sky.transform().setPosition(engine::Vec3{info.overviewCenter, 0});
    // An overviewSize of 10 shows a height of 20, against which the sky is 120 high and 360 wide.
    const float h = info.overviewSize * 6 + 60;
    auto& sr = sky.addComponent<engine::SpriteRenderer>(Sprite::gradient({h * 3, h}, info.skyBottom, info.skyTop));
    sr.setSortingLayerName("Background");
    // Scenery shares this sorting layer, so a decor order below -1000 would put it behind the sky.
    sr.sortingOrder = -1000;
}

// Places the whole course under one root, which is returned. The counter restarts for each
// section, so default names number from 0 within their kind.
GameObject& buildLayout(engine::Scene& s, const Layout& L, int level) {
    engine::Scene::BuildScope scope(s);
    GameObject& root = s.createObject("Level " + std::to_string(level));
    buildSky(s, root, L.info);
    int i = 0;
    for (const Solid& g : L.ground) buildSolidOutline(s, root, g, L.outline, "Ground " + std::to_string(i++));
    i = 0;
    for (const Solid& a : L.arcs) buildSolidOutline(s, root, a, L.outline, "Arc " + std::to_string(i++));
    i = 0;
    for (const Solid& b : L.blocks) buildBlock(s, root, b, L.outline, i++);
    i = 0;
    for (const Prop& p : L.props) {
        GameObject& slot = s.createObject(p.type + " " + std::to_string(i++), &root);
        // The slot is placed and turned first, so the prop's builder receives it in its final
        // position.
        slot.transform().setPosition(engine::Vec3{p.at, 0});
        slot.transform().setRotation(p.rotation);
        StuntProps::build(p.type, slot, p.params);
    }
    i = 0;
    for (const Decor& d : L.scenery) {
        GameObject& o = s.createObject("Scenery " + std::to_string(i++), &root);
        o.transform().setPosition(engine::Vec3{d.at, 0});
        auto& sr = o.addComponent<engine::SpriteRenderer>(decorSprite(d));
        sr.setSortingLayerName("Background");
        sr.sortingOrder = d.order;
    }
    if (L.hasEnd) {
        GameObject& end = s.createObject("End", &root);
        end.setTag("CheckEnd");
        end.transform().setPosition(engine::Vec3{L.endAt, 0});
        auto& c = end.addComponent<engine::BoxCollider2D>();
        c.setSize(L.endSize);
        // As a trigger the end zone detects an overlap without blocking the rider.
        c.setIsTrigger(true);
    }
    i = 0;
    for (const Pose& p : L.poses) {
        // describeStuntLevel searches for this exact name and uses the number as an index into the
        // layout's poses, so name and order must both stay in step.
        GameObject& start = s.createObject("Pose " + std::to_string(i++), &root);
        start.transform().setPosition(engine::Vec3{p.start, 0});
        GameObject& end = s.createObject("posEnd", &start);
        // This sets a world position, so the target keeps the file's coordinates even though it is
        // a child of the start object.
        end.transform().setPosition(engine::Vec3{p.toward, 0});
        // The arrow that shows the chosen pose's launch direction.
        const Vec2 dir = (p.toward - p.start).normalized();
        GameObject& arrow = s.createObject("Arrow", &start);
        // The arrow's centre lies 1.6 units along the launch direction. For a target 3 right and 4
        // up, dir is (0.6, 0.8) and the offset (0.96, 1.28). The polygon points to +x, so the
        // direction's angle alone turns it correctly.
        arrow.transform().setPosition(engine::Vec3{p.start + dir * 1.6f, 0});
        arrow.transform().setRotation(std::atan2(dir.y, dir.x) * engine::kRadToDeg);
        Sprite a = Sprite::polygon({{-0.55f, 0.12f}, {0.15f, 0.12f}, {0.15f, 0.3f}, {0.55f, 0}, {0.15f, -0.3f}, {0.15f, -0.12f}, {-0.55f, -0.12f}},
                                   Color::rgb(255, 214, 64, 230));
        a.outlined(0.04f, kInk);
        arrow.addComponent<engine::SpriteRenderer>(std::move(a)).sortingOrder = 60;
        auto& force = start.addComponent<DirectionAddForce>();
        force.posEnd = end;
        force.PosStart = start;
    }
    GameObject& spawn = s.createObject("VehicleSpawn", &root);
    spawn.transform().setPosition(engine::Vec3{L.vehicleSpawn, 0});
    GameObject& center = s.createObject("Center", &root);
    center.transform().setPosition(engine::Vec3{L.info.overviewCenter, 0});
    auto& config = root.addComponent<MapConfigScript>();
    config._Center = center;
    // This is the overview's size; the separate cameraSize is handed out by describeStuntLevel.
    config.sizeCam = L.info.overviewSize;
    return root;
}

}  // namespace

// Runs with every parse and then simply sets the same three names again.
void nameStuntLayers() {
    engine::Physics2D::setLayerName(kStuntPlayerLayer, "Player");
    engine::Physics2D::setLayerName(kStuntVehiclesLayer, "VEHICLES");
    engine::Physics2D::setLayerName(kStuntGroundLayer, "GROUND");
}

std::string stuntLevelFile(int level) { return "levels/stunt" + std::to_string(level) + ".json"; }

// Levels are numbered from 0 and counting stops at the first missing file: with files 0, 1 and 3
// the result is 2, and level 3 is not counted.
int stuntLevelCount() {
    int n = 0;
    while (std::filesystem::exists(engine::assetPath(stuntLevelFile(n)))) ++n;
    return n;
}

// The whole file is parsed, so an error in any section also fails a request for just the name or
// price.
StuntLevelInfo stuntLevelInfo(int level) { return readLayout(level).info; }

// Only the number is captured. The file is read when the prefab is run, so its errors appear then
// and not here.
engine::Prefab stuntLevelPrefab(int level) {
    return [level](engine::Scene& s) -> GameObject& { return buildLayout(s, readLayout(level), level); };
}

// The root must have been built from the same level number, since objects come from the scene and
// postures from the file. A pose whose object is not found is skipped, leaving a shorter list, and
// vehicleSpawn is null if its object is missing.
StuntLevel describeStuntLevel(GameObject& root, int level) {
    const Layout L = readLayout(level);
    StuntLevel out;
    out.root = &root;
    out.cameraSize = L.info.cameraSize;
    for (std::size_t i = 0; i < L.poses.size(); ++i)
        if (GameObject* p = root.findDescendant("Pose " + std::to_string(i))) out.poses.push_back({p, L.poses[i].posture});
    out.vehicleSpawn = root.findDescendant("VehicleSpawn");
    return out;
}

// Success leaves no result; a problem shows up as the failure raised during the parse.
void validateStuntLevel(int level) { (void)readLayout(level); }

// Shows only sky, ground, arcs and blocks, stacked in that sequence whatever their order values
// say. Props, scenery and bands are left out.
Sprite stuntLevelPreview(int level, Vec2 size) {
    const Layout L = readLayout(level);
    Sprite pic;
    SpritePart sky = SpritePart::painted(engine::SpriteShape::RoundedBox, size, {}, L.info.skyBottom, 0, 0, kInk);
    sky.gradient = true;
    sky.colorEnd = L.info.skyTop;
    sky.cornerRadius = std::min(size.x, size.y) * 0.08f;
    pic.add(sky);
    // The overview's framing, fitted to the picture; shapes outside it are cut at its edge.
    const float halfH = L.info.overviewSize;
    const Vec2 c = L.info.overviewCenter;
    // overviewSize is half the visible height. With 10 and a picture 200 high the scale is 10, so
    // a point 5 above the centre lands 50 above the middle. The same scale serves x, which keeps
    // proportions, and kViewSize keeps the divisor above 0.
    const float scale = size.y / (2 * halfH);
    auto fit = [&](Vec2 p) {
        // Corners are clamped one by one, so a shape wholly beyond one side collapses onto that
        // edge and has no area left.
        return Vec2{std::clamp((p.x - c.x) * scale, -size.x * 0.5f, size.x * 0.5f),
                    std::clamp((p.y - c.y) * scale, -size.y * 0.5f, size.y * 0.5f)};
    };
    auto addOutline = [&](const std::vector<Vec2>& pts, Color col) {
        SpritePart part = SpritePart::painted(engine::SpriteShape::Polygon, {1, 1}, {}, col, 0, 0, kInk);
        for (Vec2 p : pts) part.points.push_back(fit(p));
        part.detail = true;
        pic.add(part);
    };
    for (const Solid& g : L.ground) addOutline(g.points, g.color);
    for (const Solid& a : L.arcs) addOutline(a.points, a.color);
    for (const Solid& b : L.blocks) {
        // Blocks are stored as centre, size and angle, so their corners are worked out here. For a
        // size of (2, 1) turned by 90 degrees, the corner (1, -0.5) moves to (0.5, 1) before the
        // centre is added.
        const float r = b.rotation * engine::kDegToRad, cs = std::cos(r), sn = std::sin(r);
        std::vector<Vec2> box;
        for (Vec2 k : {Vec2{-0.5f, -0.5f}, Vec2{0.5f, -0.5f}, Vec2{0.5f, 0.5f}, Vec2{-0.5f, 0.5f}}) {
            const Vec2 l{k.x * b.size.x, k.y * b.size.y};
            box.push_back(b.at + Vec2{l.x * cs - l.y * sn, l.x * sn + l.y * cs});
        }
        addOutline(box, b.color);
    }
    return pic;
}

}  // namespace game
