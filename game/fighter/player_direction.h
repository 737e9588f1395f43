#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

namespace Skirmish {
class GameManager;
}
class BouclierAbility;
class DestroyInTime;
class LeftJoystick;
class RightJoystick;

// A fighter's steering, on its hand: each physics step the hand body is moved along the stick
// (or the computer's choice) and the rest of the ragdoll follows through its joints. It also owns
// the two charged abilities: holding the stick up on the ground charges a jump, holding it down
// charges the shield bubble.
class PlayerDirection : public engine::Component {
    ENGINE_COMPONENT("PlayerDirection")
public:
    engine::Ref<Skirmish::GameManager> SkinChoose;
    engine::Vec2 direction{};
    float speed = 7;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<LeftJoystick> leftJoystick;
    engine::Ref<RightJoystick> rightJoystick;
    bool PlayerOneOrTwo = false;
    bool AI = false;
    float Devx = 0;
    float Devy = 0;
    int PowerWeapon = 0;
    int Charge = 0;
    float stunBras = 0;
    engine::Ref<engine::Rigidbody2D> RelativeCorpsPoint;
    int Level = 0;
    float DirectionHaut = 0;
    int ColTime = 0;
    bool AiMaster = false;
    int AiSuivrePlayer = 0;
    int AbilityControl = 0;
    int timeShield = 0;
    engine::Ref<engine::GameObject> Shield;
    engine::Ref<engine::SpriteRenderer> AbilityBarre;
    float lol = 0;
    int ShieldIntensity = 40;
    engine::Ref<engine::AudioSource> source;
    // Clip names in sounds.json.
    std::string PowerJump = "jump";
    std::string PowerBlock = "shield";
    bool IsHuman = true;
    float PauseCherche = 1;
    float ability = 1;
    int R_Cherche = 0;
    int R_Random = 0;
    int R_Shield = 0;
    int R_Jump = 0;
    int R_Ability = 0;
    int R_Rienfaire = 0;
    // Physics steps since a foot last touched the ground (the feet reset it).
    int airSteps = 0;

    // Impulse of a charged jump per unit of steering, and the charge the abilities fire at.
    static constexpr float kJumpImpulse = 175;
    static constexpr int kAbilitySteps = 45;
    // Steps off the ground after which the hand stops climbing and drops with the body.
    static constexpr int kAirGraceSteps = 3;

    // The computer opponent plugs in here. `aiSetup` runs at start for a computer fighter (the
    // weights from `Level`), `aiDecision` is the twice-a-second decision tick behind lul().
    // `aiTarget` picks the object to steer at; unset, the first fighter's torso "Corps" (or, in
    // two-player survival, "Corps" / "Corps d" by AiSuivrePlayer). Returning null keeps the
    // steering as it was.
    static std::function<void(PlayerDirection&)> aiSetup;
    static std::function<void(PlayerDirection&)> aiDecision;
    static std::function<engine::GameObject*(PlayerDirection&)> aiTarget;
    // This fighter's look-ahead when the computer drives it (set by aiSetup): given this step's
    // steering (after the deviation), returns the steering to take.
    std::function<engine::Vec2(engine::Vec2)> aiSteer;

    // The computer's decision tick (every 0.5 s on computer fighters).
    void lul();

    // The raw stick this fighter listens to (zero without a joystick).
    engine::Vec2 stickInput() const;

    void start() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

private:
    engine::GameObject* defaultTarget() const;
    void abilities();
    void hideBar();
    void play(const std::string& clip, float volume);
    // The shield bubble's components, kept between steps.
    engine::Ref<DestroyInTime> bubbleLife_;
    engine::Ref<BouclierAbility> bubbleGrowth_;
};

}  // namespace game
