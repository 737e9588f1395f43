/*
 * Turns a JSON arena description into game objects with colliders, bodies and sprites made of
 * simple shapes. The work has two stages: readLayout() checks the document and fills plain Element
 * records, and buildLayout() or buildPiece() then creates objects from them, so a value the reader
 * rejects is found before the first object exists. Hazards placed in slots come from a registry of
 * build and check callbacks that fills itself on first use. The registry and the hook for lethal
 * zones are shared by the whole process and have no locking.
 */
#include "game/arena/arena_builder.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "engine/core/assets.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "game/arena/arena_hazards.h"
#include "game/arena/round_go.h"
#include "game/core/endgame.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::SpritePart;
using engine::SpriteShape;
using engine::Vec2;
using engine::Vec3;

void LethalZone::inspect(engine::Inspector& in) {
    in.field("hazard", hazard);
    in.field("Bomb", Bomb);
}

namespace {

// ---------------------------------------------------------------- the hazard registry

struct HazardEntry {
    ArenaBuilder::HazardBuilder build;
    // May be empty; the slot's parameters are then accepted as they are.
    ArenaBuilder::HazardCheck check;
};

// Filled by the hazards' own files the first time anything asks for it.
std::map<std::string, HazardEntry>& hazardRegistry() {
    // A static inside the function exists as soon as anyone calls it, whatever order the files
    // start up in. A std::map also keeps its iterators valid while entries are added and lists the
    // names in sorted order.
    static std::map<std::string, HazardEntry> entries;
    static bool installing = false;
    if (!installing) {
        installing = true;  // stays set: registering from here re-enters this function
        installArenaHazards();
    }
    return entries;
}

// Runs during reading, so that bad hazard parameters are reported before anything is built. An
// unknown type passes silently here; readElement() has refused it by then, and the public
// checkHazard() tests for it first.
void checkHazard(const std::string& type, const DataNode& params) {
    auto it = hazardRegistry().find(type);
    if (it != hazardRegistry().end() && it->second.check) it->second.check(params);
}

// ---------------------------------------------------------------- the parsed file

enum class ElementType { Block, Polygon, Circle, Lethal, Decor, Slot };

// The style is settled in three steps: these defaults, then the root's outline keys in
// readLayout(), then the element's own keys in readLook().
struct Look {
    Color fill = Color::rgb(120, 120, 120);
    // Left empty, no cap is drawn. On a circle the cap turns into a spot in the middle.
    std::optional<Color> top;
    float topHeight = 0.35f;
    float radius = 0;
    std::string pattern;
    Color patternColor = Color::rgb(0, 0, 0, 60);
    Color outline = Color::rgb(28, 28, 36);
    float outlineWidth = 0.12f;
};

// One shape of a decor that is drawn from parts instead of a preset. The meaning of radius depends
// on the shape: it rounds the corners of a box, while a ring takes size.x and passes radius,
// raised to at least 0.05, as the second argument of Sprite::ring().
struct DecorPart {
    std::string shape;
    Vec2 size{1, 1};
    Vec2 offset{};
    float rotation = 0;
    Color color = Color::white();
    float radius = 0;
    std::vector<Vec2> points;
    bool outline = true;
};

// One entry of the file after checking, as a flat record shared by all the types. The type decides
// which fields count: points belong to polygons, radius to circles and saws, size to blocks, decor
// and the other lethal shapes.
struct Element {
    ElementType type = ElementType::Block;
    std::string name, tag;
    // With -1, solid and lethal elements get one of the scenery layers, and a slot keeps the layer
    // its object was created with.
    int layer = -1;
    Vec2 at{};
    float rotation = 0;
    Vec2 size{1, 1};
    float radius = 0.5f;
    std::vector<Vec2> points;
    std::string role = "ground";
    Look look;
    std::string hazard;
    bool trigger = false;
    bool bomb = false;
    std::string preset;
    std::vector<DecorPart> parts;
    Color color = Color::white(), color2 = Color::white();
    // These tell a colour given in the file from the white default, so that a preset can fall back
    // to its own colours.
    bool hasColor = false, hasColor2 = false;
    float z = 5;
    std::string sortingLayer = "Background";
    int order = -100;
    bool turns = false;
    float turnSpeed = 0;
    // The slot's whole node, kept so that the hazard's builder can read its own keys from it.
    std::optional<DataNode> params;
    std::shared_ptr<Element> slotLook;  // a slot's "look": a decor drawn on the hazard's object
};

struct ArenaLayout {
    ArenaInfo info;
    std::vector<Element> elements;
};

// The ranges of the numbers of an arena file (documented in the header).
constexpr DataRange kCoordinate{-1000, 1000};
constexpr DataRange kAngle{-3600, 3600};
constexpr DataRange kRadius{0.01, 100};
constexpr DataRange kThickness{0, 100};
constexpr DataRange kOutlineWidth{0, 10};
constexpr DataRange kTurnSpeed{-360, 360};
constexpr DataRange kDepth{-1000, 1000};
// The range of a signed 16-bit integer.
constexpr DataRange kOrder{-32768, 32767};
constexpr DataRange kPhysicsLayer{0, 31};
constexpr DataRange kWallIndex{0, 63};
constexpr float kMinSize = 0.01f, kMaxSize = 1000;
constexpr std::size_t kMaxPolygonPoints = 64;

const std::vector<std::string> kRoles = {"ground", "wall", "bouncy", "prop"};
const std::vector<std::string> kLethal = {"spikes", "water", "lava", "acid", "void", "saw", "laser"};
const std::vector<std::string> kPresets = {"tree", "pine", "rock",   "mountain", "hill",  "building",
                                           "column", "cloud", "bush", "cactus", "crystal", "moon",
                                           "stars", "lamp", "flag", "grass"};
const std::vector<std::string> kShapes = {"rectangle", "roundedBox", "circle", "capsule", "polygon", "ring", "triangle"};

bool oneOf(const std::string& v, const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

// Lists the allowed values in error messages, as in "ground, wall, bouncy, prop".
std::string joined(const std::vector<std::string>& list) {
    std::string s;
    for (const auto& v : list) s += (s.empty() ? "" : ", ") + v;
    return s;
}

// Resolves colours against the file's palette. The constructor reads the whole palette, so every
// palette entry is parsed even if no element uses it. Entries are read without the $ lookup, so
// they can't be built on one another.
class Reader {
public:
    explicit Reader(const DataNode& root) {
        if (root.has("palette")) {
            DataNode pal = root.child("palette");
            for (auto it = pal.raw().begin(); it != pal.raw().end(); ++it) palette_[it.key()] = pal.color(it.key().c_str());
        }
    }

    // The string "$rock" finds the palette entry "rock", and an undefined name is an error.
    // Everything else, a missing key included, goes to the node's own colour reader.
    Color color(const DataNode& n, const char* key) const {
        const auto& raw = n.raw();
        if (raw.is_object() && raw.contains(key) && raw[key].is_string()) {
            const std::string s = raw[key].get<std::string>();
            if (!s.empty() && s[0] == '$') {
                auto it = palette_.find(s.substr(1));
                if (it == palette_.end()) n.fail(key, "names \"" + s + "\", which the palette does not define");
                return it->second;
            }
        }
        return n.color(key);
    }
    // The fallback stands in for an absent key alone; a value that is present still goes through
    // the full lookup.
    Color color(const DataNode& n, const char* key, Color fallback) const {
        return n.has(key) ? color(n, key) : fallback;
    }

private:
    std::map<std::string, Color> palette_;
};

// The key must exist, which readInfo() tests with has() before it calls this.
Vec3 vec3(const DataNode& n, const char* key) {
    const auto& v = n.raw()[key];
    auto coordinate = [&](std::size_t i) {
        const double d = v[i].is_number() ? v[i].get<double>() : 0;
        // Written as a negated range test so that NaN, which fails every comparison, is refused
        // too. The test runs on the double, before the value is narrowed to float.
        if (!v[i].is_number() || !(d >= kCoordinate.min && d <= kCoordinate.max))
            n.fail(key, "must be [x, y, z] with numbers from -1000 to 1000");
        return static_cast<float>(d);
    };
    // This has to come before the calls below, because the lambda indexes the array without
    // looking at its length.
    if (!v.is_array() || v.size() != 3) n.fail(key, "must be [x, y, z]");
    return {coordinate(0), coordinate(1), coordinate(2)};
}

// Reads an outline and brings it into counter-clockwise order, which polygonSprite() needs to tell
// outside from inside. The sum of cross products is twice the signed area: the square (0,0),
// (2,0), (2,2), (0,2) gives 0 + 4 + 4 + 0 = 8. Listed the other way round it gives -8 and is
// reversed.
std::vector<Vec2> polygonPoints(const DataNode& n, const char* key) {
    auto pts = n.points(key, kCoordinate, kMaxPolygonPoints);
    if (pts.size() < 3) n.fail(key, "needs at least 3 points");
    float area = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) area += Vec2::cross(pts[i], pts[(i + 1) % pts.size()]);
    // Catches points that lie on one line, and also a crossed outline whose two halves cancel each
    // other out.
    if (std::fabs(area) < 1e-4f) n.fail(key, "encloses no area");
    if (area < 0) std::reverse(pts.begin(), pts.end());  // counter-clockwise from here on
    return pts;
}

// An absent key gives the fallback. A given size needs two numbers from 0.01 to 1000, so no zero
// or negative side reaches a collider or the art code.
Vec2 positiveSize(const DataNode& n, const char* key, Vec2 fallback) {
    if (!n.has(key)) return fallback;
    const auto& v = n.raw()[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) n.fail(key, "must be [x, y]");
    auto side = [&](std::size_t i) {
        const double d = v[i].get<double>();
        if (!(d >= kMinSize && d <= kMaxSize)) n.fail(key, "must be positive (at least 0.01) and at most 1000");
        return static_cast<float>(d);
    };
    return {side(0), side(1)};
}

// Lays the element's own keys over the defaults passed in; a key that is left out keeps the
// default, apart from the pattern and its colour.
Look readLook(const Reader& r, const DataNode& n, const Look& defaults) {
    Look l = defaults;
    l.fill = r.color(n, "fill", l.fill);
    if (n.has("top") && !n.raw()["top"].is_null()) l.top = r.color(n, "top");  // null: no cap
    l.topHeight = n.number("topHeight", l.topHeight, kThickness);
    l.radius = n.number("radius", l.radius, kThickness);
    l.pattern = n.text("pattern", "");
    if (!l.pattern.empty() && !oneOf(l.pattern, {"bricks", "planks", "stripes", "dots"}))
        n.fail("pattern", "must be one of bricks, planks, stripes, dots");
    // The default is derived from the fill, so the fill must be read before this line. It lies 28
    // % of the way to black: a channel of 100 becomes 72.
    l.patternColor = r.color(n, "patternColor", Color::lerp(l.fill, Color::black(), 0.28f));
    l.outline = r.color(n, "outline", l.outline);
    l.outlineWidth = n.number("outlineWidth", l.outlineWidth, kOutlineWidth);
    return l;
}

// The presence of "roundGo" is what makes an element turn, whatever the speed. A speed of 0
// therefore still gives it a body and the layer for moving scenery.
void readTurn(const DataNode& n, Element& e) {
    if (!n.has("roundGo")) return;
    DataNode t = n.child("roundGo");
    e.turns = true;
    e.turnSpeed = t.number("turnSpeed", kTurnSpeed);
}

// The look of a decor element (also what a hazard slot's "look" draws).
void readDecorLook(const Reader& r, const DataNode& n, const Look& baseLook, Element& e) {
    e.type = ElementType::Decor;
    e.z = n.number("z", 5, kDepth);
    e.sortingLayer = n.text("layer", "Background");
    // lookup() needs somewhere to write its result, but here it only matters whether the name is
    // known.
    int probe = 0;
    if (!engine::SortingLayers::lookup(e.sortingLayer, probe)) n.fail("layer", "names an unknown sorting layer");
    e.layer = -1;
    e.order = n.integer("order", -100, kOrder);
    e.size = positiveSize(n, "size", {2, 2});
    if (n.has("color")) e.color = r.color(n, "color"), e.hasColor = true;
    if (n.has("color2")) e.color2 = r.color(n, "color2"), e.hasColor2 = true;
    e.look = baseLook;
    e.look.outlineWidth = n.number("outlineWidth", baseLook.outlineWidth, kOutlineWidth);
    // With a preset, "parts" is not read, and the shapes follow size. Without one there must be at
    // least one part, and since parts carry their own sizes, the element's size has no effect.
    if (n.has("preset")) {
        e.preset = n.text("preset");
        if (!oneOf(e.preset, kPresets)) n.fail("preset", "must be one of " + joined(kPresets));
    } else {
        for (const DataNode& p : n.array("parts")) {
            DecorPart d;
            d.shape = p.text("shape");
            if (!oneOf(d.shape, kShapes)) p.fail("shape", "must be one of " + joined(kShapes));
            d.size = positiveSize(p, "size", {1, 1});
            d.offset = p.vec2("offset", {0, 0}, kCoordinate);
            d.rotation = p.number("rotation", 0, kAngle);
            d.color = r.color(p, "color", Color::white());
            d.radius = p.number("radius", 0, kThickness);
            d.outline = p.boolean("outline", true);
            // A triangle needs no points; decorSprite() derives its corners from the size.
            if (d.shape == "polygon") d.points = polygonPoints(p, "points");
            e.parts.push_back(std::move(d));
        }
        if (e.parts.empty()) n.fail("parts", "must hold at least one part");
    }
}

// Reads the keys shared by the types first, then those of the type at hand. An element that comes
// back has passed its checks, so the building code further down doesn't repeat them.
Element readElement(const Reader& r, const DataNode& n, const Look& baseLook) {
    Element e;
    const std::string type = n.text("type");
    e.name = n.text("name", "");
    e.tag = n.text("tag", "");
    // In a decor the same key holds the name of a sorting layer, which is a string.
    // readDecorLook() reads it, and reading it here as a physics layer number would clash with
    // that.
    if (type != "decor") {
        e.layer = n.integer("layer", -1, kPhysicsLayer);
    }
    e.at = n.vec2("at", {0, 0}, kCoordinate);
    e.rotation = n.number("rotation", 0, kAngle);
    if (type == "block" || type == "polygon" || type == "circle") {
        e.type = type == "block" ? ElementType::Block : type == "polygon" ? ElementType::Polygon : ElementType::Circle;
        e.role = n.text("role", "ground");
        if (!oneOf(e.role, kRoles)) n.fail("role", "must be one of " + joined(kRoles));
        e.look = readLook(r, n, baseLook);
        if (e.type == ElementType::Block) e.size = positiveSize(n, "size", {1, 1});
        if (e.type == ElementType::Polygon) e.points = polygonPoints(n, "points");
        if (e.type == ElementType::Circle) {
            e.radius = n.number("radius", kRadius);
        }
        readTurn(n, e);
    } else if (type == "lethal") {
        e.type = ElementType::Lethal;
        e.hazard = n.text("hazard");
        if (!oneOf(e.hazard, kLethal)) n.fail("hazard", "must be one of " + joined(kLethal));
        if (e.hazard == "saw") {
            e.radius = n.number("radius", 1.2f, kRadius);
        } else {
            e.size = positiveSize(n, "size", {2, 1});
        }
        // Spikes and saws are solid by default, so bodies bump into them. Liquids, the void and
        // lasers are triggers that bodies pass through. The file can override either.
        const bool solid = e.hazard == "spikes" || e.hazard == "saw";
        e.trigger = n.boolean("trigger", !solid);
        e.bomb = n.boolean("bomb", false);
        e.look = baseLook;
        if (n.has("fill")) e.look.fill = r.color(n, "fill");
        // On a lethal element this flag means that the file gave a fill. The colour itself is in
        // look.fill, and e.color stays white.
        e.hasColor = n.has("fill");
        readTurn(n, e);
    } else if (type == "decor") {
        readDecorLook(r, n, baseLook, e);
    } else if (type == "slot") {
        e.type = ElementType::Slot;
        e.hazard = n.text("hazard");
        // Asking for the types also installs the hazards on first use, so the registry is filled
        // before checkHazard() looks into it.
        if (!oneOf(e.hazard, ArenaBuilder::hazardTypes()))
            n.fail("hazard", "must be one of " + joined(ArenaBuilder::hazardTypes()));
        e.params = n;
        checkHazard(e.hazard, n);
        if (n.has("look")) {
            DataNode look = n.child("look");
            if (look.has("type") && look.text("type") != "decor") look.fail("type", "must be decor (or left out)");
            // A pointer is needed because an Element can't contain another by value, and a shared
            // one keeps Element copyable.
            auto drawn = std::make_shared<Element>();
            readDecorLook(r, look, baseLook, *drawn);
            e.slotLook = std::move(drawn);
        }
    } else {
        n.fail("type", "must be one of block, polygon, circle, lethal, decor, slot");
    }
    return e;
}

ArenaSky readSky(const DataNode& n) {
    const std::string s = n.text("sky", "none");
    if (s == "none") return ArenaSky::None;
    if (s == "cloudsAndSun") return ArenaSky::CloudsAndSun;
    if (s == "clouds") return ArenaSky::Clouds;
    if (s == "set") return ArenaSky::Set;
    // fail() does not return, so no value has to follow.
    n.fail("sky", "must be none, cloudsAndSun, clouds or set");
}

// Reads everything outside the element list. ArenaBuilder::info() uses it alone, so it must not
// depend on the elements.
ArenaInfo readInfo(const Reader& r, const DataNode& root, const std::string& file) {
    ArenaInfo info;
    info.file = file;
    info.templateName = root.text("template");
    info.name = root.text("name");
    DataNode bd = root.child("backdrop");
    // An alpha value in the file is overridden, so the backdrop stays opaque.
    info.backdropStart = r.color(bd, "start").withAlpha(1);
    info.backdropEnd = r.color(bd, "end").withAlpha(1);
    if (bd.has("scale")) info.hasBackdropScale = true, info.backdropScale = vec3(bd, "scale");
    if (bd.has("position")) info.hasBackdropPosition = true, info.backdropPosition = vec3(bd, "position");
    info.sky = readSky(root);
    if (root.has("walls")) {
        DataNode w = root.child("walls");
        info.wallsActive = w.boolean("active", true);
        if (w.has("shift")) {
            DataNode s = w.child("shift");
            info.wallShiftIndex = s.integer("index", kWallIndex);
            info.wallShiftUp = s.number("up", kCoordinate);
        }
    }
    info.healthBarsOnly = root.boolean("healthBarsOnly", false);
    if (root.has("spawns")) {
        const auto pts = root.points("spawns", kCoordinate, 2);
        // The two points are taken by position: the first belongs to the first fighter. A list
        // with a single point is refused here.
        if (pts.size() != 2) root.fail("spawns", "must hold the first and the second fighter's point");
        info.spawns[0] = pts[0];
        info.spawns[1] = pts[1];
    }
    return info;
}

// Reads in a fixed order: the palette first, because colours refer to it, then the general data,
// then the root's outline, which the elements inherit as their default.
ArenaLayout readLayout(const DataNode& root, const std::string& file) {
    Reader r(root);
    ArenaLayout layout;
    layout.info = readInfo(r, root, file);
    // A template name has to lead back to its own file, since fileForTemplate() is how a file is
    // found from a name. "Cave" fits arenas/cave.json and is refused in arenas/cave2.json.
    if (ArenaBuilder::fileForTemplate(layout.info.templateName) != file)
        root.fail("template", "is \"" + layout.info.templateName + "\", which does not match the file name");
    Look base;
    base.outline = r.color(root, "outline", base.outline);
    base.outlineWidth = root.number("outlineWidth", base.outlineWidth, kOutlineWidth);
    for (const DataNode& el : root.array("elements")) layout.elements.push_back(readElement(r, el, base));
    return layout;
}

ArenaLayout readLayout(const std::string& file) { return readLayout(DataFiles::load(file), file); }

// ---------------------------------------------------------------- art

// A small deterministic hash: arena art must never draw from the game's random stream.
float hash01(int a, int b) {
    // Unsigned products wrap around on overflow, whereas the same products in int would be
    // undefined. Equal arguments give equal results, so an arena looks the same each time it is
    // built.
    std::uint32_t h = static_cast<std::uint32_t>(a) * 374761393u + static_cast<std::uint32_t>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // A float holds 24 bits exactly, so the result runs from 0 to 1 with both ends included.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

Color shade(Color c, float k) {  // k < 0 darkens, k > 0 lightens
    // The target colour takes over the alpha of c, so transparency survives the blend. With k at
    // -0.25, a channel of 0.8 becomes 0.6.
    return k < 0 ? Color::lerp(c, Color{0, 0, 0, c.a}, -k) : Color::lerp(c, Color{1, 1, 1, c.a}, k);
}

SpritePart rect(Vec2 size, Vec2 offset, Color color, float rotation = 0) {
    SpritePart p;
    p.shape = SpriteShape::Rectangle;
    p.size = size;
    p.offset = offset;
    p.rotation = rotation;
    p.color = color;
    return p;
}

// Radius 0 gives a plain rectangle, so callers can pass a Look's radius as it stands.
SpritePart rounded(Vec2 size, Vec2 offset, Color color, float radius) {
    SpritePart p = rect(size, offset, color);
    p.shape = radius > 0 ? SpriteShape::RoundedBox : SpriteShape::Rectangle;
    p.cornerRadius = radius;
    return p;
}

SpritePart ellipse(Vec2 size, Vec2 offset, Color color) {
    SpritePart p = rect(size, offset, color);
    p.shape = SpriteShape::Circle;
    return p;
}

SpritePart poly(std::vector<Vec2> points, Vec2 offset, Color color) {
    SpritePart p;
    p.shape = SpriteShape::Polygon;
    p.points = std::move(points);
    p.offset = offset;
    p.color = color;
    p.size = {1, 1};
    return p;
}

// Takes the outline away, so that bricks, specks and highlights don't each get a contour of their
// own.
SpritePart detail(SpritePart p) {
    p.detail = true;
    p.outlineWidth = 0;
    return p;
}

SpritePart outlined(SpritePart p, const Look& l) {
    p.outlineWidth = l.outlineWidth;
    p.outlineColor = l.outline;
    return p;
}

// Details repeated over an area (bricks, dots, windows, specks) spread out on the largest elements,
// so that no sprite holds more than about this many of them.
constexpr float kMaxDetails = 4096;
// Gives the factor by which to stretch the spacing in both directions. The count falls with its
// square: 16384 wanted details give a factor of 2, which leaves 16384 / 4 = 4096.
float spread(float count) { return count > kMaxDetails ? std::sqrt(count / kMaxDetails) : 1.0f; }

// Lays the pattern over the area from the bottom edge up to capH below the top edge. A remaining
// height of 0.2 or less stays plain.
void addPattern(Sprite& s, Vec2 size, float capH, const Look& l) {
    const float left = -size.x / 2, bottom = -size.y / 2;
    const float h = size.y - capH;
    const float line = 0.07f;
    if (h <= 0.2f) return;
    if (l.pattern == "bricks" || l.pattern == "planks") {
        const float baseRow = l.pattern == "bricks" ? 0.55f : 0.5f;
        const float baseBrick = l.pattern == "bricks" ? 1.1f : 2.6f;
        const float k = spread(h / baseRow * size.x / baseBrick);
        const float rowH = baseRow * k;
        // The row count is rounded down and the rows are then stretched to fill the height. For
        // bricks, a height of 3 gives 3 / 0.55, so 5 rows of 0.6 each.
        const int rows = std::max(1, static_cast<int>(h / rowH));
        const float step = h / static_cast<float>(rows);
        for (int row = 0; row < rows; ++row) {
            const float y0 = bottom + step * static_cast<float>(row);
            // The line marks the joint below a row, so the lowest row has none.
            if (row > 0) s.add(detail(rect({size.x - 0.1f, line}, {0, y0}, l.patternColor)));
            const float brick = baseBrick * k;
            // Odd rows start half a brick further along, so that upright joints don't line up
            // between neighbouring rows. Planks add a hashed shift of up to one plank length,
            // which makes their joints look irregular.
            float x = left + (row % 2 ? brick / 2 : 0) + (l.pattern == "planks" ? hash01(row, 3) * brick : 0);
            // The first joint comes one brick after the start, and joints stop 0.2 short of the
            // right side so that none sits on the edge.
            for (x += brick; x < left + size.x - 0.2f; x += brick)
                s.add(detail(rect({line, step - line}, {x, y0 + step / 2}, l.patternColor)));
        }
    } else if (l.pattern == "stripes") {
        const float band = 0.6f;
        // Here x is the middle of a band. The first band leaves 0.3 free on the left, and one that
        // would reach the right edge is left out. Even the largest width of 1000 gives about 833
        // bands, so spread() is not needed.
        for (float x = left + band; x + band / 2 < left + size.x; x += band * 2)
            s.add(detail(rect({band, h - 0.1f}, {x, bottom + h / 2}, l.patternColor)));
    } else if (l.pattern == "dots") {
        const float k = spread(size.x / 1.0f * h / 0.8f);
        const float stepX = 1.0f * k, stepY = 0.8f * k;
        for (float y = bottom + stepY / 2; y < bottom + h - 0.15f; y += stepY)
            for (float x = left + stepX / 2; x < left + size.x - 0.1f; x += stepX)
                s.add(detail(ellipse({0.18f, 0.18f}, {x, y}, l.patternColor)));
    }
}

// Stacks the parts from back to front: body, foot, cap, pattern. The order in which they are added
// matters, since later parts lie over earlier ones.
Sprite boxSprite(Vec2 size, const Look& l) {
    Sprite s;
    s.add(outlined(rounded(size, {}, l.fill, l.radius), l));
    // A darker foot gives the block some weight without breaking the flat look.
    const float foot = std::min(0.25f, size.y * 0.15f);
    // Blocks up to 0.8 high get no foot. The radius is limited to half the strip's height, because
    // a larger one would not fit into it.
    if (size.y > 0.8f)
        s.add(detail(rounded({size.x, foot}, {0, -size.y / 2 + foot / 2}, shade(l.fill, -0.18f), std::min(l.radius, foot / 2))));
    float capH = 0;
    if (l.top) {
        // The cap takes at most 60 % of the height, so a thin platform still shows its body. A
        // block 0.4 high gets a cap of 0.24 instead of the default 0.35.
        capH = std::min(l.topHeight, size.y * 0.6f);
        s.add(rounded({size.x, capH}, {0, size.y / 2 - capH / 2}, *l.top, std::min(l.radius, capH / 2)));
        s.add(detail(rect({size.x - 0.05f, 0.06f}, {0, size.y / 2 - capH}, shade(*l.top, -0.3f))));
    }
    if (!l.pattern.empty()) addPattern(s, size, capH + foot, l);
    return s;
}

Sprite polygonSprite(const std::vector<Vec2>& pts, const Look& l) {
    Sprite s;
    s.add(outlined(poly(pts, {}, l.fill), l));
    if (l.top) {
        const float h = l.topHeight;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            const Vec2 d = (b - a).normalized();
            // The top edge of a counter-clockwise outline runs from right to left: d = (-1, 0)
            // gives n = (0, 1), which points up.
            const Vec2 n{d.y, -d.x};  // outward for counter-clockwise outlines
            // Edges that face down or are steeper than about 70 degrees get no cap, since 0.35 is
            // roughly the cosine of 70 degrees.
            if (n.y < 0.35f) continue;
            // The strip reaches inward from the edge by the cap's height, so it doesn't enlarge
            // the outline that the collider follows.
            s.add(poly({a, b, b - n * h, a - n * h}, {}, *l.top));
        }
    }
    return s;
}

Sprite circleSprite(float radius, const Look& l) {
    Sprite s;
    s.add(outlined(ellipse({radius * 2, radius * 2}, {}, l.fill), l));
    s.add(detail(ellipse({radius * 1.2f, radius * 1.2f}, {-radius * 0.2f, radius * 0.2f}, shade(l.fill, 0.12f))));
    if (l.top) s.add(detail(ellipse({radius * 0.5f, radius * 0.5f}, {0, 0}, *l.top)));
    return s;
}

struct LiquidColors {
    Color body, surface, crest, speck;
};

LiquidColors liquidColors(const std::string& hazard) {
    if (hazard == "lava")
        return {Color{0.92f, 0.30f, 0.08f, 0.95f}, Color{1.0f, 0.62f, 0.12f, 1}, Color{1.0f, 0.86f, 0.30f, 1},
                Color{0.55f, 0.12f, 0.05f, 0.9f}};
    if (hazard == "acid")
        return {Color{0.35f, 0.80f, 0.16f, 0.85f}, Color{0.62f, 0.95f, 0.30f, 0.95f}, Color{0.85f, 1.0f, 0.55f, 1},
                Color{0.20f, 0.50f, 0.10f, 0.8f}};
    // Water ends up here; it is the one other liquid that buildLethal() passes.
    return {Color{0.16f, 0.48f, 0.92f, 0.78f}, Color{0.45f, 0.75f, 1.0f, 0.85f}, Color{0.85f, 0.95f, 1.0f, 0.95f},
            Color{0.75f, 0.9f, 1.0f, 0.6f}};
}

Sprite liquidSprite(Vec2 size, const std::string& hazard, const Look& l, bool customFill) {
    LiquidColors c = liquidColors(hazard);
    // A fill from the file replaces the body colour alone; surface, crests and specks keep the
    // colours of their liquid.
    if (customFill) c.body = l.fill;
    Sprite s;
    s.add(rect(size, {}, c.body));
    const float band = std::min(0.45f, size.y * 0.3f);
    s.add(rect({size.x, band}, {0, size.y / 2 - band / 2}, c.surface));
    // Crests along the surface.
    const int crests = std::max(2, static_cast<int>(size.x / 1.3f));
    const float stepX = size.x / static_cast<float>(crests);
    for (int i = 0; i < crests; ++i) {
        const float x = -size.x / 2 + stepX * (static_cast<float>(i) + 0.5f);
        s.add(detail(ellipse({stepX * 0.7f, band * 0.55f}, {x, size.y / 2 - band * 0.2f}, c.crest)));
    }
    // Bubbles or glowing specks.
    const int specks = std::max(1, static_cast<int>(std::min(kMaxDetails, size.x * size.y / 6)));
    for (int i = 0; i < specks; ++i) {
        // The different second arguments 11, 12 and 13 give one speck unrelated values for its x,
        // y and size.
        const float x = -size.x / 2 + 0.4f + hash01(i, 11) * (size.x - 0.8f);
        const float y = -size.y / 2 + 0.3f + hash01(i, 12) * std::max(0.1f, size.y - band - 0.6f);
        const float d = 0.18f + hash01(i, 13) * 0.3f;
        SpritePart b = hazard == "water" ? engine::Sprite::ring(d, 0.05f, c.speck).parts()[0]
                                         : ellipse({d, d * 0.8f}, {}, c.speck);
        b.offset = {x, y};
        s.add(detail(b));
    }
    return s;
}

Sprite spikesSprite(Vec2 size, const Look& l, bool customFill) {
    const Color metal = customFill ? l.fill : Color::rgb(196, 202, 214);
    Sprite s;
    const float base = std::min(0.3f, size.y * 0.3f);
    // Teeth are about 0.75 wide, adjusted so that a whole number fits. A width of 2 gives
    // round(2.67) = 3 teeth of 0.667 each.
    const int teeth = std::max(1, static_cast<int>(std::round(size.x / 0.75f)));
    const float w = size.x / static_cast<float>(teeth);
    for (int i = 0; i < teeth; ++i) {
        const float x0 = -size.x / 2 + w * static_cast<float>(i);
        const float by = -size.y / 2 + base;
        s.add(outlined(poly({{x0, by}, {x0 + w, by}, {x0 + w / 2, size.y / 2}}, {}, metal), l));
        s.add(detail(poly({{x0 + w / 2, by}, {x0 + w * 0.72f, by}, {x0 + w / 2, size.y / 2 - 0.05f}}, {}, shade(metal, -0.25f))));
    }
    // Added last, so that it covers the outline along the feet of the teeth.
    s.add(outlined(rect({size.x, base}, {0, -size.y / 2 + base / 2}, Color::rgb(70, 74, 88)), l));
    return s;
}

Sprite sawSprite(float r, const Look& l, bool customFill) {
    const Color metal = customFill ? l.fill : Color::rgb(205, 210, 222);
    Sprite s;
    // Sprite::star() returns a whole sprite. Its first part is copied out here, so the temporary
    // may go at the end of the line.
    SpritePart blade = Sprite::star(14, r * 2, r * 1.7f, metal).parts()[0];
    s.add(outlined(blade, l));
    s.add(detail(ellipse({r * 1.3f, r * 1.3f}, {}, shade(metal, -0.12f))));
    s.add(detail(Sprite::ring(r * 0.95f, 0.08f, shade(metal, -0.35f)).parts()[0]));
    s.add(outlined(ellipse({r * 0.45f, r * 0.45f}, {}, Color::rgb(200, 60, 50)), l));
    s.add(detail(rect({r * 1.1f, 0.1f}, {}, shade(metal, -0.3f))));
    return s;
}

// Draws more than the beam itself: the glow is 2.2 times as high, and the two emitters begin where
// the beam ends. The collider made in buildLethal() covers size alone, so neither of them kills.
Sprite laserSprite(Vec2 size, const Look& l) {
    Sprite s;
    const float h = size.y;
    s.add(detail(rounded({size.x, h * 2.2f}, {}, Color{1, 0.2f, 0.25f, 0.25f}, h)));
    s.add(detail(rounded({size.x, h}, {}, Color{1, 0.25f, 0.3f, 0.95f}, h / 2)));
    s.add(detail(rect({size.x, h * 0.35f}, {}, Color{1, 0.85f, 0.85f, 1})));
    for (float side : {-1.0f, 1.0f})
        s.add(outlined(rounded({0.6f, std::max(0.9f, h * 3)}, {side * (size.x / 2 + 0.3f), 0}, Color::rgb(60, 64, 80), 0.12f), l));
    return s;
}

Sprite voidSprite(Vec2 size) {
    Sprite s;
    SpritePart g = rect(size, {}, Color{0.02f, 0.02f, 0.05f, 0.95f});
    g.gradient = true;
    g.colorEnd = Color{0.02f, 0.02f, 0.05f, 0};
    s.add(g);
    return s;
}

Color pick(const Element& e, Color fallback) { return e.hasColor ? e.color : fallback; }
Color pick2(const Element& e, Color fallback) { return e.hasColor2 ? e.color2 : fallback; }

// Draws a decor around its own centre, from its list of parts or from a preset. In a preset, y
// runs from -h/2 at the bottom to h/2 at the top, and most measures are fractions of the size so
// that the picture scales with it. Parts added later lie in front.
Sprite decorSprite(const Element& e) {
    const Look& l = e.look;
    const Vec2 sz = e.size;
    // With an outline width of 0 the part is passed through, and its outline fields stay as they
    // were.
    auto o = [&](SpritePart p) { return l.outlineWidth > 0 ? outlined(std::move(p), l) : p; };
    Sprite s;
    const std::string& k = e.preset;
    if (k.empty()) {
        for (const DecorPart& d : e.parts) {
            SpritePart p;
            if (d.shape == "polygon") p = poly(d.points, d.offset, d.color);
            else if (d.shape == "triangle")
                p = poly({{-d.size.x / 2, -d.size.y / 2}, {d.size.x / 2, -d.size.y / 2}, {0, d.size.y / 2}}, d.offset, d.color);
            else if (d.shape == "circle") p = ellipse(d.size, d.offset, d.color);
            else if (d.shape == "capsule") p = rect(d.size, d.offset, d.color), p.shape = SpriteShape::Capsule;
            else if (d.shape == "ring") p = Sprite::ring(d.size.x, std::max(0.05f, d.radius), d.color).parts()[0], p.offset = d.offset;
            else p = rounded(d.size, d.offset, d.color, d.radius);
            p.rotation = d.rotation;
            s.add(d.outline ? o(p) : detail(p));
        }
        return s;
    }
    const float w = sz.x, h = sz.y;
    if (k == "tree") {
        const Color leaf = pick(e, Color::rgb(76, 160, 72)), trunk = pick2(e, Color::rgb(110, 72, 44));
        s.add(o(rect({w * 0.16f, h * 0.5f}, {0, -h * 0.25f}, trunk)));
        s.add(o(ellipse({w * 0.7f, h * 0.5f}, {-w * 0.18f, h * 0.05f}, leaf)));
        s.add(o(ellipse({w * 0.7f, h * 0.5f}, {w * 0.18f, h * 0.1f}, leaf)));
        s.add(o(ellipse({w * 0.75f, h * 0.55f}, {0, h * 0.22f}, leaf)));
        s.add(detail(ellipse({w * 0.3f, h * 0.2f}, {-w * 0.12f, h * 0.3f}, shade(leaf, 0.18f))));
    } else if (k == "pine") {
        const Color leaf = pick(e, Color::rgb(44, 120, 84)), trunk = pick2(e, Color::rgb(100, 66, 40));
        s.add(o(rect({w * 0.14f, h * 0.2f}, {0, -h * 0.4f}, trunk)));
        // Three tiers from bottom to top, with widths of 1, 0.78 and 0.56 times w. Each tier is
        // added after the one below it and overlaps its tip.
        for (int i = 0; i < 3; ++i) {
            const float y = -h * 0.3f + h * 0.25f * static_cast<float>(i);
            const float tw = w * (1.0f - 0.22f * static_cast<float>(i));
            s.add(o(poly({{-tw / 2, 0}, {tw / 2, 0}, {0, h * 0.42f}}, {0, y}, leaf)));
        }
    } else if (k == "rock") {
        const Color c = pick(e, Color::rgb(128, 124, 136));
        s.add(o(poly({{-w / 2, -h / 2}, {w / 2, -h / 2}, {w * 0.42f, h * 0.1f}, {w * 0.15f, h / 2}, {-w * 0.25f, h * 0.38f},
                      {-w * 0.48f, 0}},
                     {}, c)));
        s.add(detail(poly({{-w * 0.2f, h * 0.3f}, {w * 0.1f, h * 0.42f}, {w * 0.05f, h * 0.1f}}, {}, shade(c, 0.2f))));
    } else if (k == "mountain") {
        const Color c = pick(e, Color::rgb(96, 92, 120)), cap = pick2(e, Color::rgb(238, 240, 248));
        s.add(o(poly({{-w / 2, -h / 2}, {w / 2, -h / 2}, {w * 0.05f, h / 2}}, {}, c)));
        s.add(detail(poly({{w * 0.05f, h / 2}, {w / 2, -h / 2}, {w * 0.18f, -h / 2}}, {}, shade(c, -0.15f))));
        s.add(detail(poly({{-w * 0.12f, h * 0.17f}, {w * 0.05f, h / 2}, {w * 0.2f, h * 0.2f}, {w * 0.08f, h * 0.25f},
                           {-w * 0.02f, h * 0.14f}},
                          {}, cap)));
    } else if (k == "hill") {
        const Color c = pick(e, Color::rgb(90, 170, 90));
        // The ellipse is twice as high as the element and centred on its bottom edge. Its upper
        // half forms the hill, and its lower half hangs down by h below the element, where the
        // ground is expected to cover it.
        s.add(o(ellipse({w, h * 2}, {0, -h / 2}, c)));
        s.add(detail(ellipse({w * 0.5f, h * 0.5f}, {-w * 0.15f, h * 0.15f}, shade(c, 0.12f))));
    } else if (k == "building") {
        const Color c = pick(e, Color::rgb(70, 74, 104)), win = pick2(e, Color::rgb(255, 220, 120));
        s.add(o(rect({w, h}, {}, c)));
        s.add(o(rect({w * 1.06f, 0.3f}, {0, h / 2}, shade(c, -0.2f))));
        // Until the end of this branch, k is the stretch of the window grid and hides the preset's
        // name.
        const float k = spread(w / 1.1f * h / 1.3f);
        const int cols = std::max(1, static_cast<int>(w / (1.1f * k))), rows = std::max(1, static_cast<int>(h / (1.3f * k)));
        for (int r = 0; r < rows; ++r)
            for (int c2 = 0; c2 < cols; ++c2) {
                const float x = -w / 2 + w * (static_cast<float>(c2) + 0.5f) / static_cast<float>(cols);
                const float y = h / 2 - 0.9f - static_cast<float>(r) * 1.3f * k;
                // Leaves out windows that would come too close to the ground.
                if (y < -h / 2 + 0.5f) continue;
                // The building's position goes into the hash, so that two equal buildings in
                // different places light different windows. About 65 % of the windows are lit.
                const bool lit = hash01(r * 31 + c2, static_cast<int>(e.at.x * 10)) > 0.35f;
                s.add(detail(rect({0.5f, 0.7f}, {x, y}, lit ? win : shade(c, -0.3f))));
            }
    } else if (k == "column") {
        const Color c = pick(e, Color::rgb(222, 214, 196));
        s.add(o(rect({w * 0.6f, h * 0.84f}, {}, c)));
        s.add(o(rect({w, h * 0.08f}, {0, h * 0.46f}, c)));
        s.add(o(rect({w, h * 0.08f}, {0, -h * 0.46f}, c)));
        for (float x : {-0.18f, 0.0f, 0.18f}) s.add(detail(rect({w * 0.05f, h * 0.76f}, {w * x, 0}, shade(c, -0.15f))));
    } else if (k == "cloud") {
        const Color c = pick(e, Color{1, 1, 1, 0.92f});
        s.add(o(ellipse({w * 0.5f, h * 0.7f}, {-w * 0.22f, -h * 0.1f}, c)));
        s.add(o(ellipse({w * 0.55f, h}, {w * 0.05f, h * 0.05f}, c)));
        s.add(o(ellipse({w * 0.45f, h * 0.6f}, {w * 0.28f, -h * 0.15f}, c)));
        s.add(o(rounded({w * 0.85f, h * 0.4f}, {0, -h * 0.28f}, c, h * 0.2f)));
    } else if (k == "bush") {
        const Color c = pick(e, Color::rgb(70, 150, 70));
        s.add(o(ellipse({w * 0.55f, h * 0.8f}, {-w * 0.22f, -h * 0.1f}, c)));
        s.add(o(ellipse({w * 0.6f, h}, {w * 0.05f, 0}, c)));
        s.add(o(ellipse({w * 0.5f, h * 0.75f}, {w * 0.25f, -h * 0.12f}, c)));
    } else if (k == "cactus") {
        const Color c = pick(e, Color::rgb(80, 160, 90));
        auto cap = [&](Vec2 size, Vec2 off) {
            SpritePart p = rect(size, off, c);
            p.shape = SpriteShape::Capsule;
            return o(p);
        };
        s.add(cap({w * 0.3f, h}, {}));
        s.add(cap({w * 0.2f, h * 0.4f}, {-w * 0.33f, h * 0.08f}));
        s.add(cap({w * 0.2f, h * 0.35f}, {w * 0.33f, h * 0.16f}));
        s.add(cap({w * 0.4f, w * 0.16f}, {-w * 0.2f, -h * 0.08f}));
        s.add(cap({w * 0.4f, w * 0.16f}, {w * 0.2f, 0}));
    } else if (k == "crystal") {
        const Color c = pick(e, Color::rgb(120, 220, 255));
        s.add(o(poly({{0, h / 2}, {w * 0.22f, h * 0.1f}, {0, -h / 2}, {-w * 0.22f, h * 0.1f}}, {}, c)));
        s.add(o(poly({{0, h * 0.25f}, {w * 0.14f, 0}, {0, -h * 0.5f}, {-w * 0.14f, 0}}, {-w * 0.3f, 0}, shade(c, -0.1f))));
        s.add(o(poly({{0, h * 0.3f}, {w * 0.14f, 0}, {0, -h * 0.5f}, {-w * 0.14f, 0}}, {w * 0.3f, 0}, shade(c, -0.05f))));
        s.add(detail(poly({{0, h / 2}, {w * 0.08f, h * 0.1f}, {0, -h * 0.3f}}, {}, shade(c, 0.4f))));
    } else if (k == "moon") {
        const Color c = pick(e, Color::rgb(240, 236, 210));
        // The width serves for both axes, so the moon stays round whatever height the file gives.
        s.add(o(ellipse({w, w}, {}, c)));
        s.add(detail(ellipse({w * 0.22f, w * 0.22f}, {-w * 0.15f, w * 0.12f}, shade(c, -0.12f))));
        s.add(detail(ellipse({w * 0.14f, w * 0.14f}, {w * 0.2f, -w * 0.15f}, shade(c, -0.12f))));
    } else if (k == "stars") {
        const Color c = pick(e, Color{1, 1, 0.9f, 0.9f});
        // One star for every 12 square units, at least 4 and at most kMaxDetails. As with the
        // specks, the limit comes before the conversion to int.
        const int n = std::max(4, static_cast<int>(std::min(kMaxDetails, w * h / 12)));
        for (int i = 0; i < n; ++i) {
            SpritePart st = Sprite::star(4, 0.35f + hash01(i, 7) * 0.3f, 0.12f, c).parts()[0];
            st.offset = {-w / 2 + hash01(i, 5) * w, -h / 2 + hash01(i, 6) * h};
            s.add(detail(st));
        }
    } else if (k == "lamp") {
        const Color pole = pick2(e, Color::rgb(50, 54, 70)), light = pick(e, Color::rgb(255, 226, 130));
        // The glow is added first, so it lies behind the pole and the lamp.
        s.add(detail(ellipse({w * 2.2f, w * 2.2f}, {0, h / 2 - w * 0.3f}, light.withAlpha(0.25f))));
        s.add(o(rect({w * 0.15f, h}, {}, pole)));
        s.add(o(ellipse({w * 0.6f, w * 0.6f}, {0, h / 2}, light)));
    } else if (k == "flag") {
        const Color cloth = pick(e, Color::rgb(230, 70, 60)), pole = pick2(e, Color::rgb(60, 60, 70));
        s.add(o(rect({0.12f, h}, {-w / 2, 0}, pole)));
        s.add(o(poly({{0, 0}, {w, -h * 0.12f}, {0, -h * 0.3f}}, {-w / 2, h / 2}, cloth)));
    } else if (k == "grass") {
        const Color c = pick(e, Color::rgb(90, 180, 80));
        // Even at the largest width of 1000 this makes 3000 blades, which is below kMaxDetails.
        const int blades = std::max(3, static_cast<int>(w * 3));
        for (int i = 0; i < blades; ++i) {
            const float x = -w / 2 + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(blades);
            const float bh = h * (0.6f + 0.4f * hash01(i, 21));
            s.add(detail(poly({{x - 0.08f, -h / 2}, {x + 0.08f, -h / 2}, {x + 0.15f * (hash01(i, 22) - 0.5f), -h / 2 + bh}}, {}, c)));
        }
    }
    return s;
}

// ---------------------------------------------------------------- building

ArenaBuilder::LethalZoneHook& lethalHook() {
    static ArenaBuilder::LethalZoneHook hook;
    return hook;
}


// Names elements that have no name in the file. Turning is tested before the role, so a turning
// wall is called "Rotation", and plain ground is "Pente" as a polygon and "Sol" otherwise.
std::string defaultName(const Element& e) {
    switch (e.type) {
        case ElementType::Block:
        case ElementType::Polygon:
        case ElementType::Circle:
            if (e.turns) return "Rotation";
            if (e.role == "wall") return "Mur";
            if (e.role == "bouncy") return "Rebond";
            if (e.role == "prop") return "Bloc";
            return e.type == ElementType::Polygon ? "Pente" : "Sol";
        case ElementType::Lethal:
            if (e.hazard == "spikes") return "Pics";
            if (e.hazard == "water") return "Eau";
            if (e.hazard == "lava") return "Lave";
            if (e.hazard == "acid") return "Acide";
            if (e.hazard == "saw") return "Scie";
            if (e.hazard == "laser") return "Laser";
            // The void is the last hazard left at this point.
            return "Trou";
        case ElementType::Decor: return e.preset.empty() ? "Decor" : "Decor " + e.preset;
        case ElementType::Slot: return e.hazard;
    }
    return "Element";
}

std::string roleTag(const std::string& role) {
    if (role == "ground") return "sol";
    if (role == "wall") return "mur";
    if (role == "bouncy") return "rebond";
    return "Untagged";
}

void makeTurning(GameObject& o, const Element& e) {
    auto& body = o.addComponent<engine::Rigidbody2D>();
    // A kinematic body follows its own velocity and ignores gravity and impacts, so fighters can't
    // push the platform out of place.
    body.setBodyType(engine::RigidbodyType2D::Kinematic);
    auto& turn = o.addComponent<roundGo>();
    turn.rb = &body;
    turn.turnSpeed = e.turnSpeed;
}

void addSprite(GameObject& o, Sprite sprite, const std::string& layer, int order) {
    auto& r = o.addComponent<engine::SpriteRenderer>(std::move(sprite));
    r.setSortingLayerName(layer);
    r.sortingOrder = order;
}

void buildSolid(GameObject& o, const Element& e) {
    o.setTag(e.tag.empty() ? roleTag(e.role) : e.tag);
    // A layer from the file wins. Otherwise turning elements and still ones go to separate scenery
    // layers.
    o.setLayer(e.layer >= 0 ? e.layer : e.turns ? ArenaBuilder::kMovingSceneryLayer : ArenaBuilder::kSceneryLayer);
    if (e.turns) makeTurning(o, e);
    engine::Collider2D* col = nullptr;
    if (e.type == ElementType::Block) {
        auto& box = o.addComponent<engine::BoxCollider2D>();
        box.setSize(e.size);
        col = &box;
        addSprite(o, boxSprite(e.size, e.look), "Default", -10);
    } else if (e.type == ElementType::Polygon) {
        auto& pc = o.addComponent<engine::PolygonCollider2D>();
        pc.setPoints(e.points);
        col = &pc;
        addSprite(o, polygonSprite(e.points, e.look), "Default", -10);
    } else {
        // buildElement() sends three types here, so this branch means a circle, and col is set on
        // every path before it is used below.
        auto& cc = o.addComponent<engine::CircleCollider2D>();
        cc.setRadius(e.radius);
        col = &cc;
        addSprite(o, circleSprite(e.radius, e.look), "Default", -10);
    }
    // Bouncy elements keep the collider's default friction, and ground and walls its default
    // bounce. A prop keeps both defaults.
    if (e.role == "bouncy") col->setBounciness(0.45f);
    if (e.role == "ground" || e.role == "wall") col->setFriction(0.6f);
}

void buildLethal(GameObject& o, const Element& e) {
    if (!e.tag.empty()) o.setTag(e.tag);
    o.setLayer(e.layer >= 0 ? e.layer : e.turns ? ArenaBuilder::kMovingSceneryLayer : ArenaBuilder::kSceneryLayer);
    if (e.turns) makeTurning(o, e);
    engine::Collider2D* col = nullptr;
    const std::string& h = e.hazard;
    if (h == "saw") {
        auto& cc = o.addComponent<engine::CircleCollider2D>();
        // A little smaller than the picture, so that a body has to reach into the teeth before it
        // counts as a hit: a saw of radius 1.2 gets a collider of 1.104.
        cc.setRadius(e.radius * 0.92f);
        col = &cc;
        addSprite(o, sawSprite(e.radius, e.look, e.hasColor), "Default", -5);
    } else {
        auto& box = o.addComponent<engine::BoxCollider2D>();
        col = &box;
        if (h == "spikes") {
            // The teeth's lower half: a part touches it as it reaches the points.
            box.setSize({e.size.x * 0.96f, e.size.y * 0.75f});
            // Moves the shortened box down so that its lower edge stays on the element's. At a
            // height of 1 the box is 0.75 high and runs from -0.5 to 0.25, which leaves the top
            // quarter free.
            box.setOffset({0, -e.size.y * 0.125f});
            addSprite(o, spikesSprite(e.size, e.look, e.hasColor), "Default", -5);
        } else if (h == "water" || h == "lava" || h == "acid") {
            // Slightly below the surface, so a fighter visibly dips in before the round ends.
            box.setSize({e.size.x, std::max(0.2f, e.size.y - 0.3f)});
            // Keeps the lower edge in place here too. A pool 2 high gets a box of 1.7 that runs
            // from -1 to 0.7, which is 0.3 below the surface.
            box.setOffset({0, -0.15f});
            addSprite(o, liquidSprite(e.size, h, e.look, e.hasColor), "Foreground", 0);
        } else if (h == "laser") {
            box.setSize(e.size);
            addSprite(o, laserSprite(e.size, e.look), "Default", 5);
        } else {
            box.setSize(e.size);
            addSprite(o, voidSprite(e.size), "Foreground", -10);
        }
    }
    col->setIsTrigger(e.trigger);
    auto& zone = o.addComponent<LethalZone>();
    zone.hazard = h;
    zone.Bomb = e.bomb;
    o.addComponent<endgame>().Bomb = e.bomb;
    // Comes last, so the hook finds the collider, the zone and the endgame component in place. The
    // test is needed because calling an empty std::function throws.
    if (lethalHook()) lethalHook()(o, zone);
}

GameObject& buildElement(engine::Scene& scene, GameObject& root, const Element& e) {
    GameObject& o = scene.createObject(e.name.empty() ? defaultName(e) : e.name, &root);
    // A decor brings its own depth; the other types start at 0.
    o.transform().setLocalPosition(Vec3{e.at, e.type == ElementType::Decor ? e.z : 0.0f});
    o.transform().setLocalRotation(e.rotation);
    switch (e.type) {
        case ElementType::Block:
        case ElementType::Polygon:
        case ElementType::Circle: buildSolid(o, e); break;
        case ElementType::Lethal: buildLethal(o, e); break;
        case ElementType::Decor:
            if (!e.tag.empty()) o.setTag(e.tag);
            addSprite(o, decorSprite(e), e.sortingLayer, e.order);
            break;
        case ElementType::Slot: {
            if (!e.tag.empty()) o.setTag(e.tag);
            if (e.layer >= 0) o.setLayer(e.layer);
            if (e.slotLook) {
                const Element& look = *e.slotLook;
                // The look has no object of its own. Its depth and sprite go onto the slot's
                // object, while position and rotation stay those of the slot.
                o.transform().setLocalPosition(Vec3{e.at, look.z});
                addSprite(o, decorSprite(look), look.sortingLayer, look.order);
            }
            auto it = hazardRegistry().find(e.hazard);
            // Runs after the position, tag, layer and look are set, so the hazard's builder can
            // rely on them or replace them.
            if (it != hazardRegistry().end() && e.params) it->second.build(o, *e.params);
            break;
        }
    }
    return o;
}

}  // namespace

// Lowers the case of the name, so "Cave" gives "arenas/cave.json". The cast to unsigned char is
// needed because std::tolower() is undefined for negative char values other than EOF.
std::string ArenaBuilder::fileForTemplate(std::string_view templateName) {
    std::string lower(templateName);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string file = "arenas/";
    file.append(lower).append(".json");
    return file;
}

// Reads the general data without the elements. It neither checks them nor compares the template
// with the file name, so success here doesn't mean that build() will accept the file.
ArenaInfo ArenaBuilder::info(const std::string& file) {
    DataNode root = DataFiles::load(file);
    Reader r(root);
    return readInfo(r, root, file);
}

// Goes through the same reading as build() and drops the result; a bad file shows up as the error
// thrown on the way.
void ArenaBuilder::validate(const std::string& file) { (void)readLayout(file); }

// The document is already parsed, and no file is opened. The name still matters, because the
// template is checked against it.
void ArenaBuilder::validate(const nlohmann::json& document, const std::string& file) {
    (void)readLayout(DataNode(document, file, ""), file);
}

namespace {

GameObject& buildLayout(engine::Scene& scene, const ArenaLayout& layout) {
    // Held until the function returns, so the elements and the pit are all created within one
    // scope.
    engine::Scene::BuildScope scope(scene);
    GameObject& root = scene.createObject(layout.info.templateName);
    for (const Element& e : layout.elements) buildElement(scene, root, e);
    // The pit under everything: a fighter thrown out of the arena ends the round instead of falling forever.
    Element pit;
    pit.type = ElementType::Lethal;
    pit.hazard = "void";
    pit.name = "Vide";
    // With the size below, the pit covers x from -450 to 450 and y from -55 to -35.
    pit.at = {0, -45};
    pit.size = {900, 20};
    pit.trigger = true;
    // Built like an element from the file, so it gets the same zone, endgame component and hook
    // call as the other lethal elements.
    GameObject& vide = buildElement(scene, root, pit);
    if (auto* sr = vide.getComponent<engine::SpriteRenderer>()) sr->setEnabled(false);  // off screen anyway
    return root;
}

}  // namespace

// The layout is read completely before buildLayout() starts, so a file that the reader refuses
// leaves the scene as it was.
GameObject& ArenaBuilder::build(engine::Scene& scene, const std::string& file) {
    return buildLayout(scene, readLayout(file));
}

GameObject& ArenaBuilder::build(engine::Scene& scene, const nlohmann::json& document, const std::string& file) {
    return buildLayout(scene, readLayout(DataNode(document, file, ""), file));
}

// Builds a layout below an existing object. The elements hang from the piece's own root, so
// position and rotation apply to the piece as a whole. Unlike build(), it adds no pit.
GameObject& ArenaBuilder::buildPiece(engine::Scene& scene, const std::string& file, GameObject& parent, Vec2 at,
                                     float rotation) {
    const ArenaLayout layout = readLayout(file);
    engine::Scene::BuildScope scope(scene);
    GameObject& root = scene.createObject(layout.info.templateName, &parent);
    root.transform().setLocalPosition(Vec3{at, 0});
    root.transform().setLocalRotation(rotation);
    for (const Element& e : layout.elements) buildElement(scene, root, e);
    return root;
}

// Replaces the hook set before, and an empty function switches it off. Zones that are already
// built don't get a call, so set the hook before building.
void ArenaBuilder::setLethalZoneHook(LethalZoneHook hook) { lethalHook() = std::move(hook); }

// Registering a type again replaces both its builder and its check. Reaching for the registry
// installs the arena's own hazards first, so a later call from elsewhere can override one of them.
void ArenaBuilder::registerHazard(std::string type, HazardBuilder builder, HazardCheck check) {
    hazardRegistry()[std::move(type)] = HazardEntry{std::move(builder), std::move(check)};
}

// The names come out sorted, and error messages list them in that order.
std::vector<std::string> ArenaBuilder::hazardTypes() {
    std::vector<std::string> types;
    for (const auto& [name, entry] : hazardRegistry()) types.push_back(name);
    return types;
}

// Returns false for an unknown type and leaves the slot as it is. The parameters are not checked
// here; that is the job of checkHazard().
bool ArenaBuilder::buildHazard(const std::string& type, GameObject& slot, const DataNode& params) {
    auto it = hazardRegistry().find(type);
    if (it == hazardRegistry().end()) return false;
    it->second.build(slot, params);
    return true;
}

// Returns whether the type is known, which is also true for a type without a check. Bad parameters
// are reported by the check itself, not through the result.
bool ArenaBuilder::checkHazard(const std::string& type, const DataNode& params) {
    if (hazardRegistry().find(type) == hazardRegistry().end()) return false;
    // The qualified name picks the free function near the top; without it, this member would call
    // itself.
    game::checkHazard(type, params);
    return true;
}

}  // namespace game
