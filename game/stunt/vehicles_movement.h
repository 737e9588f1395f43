#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"

namespace engine {
class Rigidbody2D;
class WheelJoint2D;
}  // namespace engine

namespace game {

class PlayerMovement;
class RigidbodyContact;
class VehiclesCreatePlayer;
class WheelScript;

// The root of every vehicle template: seats the rider, drives the wheel motors from the launch,
// notices that the rider has left the seat, and counts the parts that broke off.
class VehiclesMovement : public engine::Component {
    ENGINE_COMPONENT("VehiclesMovement")
public:
    engine::Ref<PlayerMovement> playerMovenent;
    std::vector<engine::Ref<engine::WheelJoint2D>> wheelJonit2D;
    engine::Ref<engine::Rigidbody2D> rg2d;
    float duration = 10000;
    float speedMotor = -900;
    engine::JointMotor2D motor{};
    int maskPlayer = -1, maskVehicles = -1;
    engine::Ref<engine::GameObject> from_, _to;
    bool ignorePlayer = false;
    engine::Ref<VehiclesCreatePlayer> _CreatePlayer;
    int currentIndexPose = 0;
    int maxIndexPose = 0;
    std::vector<engine::Ref<WheelScript>> wheelScripts;
    std::array<engine::Ref<engine::GameObject>, 2> directionEject{};
    bool contactARM = false;
    engine::Ref<engine::Rigidbody2D> ShopcartContact;
    bool isChair = false;
    bool intro = false;
    float countBreak = 0;
    bool ignore_ = false;
    bool playerExit = false;
    engine::Ref<RigidbodyContact> rgTemp;
    bool showdust = false;

    void _Start();
    void _MoveVehicles(float ratio);
    void _Eject();
    void PrevPose();
    void NextPose();
    void RemoveOb();
    float CountBreakVehicles();
    void OutVehicle() { ignore_ = false; }
    void ignore_Collision(bool ignore);
    void createPlayer();
    void _ContactToARM();
    // Parts whose joint has given way so far.
    int brokenParts() const;
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void update() override;
    void onCollisionEnter2D(const engine::Collision2D& c) override;

private:
    void setMotors(bool on);
    void changeSeat();
    double motorsOffAt_ = -1;   // real time at which the launch's motor run ends
    std::int64_t motorsFrom_ = 0;  // the frame of the launch: the run ends in a later frame
    float dustClearAt_ = -1;    // game time at which showdust clears
};

}  // namespace game
