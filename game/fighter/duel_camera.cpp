#include "game/fighter/duel_camera.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/core/game_manager.h"

namespace game {
namespace {

// Fighters this far apart are framed at the base size in every duel framing.
constexpr float kBaseDistance = 16.9f;
constexpr float kBaseSize = 11.69f;

}  // namespace

cameraDualJoystick::Framing cameraDualJoystick::framing() const {
    const Skirmish::GameManager* gm = SkinChoose.get();
    if (!gm) gm = Skirmish::GameManager::instance.get();
    if (!gm) return Framing::DuelOnePlayer;
    if (gm->Survival) return gm->TwoPlayerSurvival ? Framing::SurvivalTwoPlayers : Framing::SurvivalOnePlayer;
    return gm->OnePlayer ? Framing::DuelOnePlayer : Framing::DuelTwoPlayers;
}

float cameraDualJoystick::sizeFor(Framing f, float d, float current) const {
    switch (f) {
        case Framing::DuelOnePlayer: return (kBaseDistance - d) / -5.0f + kBaseSize;
        case Framing::DuelTwoPlayers: return (kBaseDistance - d) * -0.25f + kBaseSize;
        case Framing::SurvivalTwoPlayers: return std::max((kBaseDistance - d) / -10.0f + kBaseSize, TwoPlayerFocusValue);
        case Framing::SurvivalOnePlayer: return current;
    }
    return current;
}

void cameraDualJoystick::start() {
    if (engine::GameObject* m = scene().find("GameManager")) SkinChoose = m->getComponent<Skirmish::GameManager>();
    if (!SkinChoose) SkinChoose = Skirmish::GameManager::instance;
    if (!cam) cam = getComponent<engine::Camera>();
    if (cam) cam->orthographicSize = tailleCamera;
    SmouthCamera = tailleCamera;
}

void cameraDualJoystick::update() {
    if (!Joueur) return;
    const Framing f = framing();
    const engine::Vec2 p1 = Joueur->transform().position().xy();
    if (f != Framing::SurvivalOnePlayer && !Joueur2) return;
    const engine::Vec2 p2 = Joueur2 ? Joueur2->transform().position().xy() : p1;
    const float d = engine::Vec2::distance(p1, p2);

    engine::Vec2 target = p1;
    float gainX = 3;
    if (f == Framing::DuelOnePlayer) target = (p1 * 5.0f + p2) / 6.0f;
    else if (f != Framing::SurvivalOnePlayer) target = (p1 + p2) / 2.0f;
    if (f == Framing::SurvivalTwoPlayers) gainX = 10;

    engine::Transform& t = transform();
    const engine::Vec3 here = t.position();
    xpos = (delay + target.x - here.x) * gainX;
    ypos = (target.y - here.y) * 3;
    const float dt = engine::Time::deltaTime();
    t.translate({xpos * dt, 0, 0});
    t.translate({0, ypos * dt, 0});

    const float current = cam ? cam->orthographicSize : tailleCamera;
    const float size = sizeFor(f, d, current);
    if (cam) cam->orthographicSize = size;
    tailleCamera = size;
    const engine::Vec3 now = t.position();
    Zoom = {now.x - p1.x, now.y - p1.y, 0};
}

void cameraDualJoystick::inspect(engine::Inspector& in) {
    in.field("SkinChoose", SkinChoose);
    in.field("Zoom", Zoom);
    in.field("Joueur", Joueur);
    in.field("Joueur2", Joueur2);
    in.field("xpos", xpos);
    in.field("ypos", ypos);
    in.field("delay", delay);
    in.field("tailleCamera", tailleCamera);
    in.field("SmouthCamera", SmouthCamera);
    in.field("cam", cam);
    in.field("TwoPlayerFocusValue", TwoPlayerFocusValue);
}

engine::GameObject* suiveur::head() {
    if (!head_) {
        engine::GameObject* h = Player1 ? scene().find("Tete (3)") : nullptr;
        head_ = h ? h : scene().find("Tete");
    }
    return head_.get();
}

void suiveur::fixedUpdate() {
    if (prefDev) return;
    engine::GameObject* h = head();
    if (!h) return;
    const engine::Vec3 target = h->transform().position();
    const engine::Vec3 here = transform().position();
    const float dt = engine::Time::deltaTime();
    transform().translate({speed * (target.x - here.x) * dt, speed * (delay + target.y - here.y) * dt, 0});
}

void suiveur::inspect(engine::Inspector& in) {
    in.field("speed", speed);
    in.field("delay", delay);
    in.field("prefDev", prefDev);
    in.field("Player1", Player1);
}

void camerafollow::fixedUpdate() {
    if (!Joueur) return;
    const engine::Vec3 target = Joueur->transform().position();
    const engine::Vec3 here = transform().position();
    const float dt = engine::Time::deltaTime();
    transform().translate({(delay + target.x - here.x) * 3 * dt, (target.y - here.y) * 3 * dt, 0});
}

void camerafollow::inspect(engine::Inspector& in) {
    in.field("Joueur", Joueur);
    in.field("delay", delay);
}

}  // namespace game
