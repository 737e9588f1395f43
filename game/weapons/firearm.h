#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/weapons/weapon_base.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

struct WeaponBuild;

// The shooting weapons (Bow, Gun, Sniper, Bazooka): while the player aims, ordinary shots leave by
// themselves at a fixed rhythm from a pool; the flick fires a special shot or move on its own
// cooldown. Shots leave from the weapon's grip along its own y axis.
class Firearm : public WeaponBase {
public:
    std::vector<engine::Ref<engine::GameObject>> arrow;  // the ordinary shots' pool
    engine::Vec2 BulletSpeed{};
    float Speed = 20;
    int CoolDownShoot = 0;  // steps since the last ordinary shot
    float speed = 0;        // the weapon's own move on a shot
    engine::Ref<engine::SpriteRenderer> gunsprite;
    int ShootNumber = 0;
    int ReloadTime = 0;
    std::string PowerAbilityBigShot = "bigShot";

    static constexpr engine::Color kBlack{0, 0, 0, 1};
    static constexpr engine::Color kRed{1, 0, 0, 1};
    static constexpr engine::Color kSky{0, 0.7f, 1, 1};

    // Pools and effects built under the weapon; they leave it when the round starts.
    std::vector<engine::Ref<engine::GameObject>>& owned() { return owned_; }

    // The builders' common part: side, body, speeds, sounds, the indicator ("indicator") and the
    // ordinary shots' pool ("tuning".pool: template and count).
    static void setUp(Firearm& w, const WeaponBuild& b);
    // A projectile built under the weapon from a template of the file.
    static engine::GameObject& ownedShot(Firearm& w, const WeaponBuild& b, const std::string& templ,
                                         const std::string& name);

protected:
    void weaponStart() override;
    virtual void firearmStart() {}

    // The top of every step: shot timer, round counter, cooldown, aim read and the steering force
    // along this step's aim.
    void countAndAim();
    // The player aims, past the first 100 steps: ordinary shots may leave.
    bool aiming() const { return timeFirsAtt > kFirstAttackSteps && direction != engine::Vec2{}; }
    // Places a projectile at the grip (turned by `extraRotation`, moved `forward` along its own
    // y), switches it on (off first when `restart`) and gives it the relative impulse BulletSpeed
    // × scale, with BulletSpeed.y = speedY.
    void shoot(engine::GameObject& shot, float speedY, float scale, float extraRotation = 0, float forward = 0,
               bool restart = false);
    // Moves the weapon kinematically by `velocity` × step length.
    void moveBy(engine::Vec2 velocity);
    void setConstraints(int constraints);
    static void setDamage(engine::GameObject& shot, float damage);

    void inspectFirearm(engine::Inspector& in);

private:
    std::vector<engine::Ref<engine::GameObject>> owned_;
};

}  // namespace game
