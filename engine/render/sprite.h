#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class SpriteShape { Rectangle, RoundedBox, Circle, Capsule, Polygon, Ring, Gradient };

// One piece of a procedural sprite, in the sprite's local units (world units at scale 1).
struct SpritePart {
    SpriteShape shape = SpriteShape::Rectangle;
    Vec2 size{1, 1};         // bounding box; circles become ellipses, capsules round the short side
    Vec2 offset{};           // centre of the part within the sprite
    float rotation = 0;      // degrees about the part's centre
    float cornerRadius = 0;  // rounded box
    float thickness = 0.2f;  // ring: width of the band
    std::vector<Vec2> points;  // polygon, around the part's centre, any winding, may be concave

    Color color = Color::white();
    // Gradient from `color` (bottom / left) to `colorEnd` (top / right); any shape may use it,
    // SpriteShape::Gradient is a rectangle that does.
    bool gradient = false;
    Color colorEnd = Color::white();
    bool horizontalGradient = false;

    float outlineWidth = 0;  // drawn outside the shape, in local units
    Color outlineColor = Color::rgb(28, 28, 36);
    // Outlines normally go in one pass behind every fill, so a composite gets a single silhouette;
    // a detail (an eye, a stripe) draws its outline just before its own fill instead.
    bool detail = false;
    // Tinted parts take the renderer's colour (multiplied); others keep theirs and take only its alpha.
    bool tinted = true;
    int segments = 0;  // curve segments per full turn; 0 picks from the size

    // A part of one colour with its own outline, not tinted by the renderer: how drawn art
    // (accessories, icons) is composed part by part.
    static SpritePart painted(SpriteShape shape, Vec2 size, Vec2 offset, Color color, float rotation,
                              float outlineWidth, Color outlineColor) {
        SpritePart p;
        p.shape = shape;
        p.size = size;
        p.offset = offset;
        p.color = color;
        p.rotation = rotation;
        p.tinted = false;
        p.outlineWidth = outlineWidth;
        p.outlineColor = outlineColor;
        return p;
    }
};

// What a sprite keeps between frames: the bounds of its parts and the triangles of its concave
// polygons (ear clipping runs once, not per frame).
struct SpriteCache {
    Vec2 min{}, max{};  // local bounds, outlines included
    std::vector<std::vector<int>> triangles;  // per part; empty for parts drawn without it
    std::vector<bool> convex;                 // per part
};

// A procedural sprite: one or more shaped parts. Factory functions give the common shapes; compose
// richer art with add().
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(SpritePart part) { add(std::move(part)); }

    static Sprite rectangle(Vec2 size, Color color = Color::white());
    static Sprite roundedBox(Vec2 size, float radius, Color color = Color::white());
    static Sprite circle(float diameter, Color color = Color::white());
    static Sprite ellipse(Vec2 size, Color color = Color::white());
    static Sprite capsule(Vec2 size, Color color = Color::white());
    static Sprite polygon(std::vector<Vec2> points, Color color = Color::white());
    // A regular polygon with `sides` corners on a circle of the given diameter (a triangle, a hexagon).
    static Sprite regularPolygon(int sides, float diameter, Color color = Color::white(), float rotation = 0);
    // A star with `points` tips between the two diameters.
    static Sprite star(int points, float outerDiameter, float innerDiameter, Color color = Color::white());
    static Sprite ring(float diameter, float thickness, Color color = Color::white());
    static Sprite gradient(Vec2 size, Color bottom, Color top);

    Sprite& add(SpritePart part);
    // Gives every part an outline (parts added later keep their own).
    Sprite& outlined(float width, Color color = Color::rgb(28, 28, 36));

    const std::vector<SpritePart>& parts() const { return parts_; }
    // Write access to a part; the mesh is rebuilt before the next draw.
    SpritePart& part(std::size_t i);
    std::size_t partCount() const { return parts_.size(); }
    bool empty() const { return parts_.empty(); }

    const SpriteCache& cache() const;
    std::uint64_t version() const { return version_; }

private:
    std::vector<SpritePart> parts_;
    mutable SpriteCache cache_;
    mutable bool dirty_ = true;
    std::uint64_t version_ = 0;
};

}  // namespace engine
