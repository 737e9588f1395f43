#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
struct Collision2D;
}  // namespace engine

namespace game {

namespace Skirmish {
class GameManager;
}
class Equilibre;
class Jambe;
class Pied;
class PlayerDirection;
class barre;

// On every body part of a fighter: paints the part in its fighter's skin colour, knocks the
// fighter's balance out when a weapon strikes the part, and drops a part that keeps grinding against
// fighters out of collisions for a while (layer 20). On a survival chaser's part it also turns the
// chaser limp on a hard hit, hides it later and hurts the players it touches.
class skinad : public engine::Component {
    ENGINE_COMPONENT("skinad")
public:
    engine::Ref<Skirmish::GameManager> SkinChoose;
    bool Player1 = false;  // a part of the second (red) fighter
    int layer = 0;
    int invincib = -1;
    engine::Ref<Equilibre> equil;
    engine::Ref<engine::GameObject> Corps1;
    engine::Ref<engine::GameObject> Corps2;
    engine::Ref<PlayerDirection> FollowPlayer1;
    bool AiPart = false;
    engine::Ref<engine::GameObject> AIParent;
    engine::Ref<Equilibre> corpsCode1;
    engine::Ref<Equilibre> corpsCode2;
    engine::Ref<Pied> PiedCode1;
    engine::Ref<Pied> PiedCode2;
    engine::Ref<Jambe> JambeCode1;
    engine::Ref<Jambe> JambeCode2;
    int Desactive = -5;
    engine::Ref<engine::GameObject> AIAllBody;
    engine::Ref<engine::GameObject> BoutAi;
    float hauteur = 0;
    engine::Ref<barre> JoueurVIe;
    engine::Ref<barre> JoueurVIe2;
    float ImpactPower = 10;
    engine::Ref<engine::AudioSource> source;
    // Clip names in sounds.json.
    std::string CoupStickman1 = "hit";
    std::string CoupStickman2 = "hit";
    std::string CoupStickman3 = "hit";
    engine::Ref<Skirmish::GameManager> gManag;
    engine::Ref<engine::GameObject> Manager;
    engine::Ref<engine::GameObject> Camera;  // kept for the scene's data
    int randomFrappe = 0;
    float BonusScore = 0;

    // Intangibility: each contact with a fighter adds this much, and at the threshold the part
    // drops to the intangible layer until the counter has run out.
    static constexpr int kContactCharge = 20;
    static constexpr int kIntangibleAt = 70;
    static constexpr int kIntangibleLayer = 20;
    // Health a chaser takes from a player per touching contact.
    static constexpr float kChaserTouchDamage = 0.014f;

    void awake() override;
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void onDisable() override;
    void onCollisionEnter2D(const engine::Collision2D& collision) override;
    void inspect(engine::Inspector& in) override;

private:
    bool steeringOn() const;
    void goLimp();
    void chaserTouch(const engine::Collision2D& collision);
};

}  // namespace game
