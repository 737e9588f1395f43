/*
 * Each test builds its own arena, adds fighters with fighter(), sets stick input and then calls
 * steps(), which runs the frames that the sticks and physics act in. Positions and components are
 * read back by object name between steps. The clock and Physics2D settings are static rather than
 * held by the arena, so the constructor sets them again each time.
 */
#pragma once
// A plain floor between two walls with one or two fighters on it, run headless at the duel's
// physics settings, and steered through the same joysticks a player uses.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/jambe.h"
#include "game/fighter/joystick_left.h"
#include "game/fighter/joystick_right.h"
#include "game/fighter/pied.h"
#include "game/fighter/player_direction.h"
#include "game/prefabs/fighter_prefab.h"

namespace game::testing {

class FighterArena {
public:
    static constexpr float kFloorTop = 0;
    // The inner wall faces stand at x = -20 and 20: each wall is 1 wide and centred 0.5 further
    // out. The floor is 42 wide, so it runs on beneath both walls.
    static constexpr float kHalfWidth = 20;

    FighterArena() {
        engine::Engine::resetTime();
        engine::Time::setFixedDeltaTime(0.02f);
        engine::Time::setTimeScale(1);
        // Must come before the iteration counts and layer pairs below, which it would otherwise
        // reset.
        engine::Physics2D::resetSettings();
        engine::Physics2D::setVelocityIterations(8);
        engine::Physics2D::setPositionIterations(3);
        // A fighter's parts pass through each other and through its own weapons and shield.
        engine::Physics2D::IgnoreLayerCollision(8, 8);
        engine::Physics2D::IgnoreLayerCollision(11, 11);
        engine::Physics2D::IgnoreLayerCollision(8, 9);
        // Only pairs within one side are ignored: 8 with 8 and 9, 11 with 11 and 12. Layers 8 and
        // 11 are not paired here.
        engine::Physics2D::IgnoreLayerCollision(11, 12);
        eng.addSystem(input);
        engine::Scene& s = eng.scene();
        engine::Scene::BuildScope scope(s);
        block("Floor", {0, kFloorTop - 1}, {2 * kHalfWidth + 2, 2}, "sol");
        block("Wall L", {-kHalfWidth - 0.5f, 10}, {1, 24}, "mur");
        block("Wall R", {kHalfWidth + 0.5f, 10}, {1, 24}, "mur");
        s.createObject("Left Joystick").addComponent<LeftJoystick>();
        s.createObject("Right Joystick").addComponent<RightJoystick>();
    }
    // Runs before the members are destroyed, so the objects go while the physics world and input
    // system still exist.
    ~FighterArena() { eng.scene().clearAll(); }

    engine::GameObject& block(const char* name, engine::Vec2 centre, engine::Vec2 size, const char* tag) {
        engine::GameObject& o = eng.scene().createObject(name);
        o.transform().setPosition(engine::Vec3{centre, 0});
        o.setTag(tag);
        o.addComponent<engine::BoxCollider2D>().setSize(size);
        o.addComponent<engine::SpriteRenderer>(engine::Sprite::rectangle(size, engine::Color::rgb(90, 96, 110)))
            .sortingOrder = -5;
        return o;
    }

    engine::GameObject& fighter(bool second, engine::Vec2 at) {
        engine::Scene::BuildScope scope(eng.scene());
        return buildFighter(eng.scene(), second, at);
    }

    // The lookup result is dereferenced directly, so the named object must already be in the
    // scene.
    engine::GameObject& part(const char* name) { return *eng.scene().find(name); }
    engine::Vec2 pos(const char* name) { return part(name).transform().position().xy(); }
    PlayerDirection& steering(bool second) {
        return *part(second ? "bout2" : "bout").getComponent<PlayerDirection>();
    }

    // Holds a side's stick at (x, y) (each -1..1) from the next frame on.
    void stick(engine::StickSide side, engine::Vec2 v) { input.injectStick(side, v); }
    void release(engine::StickSide side) { input.releaseStick(side); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) eng.headlessFrame();
    }

    // Declared first because world is constructed from it; members are destroyed in reverse order,
    // so it also outlives world.
    engine::Engine eng;
    engine::InputSystem input;
    engine::PhysicsWorld world{eng};
};

}  // namespace game::testing
