#pragma once
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class CircleCollider2D;
class PointEffector2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CollisionControl;
class DirectionAddForce;

// The root of every stunt rider: launches it, counts flips and air time, notices that it has come
// to rest and then ends the run.
class PlayerMovement : public engine::Component {
    ENGINE_COMPONENT("PlayerMovement")
public:
    static constexpr int kLimbCount = 14;
    // Limb child names in the order of `body` (entry 2k the limb, 2k + 1 its overlay).
    static constexpr std::array<std::string_view, kLimbCount> kLimbNames{
        "head",      "arm_A", "arm_A (1)",  "arm_B", "arm_B (1)", "spine",  "spine (1)",
        "spine (2)", "leg_A", "leg_A (1)", "leg_B", "leg_B (1)", "foot_A", "foot_B"};
    // Which of a skin's nine sprites dresses limb k.
    static constexpr std::array<int, kLimbCount> kSkinSpriteOfLimb{0, 1, 2, 1, 2, 3, 4, 5, 6, 7, 6, 7, 8, 8};

    engine::Ref<engine::Rigidbody2D> rg2d;
    float power = 5500;
    engine::Ref<DirectionAddForce> directionI;
    std::vector<engine::Ref<engine::Rigidbody2D>> rg2dchils;
    float ratio = 0;
    bool checking = false;
    bool changeLimit = false;
    engine::Ref<engine::GameObject> pointStart;
    bool setOnSidedown = false;
    bool jump = false;
    bool withVehicles = false;
    bool contactRg = false;
    std::vector<engine::Ref<CollisionControl>> collisionControl;
    bool localEject = false;
    float powerLocalEject = 0;
    float powerEject = 4000;
    bool dame = true;
    bool intro = false;
    float angleMove = 0;
    std::array<engine::Ref<engine::SpriteRenderer>, 2 * kLimbCount> body{};
    engine::Ref<engine::CircleCollider2D> magnetCollider;
    engine::Ref<engine::PointEffector2D> magnetComponent;
    engine::Ref<engine::Rigidbody2D> headd;
    float smoothness = 0;
    engine::Ref<engine::GameObject> flyer;
    bool addFlipTime = false;
    float timerAir = 0;
    bool isAir = false;
    float timer = 3;
    bool isShowBoneall = false;
    int countTimeBone = 0;

    void _Start();
    void _AddForceAtPosition();
    void _ADDFORCE(float r) {
        ratio = r;
        _AddForceAtPosition();
    }
    void StartWithVehicles();
    void _Eject(engine::Vec2 direction);
    void setInertia(float inertia);
    void _KinematicOfRg2dChils(bool kinematic);
    void setAllRgToJump();
    void setAllToNormal();
    void showBoneALL();
    void CheckMagnet();
    void CheckFlyer();
    void GetBody();
    void Setskin(int skinIndex);

    // The skin index of a character id, or -1 for an empty or unknown id.
    static int skinIndexOf(std::string_view id);
    // The character ids by skin index ("CurrentChar").
    static constexpr std::array<std::string_view, 26> kCharacterIds{
        "GreenMan",   "RedMan",  "GreyMan",    "Skeleton", "SteelMan",  "Tomato",   "WoodMan",   "Zombie",    "FatMan",
        "SoldierMan", "RacerMan", "PixelMan",  "RickMan",  "MafiaMan",  "ClowMan",  "Worker",    "Rough",     "Vampire",
        "Mr. Magic",  "Misfortune", "Yashiki", "Sogingkil", "MonkMan",  "SpeedMan", "ShieldMan", "Cell"};

    // One flip-counter update for a root angle in degrees (any range).
    void countFlip(float degrees);
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void update() override;
    void lateUpdate() override;
    void fixedUpdate() override;
    void onTriggerExit2D(engine::Collider2D& other) override;
    void onTriggerStay2D(engine::Collider2D& other) override;

private:
    void restDetection(float dt);
    void endRun();
    bool pendingLaunch_ = false;
};

}  // namespace game
