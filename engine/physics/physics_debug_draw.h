#pragma once
#include <vector>

#include "engine/core/math.h"

namespace engine {

class PhysicsWorld;

// A picture of the physics world as plain segments and circles in world units, for the renderer's
// debug overlay: shapes (coloured by body kind; triggers yellow), joints (anchors and links),
// touching contacts (points and normals).
class PhysicsDebugDraw {
public:
    struct Segment {
        Vec2 a, b;
        Color color;
    };
    struct Circle {
        Vec2 center;
        float radius;
        Color color;
        Vec2 axis;  // a radius line showing the body's rotation (zero: none)
    };

    bool enabled = false;
    bool drawShapes = true;
    bool drawJoints = true;
    bool drawContacts = true;

    // Rebuilds the lists from the world (keeps their capacity).
    void collect(const PhysicsWorld& world);
    const std::vector<Segment>& segments() const { return segments_; }
    const std::vector<Circle>& circles() const { return circles_; }
    void clear();

    static constexpr Color kDynamic{0.55f, 0.9f, 0.55f, 1};
    static constexpr Color kSleeping{0.6f, 0.6f, 0.6f, 1};
    static constexpr Color kKinematic{0.5f, 0.6f, 1, 1};
    static constexpr Color kStatic{0.25f, 0.7f, 0.3f, 1};
    static constexpr Color kTrigger{1, 0.9f, 0.2f, 1};
    static constexpr Color kJoint{0.3f, 0.9f, 0.9f, 1};
    static constexpr Color kContact{1, 0.25f, 0.25f, 1};

private:
    std::vector<Segment> segments_;
    std::vector<Circle> circles_;
};

}  // namespace engine
