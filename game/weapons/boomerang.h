#pragma once
#include "game/weapons/weapon_base.h"

namespace engine {
class HingeJoint2D;
}

namespace game {

class CollisionWeapon;

// Weapon 8: thrown by the flick, pulled back by a spring that grows with distance, and caught
// again near the hand from the 21st step of its flight. A hit sends it through the fighters for a
// moment and, 38 or 78 steps later, home with a pull that repeats until it is caught.
class Boomerang : public WeaponBase {
    ENGINE_COMPONENT("Boomerang")
public:
    engine::Ref<engine::GameObject> bras;  // the hand it returns to
    float SecondAngle = 0;                 // kept for the scene's data
    float speed = 12;
    float retrunspeed = 1;
    float Distance = 0;
    engine::Ref<engine::HingeJoint2D> BoomGrab;
    engine::Ref<CollisionWeapon> BoomStat;
    int timeToRetakeBoomerang = 0;
    float Veloce = 0;
    engine::Ref<engine::GameObject> AutreBoomerang;
    int TimeRepear = 0;
    int InitialLayer = 0;
    engine::Ref<engine::GameObject> RepulseBoomerang;  // kept for the scene's data
    engine::Ref<engine::GameObject> explosion;
    int timeRecoverBoomerang = 0;

    static constexpr int kNoCatchSteps = 20;
    static constexpr float kCatchDistance = 5;
    static constexpr float kMaxSpeed = 50;
    static constexpr int kThroughSteps = 20;
    static constexpr int kPullAfterFighter = 80;
    static constexpr int kPullEvery = 40;

    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& hit) override;
    void inspect(engine::Inspector& in) override;
    void setSecondObject(engine::GameObject& other) override;
    static void addToWeapons();

protected:
    void weaponStart() override;

private:
    bool held() const;
    engine::Vec2 toHand() const;
    void passThrough();
    void setLayers(int layer);
};

}  // namespace game
