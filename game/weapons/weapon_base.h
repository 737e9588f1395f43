#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class Scene;
class CircleCollider2D;
class PointEffector2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace game {

namespace Skirmish {
class GameManager;
}
class LeftJoystick;
class PlayerDirection;
class RightJoystick;

// The skeleton every duel weapon behaviour stands on: the start-up look-ups, the aim read from the
// stick (or the computer's steering), the flick gesture that fires abilities, steering forces,
// indicator colours and sounds. A behaviour derives from it, adds its own fields and writes its
// step in the order its mechanics need, from these small pieces:
//
//   void fixedUpdate() override {
//       steer(rb.get(), direction, maniment);   // last step's aim
//       timeFirsAtt += 1; Cooldown -= 1;
//       if (readAim(Power) && Cooldown <= 0) { showReady(symboleUlt.get()); testGesture(); }
//       if (takeFlick()) { play(PowerAbility); Cooldown = 375; ... }
//   }
//
// Fields keep the shared names; a weapon lists in inspect() the ones it uses, under its own names
// where it has one (`rbSword` for rb, `Powerhit` or `YoyoPower` for the aim memory).
class WeaponBase : public engine::Component {
public:
    bool PlayerOneOrTwo = false;  // false: first (blue, left) fighter's weapon
    engine::Ref<Skirmish::GameManager> SkinChoose;
    engine::Ref<Skirmish::GameManager> gManag;
    engine::Ref<engine::GameObject> Manager;
    engine::Ref<engine::GameObject> Camera;  // kept for the scene's data
    engine::Ref<engine::AudioSource> source;
    std::string PowerAbility = "whoosh";  // clip name in sounds.json
    engine::Ref<LeftJoystick> leftJoystick;
    engine::Ref<RightJoystick> rightJoystick;
    engine::Ref<PlayerDirection> DirPlayer;  // second fighter's steering ("bout2")
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Vec2 direction{};  // this step's aim: unit or zero
    engine::Vec2 Power{};      // aim memory: the last non-zero aim
    float maniment = 0;
    int timeFirsAtt = 0;
    bool PowerhitReady = false;
    bool directionChosen = false;
    bool JoystickOnZero = false;  // the stick's touching flag at the last human read
    int Cooldown = 0;
    bool isBlue = true;
    engine::Ref<engine::PointEffector2D> KnockBack;
    engine::Ref<engine::CircleCollider2D> KnockBackTaille;
    engine::Ref<engine::GameObject> PlayerParent;

    // Steps in which no flick arms: the gesture needs timeFirsAtt above this.
    static constexpr int kFirstAttackSteps = 100;
    // Raw aim length that arms the flick: a finger pushed well off the ring's centre, never the
    // shorter vector that keys and pads steer with.
    static constexpr float kArmLength = 0.2f;
    // Weapons whose aim memory freezes while the cooldown is at least this.
    static constexpr int kFrozenAimCooldown = 150;

    static constexpr engine::Color kCyan{0, 1, 1, 1};
    static constexpr engine::Color kYellow{1, 1, 0, 1};
    static constexpr engine::Color kGrey{0.7f, 0.7f, 0.7f, 1};

    // Unit vector, or zero at or below 1e-5.
    static engine::Vec2 unitOrZero(engine::Vec2 v);

    void start() override;

    // The builder hands a two-object weapon its second object (the other boomerang, glove...).
    virtual void setSecondObject(engine::GameObject&) {}

    // The start-up look-ups weapons and their projectiles share: the source on "SoundEffect" when
    // none was given, the object "GameManager" and its controller.
    static void findSound(engine::Scene& scene, engine::Ref<engine::AudioSource>& source,
                          engine::Ref<Skirmish::GameManager>& gManag, engine::Ref<engine::GameObject>& manager);

protected:
    WeaponBase() = default;

    // Runs after the common look-ups, before the first frame.
    virtual void weaponStart() {}

    // The raw aim: the player's stick (updating JoystickOnZero), or the computer's steering × 0.25.
    engine::Vec2 rawAim();
    // Reads the aim into `direction` and, when non-zero, into `memory`. With freezeWhileCooling (the
    // six weapons whose memory holds during the first 50 steps of their cooldown), a non-zero aim
    // while Cooldown >= 150 leaves the memory and returns false: skip the gesture this step.
    bool readAim(engine::Vec2& memory, bool freezeWhileCooling = false);
    // The flick: a raw aim (aimLength) beyond 0.2 arms it, a lift of the finger back at zero
    // completes it.
    void testGesture();
    // True once per completed flick (clears directionChosen).
    bool takeFlick();

    // A continuous force aim × strength × step length (nothing for a null body or a zero aim).
    static void steer(engine::Rigidbody2D* body, engine::Vec2 aim, float strength);
    // One-shot of a clip by name on `source`.
    void play(const std::string& clip, float volume = 1);

    // The fighter's ready colour: cyan for a blue weapon, yellow for a red one.
    engine::Color readyColor() const { return isBlue ? kCyan : kYellow; }
    static void paint(engine::SpriteRenderer* indicator, engine::Color c);
    void showReady(engine::SpriteRenderer* indicator) const { paint(indicator, readyColor()); }

    // A cooldown weapon's step: counts timeFirsAtt up and Cooldown down, reads the aim into Power
    // (see readAim); while the ability is ready it shows the indicator ready, tests the flick and
    // returns true.
    bool readyStep(engine::SpriteRenderer* indicator, bool freezeWhileCooling = false);
    // While the ability is ready (Cooldown <= 0) the indicator shows `ready` and the flick is
    // tested; otherwise it shows `cooling`.
    void gestureWhenReady(engine::SpriteRenderer* indicator, engine::Color ready, engine::Color cooling);

    // Lists the fields the skeleton owns that every weapon has.
    void inspectCommon(engine::Inspector& in);
    // The body, aim, aim memory, counters and gesture state, under the weapon's own names for the
    // aim and its memory.
    void inspectAim(engine::Inspector& in, const char* aimName = "direction", const char* memoryName = "Power");

    // Length of this step's raw aim, before it was made a unit vector.
    float aimLength = 0;

private:
    // The first fighter's steering, read instead of its stick when the computer drives it too
    // (computer-against-computer rounds).
    engine::Ref<PlayerDirection> firstSteering_;
};

}  // namespace game
