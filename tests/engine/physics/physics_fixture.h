/*
 * Gives each physics test its own engine and physics world, helpers that place common bodies, and
 * a component that turns callbacks into data. A test builds objects through the helpers, runs
 * fixed steps on the engine, then reads the log of a Recorder it added to an object. Physics
 * settings and time are global, so they are reset before the test body runs, and the settings once
 * more afterwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace physics_test {

using namespace engine;

// Writes every physics callback it gets into one log.
class Recorder : public Component {
    ENGINE_COMPONENT("Recorder")
public:
    struct Entry {
        std::string what;
        std::string other;
        Vec2 relativeVelocity;
        Vec2 normal;
        Vec2 point;
        int contacts;
        std::int64_t step;
    };
    std::vector<Entry> log;
    // Runs after the entry is logged, so a hook that reads the log finds the current collision at
    // its end.
    std::function<void(const Collision2D&)> onEnter;

    void onCollisionEnter2D(const Collision2D& c) override {
        add("enter", c);
        if (onEnter) onEnter(c);
    }
    void onCollisionStay2D(const Collision2D& c) override { add("stay", c); }
    void onCollisionExit2D(const Collision2D& c) override { add("exit", c); }
    void onTriggerEnter2D(Collider2D& o) override { log.push_back({"trigger enter", o.name(), {}, {}, {}, 0, Time::fixedStepCount()}); }
    void onTriggerStay2D(Collider2D& o) override { log.push_back({"trigger stay", o.name(), {}, {}, {}, 0, Time::fixedStepCount()}); }
    void onTriggerExit2D(Collider2D& o) override { log.push_back({"trigger exit", o.name(), {}, {}, {}, 0, Time::fixedStepCount()}); }
    void onJointBreak2D(Joint2D&) override { log.push_back({"joint break", "", {}, {}, {}, 0, Time::fixedStepCount()}); }

    int count(const std::string& what) const {
        int n = 0;
        for (auto& e : log) n += e.what == what;
        return n;
    }
    // Drops a phase equal to the one just before it, not every repeat: enter, stay, stay, exit
    // gives enter, stay, exit, while enter, exit, enter keeps all three.
    std::vector<std::string> sequence() const {
        std::vector<std::string> out;
        for (auto& e : log)
            if (out.empty() || out.back() != e.what) out.push_back(e.what);
        return out;
    }

private:
    // With no contacts points[0] is not read, and normal and point are logged as zero.
    void add(const char* what, const Collision2D& c) {
        log.push_back({what, c.gameObject->name(), c.relativeVelocity, c.contactCount ? c.points[0].normal : Vec2{},
                       c.contactCount ? c.points[0].point : Vec2{}, c.contactCount, Time::fixedStepCount()});
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        Physics2D::resetSettings();
        Time::setFixedDeltaTime(0.02f);
        Time::setTimeScale(1);
        Engine::resetTime();
    }
    ~PhysicsTest() override { Physics2D::resetSettings(); }

    Scene& scene() { return eng.scene(); }
    // The fixture sets the fixed step to 0.02 s, so 50 steps make one simulated second.
    void steps(int n) {
        for (int i = 0; i < n; ++i) eng.fixedStep();
    }

    // Adds no Rigidbody2D. By default the centre at y = -0.5 and the height of 1 put the top at y
    // = 0, so a default box created at y = 0.5 starts out resting on it.
    GameObject& ground(Vec2 pos = {0, -0.5f}, Vec2 size = {40, 1}, int layer = 0) {
        GameObject& g = scene().createObject("Ground");
        g.setLayer(layer);
        g.transform().setPosition(Vec3{pos});
        g.addComponent<BoxCollider2D>().setSize(size);
        return g;
    }
    GameObject& box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, int layer = 0) {
        GameObject& o = scene().createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(Vec3{pos});
        o.addComponent<Rigidbody2D>();
        o.addComponent<BoxCollider2D>().setSize(size);
        return o;
    }
    GameObject& ball(const std::string& name, Vec2 pos, float radius = 0.5f, int layer = 0) {
        GameObject& o = scene().createObject(name);
        o.setLayer(layer);
        o.transform().setPosition(Vec3{pos});
        o.addComponent<Rigidbody2D>();
        o.addComponent<CircleCollider2D>().setRadius(radius);
        return o;
    }

    // Must stay above world, which is built from it and, as members die in reverse order, is
    // destroyed first.
    Engine eng;
    PhysicsWorld world{eng};
};

}  // namespace physics_test
