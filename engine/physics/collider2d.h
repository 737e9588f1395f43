#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
class Effector2D;

struct Bounds2D {
    Vec2 min{}, max{};
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
};

// Base of the collision shapes. A collider attaches to the Rigidbody2D of its object or of the
// nearest ancestor; without one it lives on a static body of its own at its object's pose. Its
// shapes are rebuilt when its object's world scale (or its pose relative to the body) changes, and
// it re-filters at once when its object's layer changes.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    bool usedByEffector() const { return usedByEffector_; }
    void setUsedByEffector(bool used);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    float density() const { return density_; }  // only counts for bodies with useAutoMass
    void setDensity(float density);

    Rigidbody2D* attachedRigidbody() const { return attached_; }
    int layer() const { return layer_; }
    bool hasShapes() const { return !fixtures_.empty(); }
    Bounds2D bounds() const;
    bool overlapPoint(Vec2 worldPoint) const;
    bool isTouching(const Collider2D& other) const;
    bool isTouchingLayers(std::uint32_t layerMask = 0xFFFFFFFFu) const;
    Effector2D* effector() const { return effector_; }

    // Rebuilds the shapes now (after a shape setter, or to pick up a new body).
    void rebuild();

    // Engine side.
    const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
    static Collider2D* fromFixture(const b2Fixture* f);
    void inspectBase(Inspector& in);

protected:
    Collider2D() = default;

    // Maps collider-local points (offset not applied) into the body's frame; scale() is the
    // object's world scale.
    class ShapeBuilder {
    public:
        Vec2 toBody(Vec2 local) const;
        Vec2 scale() const { return scale_; }
        float uniformScale() const;  // larger absolute axis scale, as circles grow
        float rotationInBody() const { return rotation_; }  // degrees
        void add(const b2Shape& shape);

    private:
        friend class Collider2D;
        Collider2D* owner_ = nullptr;
        b2Body* body_ = nullptr;
        Vec2 bodyPos_{};
        float rotation_ = 0;
        Vec2 scale_{1, 1};
    };
    virtual void buildShapes(ShapeBuilder& builder) = 0;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onLayerChanged() override;
    void onParentChanged() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class Effector2D;
    void destroyFixtures(bool bodyGone);
    void refilter();
    bool wantsShapes() const;
    Rigidbody2D* findBody() const;
    void checkTransform();  // pre-step
    void poseInBody(Vec2& pos, float& rot) const;
    void refreshEffector();
    void attachTo(Rigidbody2D* rb);  // null: detach

    PhysicsWorld* world_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    Rigidbody2D* attached_ = nullptr;
    b2Body* ownStatic_ = nullptr;
    Effector2D* effector_ = nullptr;
    Vec2 offset_{};
    bool isTrigger_ = false;
    bool usedByEffector_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;
    int layer_ = 0;
    bool waitingForBody_ = false;
    std::uint32_t slot_ = 0;        // in the world's collider list
    std::uint32_t bodySlot_ = 0;    // in the attached body's list
    std::uint32_t touchCount_ = 0;  // touches in the world's list

    std::uint64_t builtVersion_ = ~0ull;
    Vec2 builtScale_{1, 1};
    Vec2 builtPos_{};
    float builtRot_ = 0;
};

}  // namespace engine
