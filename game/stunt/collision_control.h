#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class HingeJoint2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PlayerMovement;
class FileSetup;

// One limb of the stunt rider: turns impacts into damage points, flashes the red overlay and the
// broken bone, plays the hurt sounds, asks for slow motion, and switches its hinge between the
// posture limit sets.
class CollisionControl : public engine::Component {
    ENGINE_COMPONENT("CollisionControl")
public:
    using Limits = std::array<float, 2>;  // minimum, maximum hinge angle in degrees

    engine::Ref<PlayerMovement> movement;
    engine::Ref<FileSetup> SETUP;
    engine::Ref<engine::SpriteRenderer> sprMain;
    bool HidenBody = false;
    engine::Ref<engine::HingeJoint2D> hingeJoint2D;
    float maxForce = 1500;
    engine::Ref<engine::SpriteRenderer> sprStatus;
    engine::Ref<engine::SpriteRenderer> sprHit;
    engine::Color colorStatus{};
    Limits angleNormal{-30, 30}, angleOnJump{-60, 60}, angleIdleWithVehicle{-10, 10};
    bool withVehicles = false;
    bool intro = false;
    engine::Color colorBase = engine::Color::white();
    float totalTemp = 0;
    bool showbone = false;
    bool blockdame = false;
    bool isShowbomeAll = false;

    void _setAngleNormal();
    void _setAngleOnJump();
    void SetLimitStartWithVehicles();
    void showBoneAll();
    void _switchColor();
    void HideBone();

    // The damage an impact of hinge force `force` does to a limb of `maxForce`: the overlay alpha
    // 0..255 and the points it scores (0 when the blow scores nothing).
    struct Blow {
        int alpha;
        int points;
    };
    static Blow blowFor(float force, float maxForce, bool intro);
    // Layers of the hazards that deal a fixed blow and stop the rider.
    static bool isBlowHazardLayer(int layer) { return layer == 27 || layer == 29; }

    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onCollisionEnter2D(const engine::Collision2D& c) override;
    void onCollisionStay2D(const engine::Collision2D& c) override;

private:
    void applyLimits(const Limits& l);
    void showOverlay(int alpha);
    void beginFlash();

    // The flash and the all-bones display run on timers in game time, not timed sequences,
    // so an impact costs no allocation.
    enum class Flash { None, Full, Half, AllBones };
    Flash flash_ = Flash::None;
    float flashLeft_ = 0;
};

}  // namespace game
