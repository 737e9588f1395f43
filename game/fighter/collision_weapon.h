#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
struct Collision2D;
}  // namespace engine

namespace game {

namespace Skirmish {
class GameManager;
}
class PlayerDirection;
class barre;

// A striking part of a weapon: sorts what it hit by tag (weapon, head, weak point, limb), deals
// damage to the opponent's health bar and pushes the struck body away harder the faster the part
// moves. Damage and knockback each have their own cool-down in physics steps.
class CollisionWeapon : public engine::Component {
    ENGINE_COMPONENT("CollisionWeapon")
public:
    bool AttackOnlyEnnemy = false;
    bool BlueObject = false;
    bool RedObject = false;
    engine::Ref<engine::GameObject> collision;  // impact effect
    engine::Ref<engine::Rigidbody2D> rbAutreCollider;
    engine::Ref<engine::Rigidbody2D> Membre;
    float chocpowerWeapon = 0;
    float chocpowerTete = 0;
    float chocpowerMember = 0;
    float chocpowerSmallMember = 0;
    float TimeReCollision = 30;
    engine::Ref<PlayerDirection> DirPlayer;  // kept for the scene's data
    engine::Ref<engine::GameObject> PlayerBout;
    engine::Ref<engine::Rigidbody2D> CorpsDeAutreStick;
    float attenuation = 0;  // kept for the scene's data
    engine::Ref<barre> AutreJoueur;
    float DAMAGE = 0;
    int TimeCollision = 0;
    engine::Ref<engine::AudioSource> source;
    // Clip names in sounds.json.
    std::string CoupArme = "swordHit";
    std::string CoupArme2 = "hammerHit";
    std::string CoupArme3 = "swordHit";
    std::string CoupStickman1 = "hit";
    std::string CoupStickman2 = "hit";
    std::string CoupStickman3 = "hit";
    engine::Ref<Skirmish::GameManager> gManag;
    engine::Ref<engine::GameObject> Manager;
    engine::Ref<engine::GameObject> Camera;  // kept for the scene's data

    // The strike value of a part moving at `speed`, before the per-tag rules.
    static float strikeValue(float speed);
    // Strike value from which a blow to the torso or head shakes the view.
    static constexpr float kBigHit = 90;

    void awake() override;
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter2D(const engine::Collision2D& hit) override;
    void inspect(engine::Inspector& in) override;

private:
    void retriggerEffect(engine::Vec2 point);
};

}  // namespace game
