/*
 * Creates the duel scene's border walls from a data file, each with a solid box and a matching
 * band drawn in front of the scenery. The same reader serves both building and validation, so both
 * apply the same checks. The file's order is carried through to the returned list, where callers
 * pick a wall by its index.
 */
#include "game/arena/limite_de_la_map.h"

#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/arena/arena_builder.h"
#include "game/prefabs/tuning.h"

namespace game {

namespace {

struct WallSpec {
    std::string name;
    engine::Vec2 at, size;
};

std::vector<WallSpec> readWalls(const DataNode& root) {
    std::vector<WallSpec> walls;
    for (const DataNode& w : root.array("walls")) {
        WallSpec s{w.text("name"), w.vec2("at"), w.vec2("size")};
        if (s.size.x <= 0 || s.size.y <= 0) w.fail("size", "must be positive");
        walls.push_back(std::move(s));
    }
    // Only the number of walls is checked; which wall is which depends on their order in the file.
    // Extra walls are accepted and built too.
    if (walls.size() < 3) root.fail("walls", "needs the left wall, the right wall and the ceiling");
    return walls;
}

}  // namespace

std::vector<engine::Ref<engine::GameObject>> LimiteDeLaMap::build(engine::Scene& scene) {
    // The whole file is read before the first object is created.
    const DataNode root = DataFiles::load(kFile);
    const auto walls = readWalls(root);
    const engine::Color fill = root.color("fill");
    const engine::Color edge = root.color("edge");
    engine::Scene::BuildScope scope(scene);
    engine::GameObject& parent = scene.createObject("LimiteDeLaMap");
    std::vector<engine::Ref<engine::GameObject>> out;
    for (const WallSpec& w : walls) {
        engine::GameObject& o = scene.createObject(w.name, &parent);
        o.transform().setLocalPosition({w.at, 0});
        o.setTag("mur");
        o.setLayer(ArenaBuilder::kSceneryLayer);
        o.addComponent<engine::BoxCollider2D>().setSize(w.size);
        // A dark glassy band with a light inner edge: visibly a border, never mistaken for ground.
        engine::Sprite look = engine::Sprite::rectangle(w.size, fill);
        engine::SpritePart line;
        // A wall taller than it is wide gets an upright line; any other, a square included, gets a
        // level one.
        line.size = w.size.x < w.size.y ? engine::Vec2{0.12f, w.size.y} : engine::Vec2{w.size.x, 0.12f};
        // The side facing the arena follows from the sign of x. A wall at x = -20 and 2 wide puts
        // its line at +0.94, and half the line's 0.12 brings it flush with the inner side at 1.0.
        const float inward = w.at.x < 0 ? 1.0f : -1.0f;
        line.offset = w.size.x < w.size.y ? engine::Vec2{inward * (w.size.x / 2 - 0.06f), 0}
                                          : engine::Vec2{0, -(w.size.y / 2 - 0.06f)};
        line.color = edge;
        line.detail = true;
        look.add(line);
        auto& r = o.addComponent<engine::SpriteRenderer>(std::move(look));
        r.setSortingLayerName("Foreground");
        r.sortingOrder = 20;
        out.emplace_back(&o);
    }
    return out;
}

void LimiteDeLaMap::validate() {
    const DataNode root = DataFiles::load(kFile);
    (void)readWalls(root);
    (void)root.color("fill");
    (void)root.color("edge");
}

}  // namespace game
