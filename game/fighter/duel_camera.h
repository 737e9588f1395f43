#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace game {

namespace Skirmish {
class GameManager;
}

// The duel camera: keeps both fighters in view and zooms out as they move apart. The match
// settings of the controller pick the framing (duel with one or two players, survival alone or
// together).
class cameraDualJoystick : public engine::Component {
    ENGINE_COMPONENT("cameraDualJoystick")
public:
    engine::Ref<Skirmish::GameManager> SkinChoose;
    engine::Vec3 Zoom{};
    engine::Ref<engine::GameObject> Joueur;
    engine::Ref<engine::GameObject> Joueur2;
    float xpos = 0;
    float ypos = 0;
    float delay = 0;
    float tailleCamera = 11.69f;
    float SmouthCamera = 0;
    engine::Ref<engine::Camera> cam;
    float TwoPlayerFocusValue = 0;

    enum class Framing { DuelOnePlayer, DuelTwoPlayers, SurvivalTwoPlayers, SurvivalOnePlayer };
    Framing framing() const;
    // The orthographic size a framing gives for fighters `distance` apart (survival alone keeps
    // `current`).
    float sizeFor(Framing f, float distance, float current) const;

    // The boundary walls the view keeps inside (left, right, ceiling); found at start among the
    // scene's LimiteDeLaMap walls, a wall an arena switches off bounds nothing.
    engine::Ref<engine::GameObject> leftWall, rightWall, ceiling;

    // A short shake of the view, strongest at once and gone after kShakeSeconds (real time, so
    // that it also plays in slow motion). Strength in world units.
    void shake(float strength);
    // From now on the view closes in on this fighter (a knock-out's loser) in real time.
    void pushOn(engine::GameObject* target);
    bool pushing() const { return static_cast<bool>(pushTarget_); }
    bool shaking() const { return shakeLeft_ > 0; }
    // The main camera's, if it has one.
    static cameraDualJoystick* main();

    static constexpr float kShakeSeconds = 0.25f;
    static constexpr float kPushSize = 6.5f;

    void start() override;
    void update() override;
    void inspect(engine::Inspector& in) override;

private:
    void keepInsideWalls(engine::Transform& t) const;
    // The framing of the fighters (or the push on one of them).
    void follow(engine::Transform& t);
    engine::Ref<engine::GameObject> pushTarget_;
    float shakeLeft_ = 0;
    float shakeStrength_ = 0;
    engine::Vec2 shakeOffset_{};
};

// A decoration or secondary camera that trails a fighter's head.
class suiveur : public engine::Component {
    ENGINE_COMPONENT("suiveur")
public:
    float speed = 3;
    float delay = 0;
    bool prefDev = false;  // stays where it is
    bool Player1 = false;  // follows "Tete (3)" when there is one

    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;

private:
    engine::GameObject* head();
    engine::Ref<engine::GameObject> head_;
};

// Follows `Joueur` every physics step with a horizontal lead.
class camerafollow : public engine::Component {
    ENGINE_COMPONENT("camerafollow")
public:
    engine::Ref<engine::GameObject> Joueur;
    float delay = 0;

    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
