/*
 * Moves and zooms the view from the positions of one or two fighters. update() first takes the
 * last shake offset off the transform, then follow() picks the framing, moves toward its target,
 * sets the size and holds the view inside the walls; a new shake offset goes on top last. A push
 * replaces the target and the zoom but still needs the fighters to be set. The two smaller
 * followers at the end run in physics steps and close part of the gap to their target each time.
 */
#include "game/fighter/duel_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "game/core/game_manager.h"

namespace game {
namespace {

// Fighters this far apart are framed at the base size in every duel framing.
constexpr float kBaseDistance = 16.9f;
constexpr float kBaseSize = 11.69f;

}  // namespace

// The linked controller wins over the global instance; with neither, the one-player duel is the
// default. Survival is tested first because it has its own flag for two players.
cameraDualJoystick::Framing cameraDualJoystick::framing() const {
    const Skirmish::GameManager* gm = SkinChoose.get();
    if (!gm) gm = Skirmish::GameManager::instance.get();
    if (!gm) return Framing::DuelOnePlayer;
    if (gm->Survival) return gm->TwoPlayerSurvival ? Framing::SurvivalTwoPlayers : Framing::SurvivalOnePlayer;
    return gm->OnePlayer ? Framing::DuelOnePlayer : Framing::DuelTwoPlayers;
}

// At distance 26.9, ten past the base, a one-player duel gives 11.69 + 2 = 13.69, a two-player
// duel 14.19 and shared survival 12.69, unless TwoPlayerFocusValue is larger.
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
    // Survival alone keeps the size the camera has, so this start value stays in force there until
    // a push.
    if (cam) cam->orthographicSize = tailleCamera;
    SmouthCamera = tailleCamera;
    auto wall = [&](engine::Ref<engine::GameObject>& field, const char* name) {
        if (field) return;
        auto all = scene().findAll(name, true);
        if (!all.empty()) field = all.front();
    };
    wall(leftWall, "Limite Gauche");
    wall(rightWall, "Limite Droite");
    wall(ceiling, "Limite Haut");
}

void cameraDualJoystick::keepInsideWalls(engine::Transform& t) const {
    if (!cam) return;
    auto innerBounds = [](const engine::Ref<engine::GameObject>& w) -> const engine::Collider2D* {
        // Tested on each call, so a wall switched off during play stops limiting the view.
        if (!w || !w->activeInHierarchy()) return nullptr;
        const auto* c = w->getComponent<engine::BoxCollider2D>();
        return c && c->enabled() ? c : nullptr;
    };
    const engine::Vec2 half = cam->viewSize() * 0.5f;
    engine::Vec3 p = t.position();
    const engine::Collider2D* l = innerBounds(leftWall);
    const engine::Collider2D* r = innerBounds(rightWall);
    // The scenery goes on past the walls: the view never shows beyond them, and a view wider than
    // the arena sits in its middle.
    if (l && r) {
        const float minX = l->bounds().max.x + half.x, maxX = r->bounds().min.x - half.x;
        // With inner edges at -20 and 20, a half width of 8 lets the centre run from -12 to 12; a
        // half width of 25 gives 5 and -5, so the view sits at 0. std::clamp needs its bounds in
        // order, hence the test.
        p.x = minX <= maxX ? std::clamp(p.x, minX, maxX) : (minX + maxX) / 2;
    } else if (l) {
        p.x = std::max(p.x, l->bounds().max.x + half.x);
    } else if (r) {
        p.x = std::min(p.x, r->bounds().min.x - half.x);
    }
    if (const engine::Collider2D* top = innerBounds(ceiling)) p.y = std::min(p.y, top->bounds().min.y - half.y);
    if (p.x != t.position().x || p.y != t.position().y) t.setPosition(p);
}

cameraDualJoystick* cameraDualJoystick::main() {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->getComponent<cameraDualJoystick>() : nullptr;
}

// A new hit is compared with the faded strength: a shake of 1 with 0.125 of its 0.25 seconds left
// counts as 0.5, so 0.4 is ignored and 0.6 restarts the shake.
void cameraDualJoystick::shake(float strength) {
    // A stronger hit during a weaker shake takes over; a weaker one leaves it.
    if (shakeLeft_ > 0 && strength < shakeStrength_ * shakeLeft_ / kShakeSeconds) return;
    shakeStrength_ = strength;
    shakeLeft_ = kShakeSeconds;
}

void cameraDualJoystick::pushOn(engine::GameObject* target) { pushTarget_ = target; }

void cameraDualJoystick::update() {
    engine::Transform& t = transform();
    // The shake is laid over the framing, never into it.
    if (shakeOffset_ != engine::Vec2{}) {
        // Without this, follow() would steer from the shaken position and the offsets would add
        // up.
        t.translate({-shakeOffset_.x, -shakeOffset_.y, 0});
        shakeOffset_ = {};
    }
    follow(t);
    if (shakeLeft_ > 0) {
        shakeLeft_ = std::max(0.0f, shakeLeft_ - engine::Time::unscaledDeltaTime());
        const float amplitude = shakeStrength_ * shakeLeft_ / kShakeSeconds;
        const auto phase = static_cast<float>(engine::Time::realtimeSinceStartup());
        // The two axes swing at different rates, so the view does not just slide along one line.
        shakeOffset_ = {amplitude * std::sin(phase * 83.0f), amplitude * std::cos(phase * 61.0f)};
        t.translate({shakeOffset_.x, shakeOffset_.y, 0});
    }
}

void cameraDualJoystick::follow(engine::Transform& t) {
    if (!Joueur) return;
    const Framing f = framing();
    const engine::Vec2 p1 = Joueur->transform().position().xy();
    if (f != Framing::SurvivalOnePlayer && !Joueur2) return;
    // Survival alone may have no second fighter; the distance is then 0.
    const engine::Vec2 p2 = Joueur2 ? Joueur2->transform().position().xy() : p1;
    const float d = engine::Vec2::distance(p1, p2);

    engine::Vec2 target = p1;
    float gainX = 3;
    // Leans toward the first fighter: with the two at x 0 and 12 it aims at 2, while the shared
    // framings aim at 6.
    if (f == Framing::DuelOnePlayer) target = (p1 * 5.0f + p2) / 6.0f;
    else if (f != Framing::SurvivalOnePlayer) target = (p1 + p2) / 2.0f;
    if (f == Framing::SurvivalTwoPlayers) gainX = 10;
    // A push runs in real time: the game around it may be in slow motion.
    float dt = engine::Time::deltaTime();
    if (pushTarget_) {
        target = pushTarget_->transform().position().xy();
        gainX = 4;
        dt = engine::Time::unscaledDeltaTime();
    }

    const engine::Vec3 here = t.position();
    // The speed is proportional to the gap: a gain of 3 and a 0.02 second frame close 6 % of it.
    // `delay` shifts the aim sideways.
    xpos = (delay + target.x - here.x) * gainX;
    ypos = (target.y - here.y) * (pushTarget_ ? 4.0f : 3.0f);
    t.translate({xpos * dt, 0, 0});
    t.translate({0, ypos * dt, 0});

    const float current = cam ? cam->orthographicSize : tailleCamera;
    float size = sizeFor(f, d, current);
    // Closes a share of the remaining zoom: from 11.5 with dt 0.1 it goes 30 % of the way to 6.5,
    // giving 10. The cap at 1 stops a long frame from overshooting, and a view already smaller
    // than kPushSize is not widened.
    if (pushTarget_) size = current + (std::min(kPushSize, current) - current) * std::min(1.0f, 3 * dt);
    if (cam) cam->orthographicSize = size;
    tailleCamera = size;
    // Must come after the size change, since the wall limits use the camera's current view size.
    keepInsideWalls(t);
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

// Searches the scene by name only while no head is held, then reuses the found object.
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
    // Here `delay` is a vertical offset, unlike in camerafollow, where it is horizontal.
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
