/*
 * Prints measurements of the fighter for tuning by eye and asserts nothing. One probe runs a fixed
 * script of idling, walking and jumping with parameters taken from the environment, one saves
 * pictures of the walk, and one shoves the torso with growing impulses. Each run steps a fresh
 * FighterArena and samples part positions after each step, so runs do not affect one another.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include "fighter_arena.h"
#include "game/fighter/equilibre.h"
namespace game::testing {
// Returns d when the variable is unset. Text that is set but not a number gives 0, as atof does,
// not d.
static float env(const char* n, float d) { const char* v = std::getenv(n); return v ? std::atof(v) : d; }
TEST(FighterProbe, Sweep) {
    FighterArena a;
    a.fighter(false, {-12, 0});
    auto& pd = a.steering(false);
    // Each default is the value the fighter was built with, so a run with no variables set
    // measures it unchanged.
    pd.rb->setMass(env("HAND_MASS", pd.rb->mass()));
    pd.speed = env("SPEED", pd.speed);
    if (env("KIN", 0) > 0) pd.rb->setBodyType(engine::RigidbodyType2D::Kinematic);
    for (auto* p : a.eng.scene().findObjectsOfType<Pied>()) p->puissanceJump = env("PJ", p->puissanceJump);
    for (auto* j : a.eng.scene().findObjectsOfType<Jambe>()) j->revSpeed = env("REV", j->revSpeed);
    auto side = engine::StickSide::Left;
    float idleMin = 99, idleMax = -99, rotMax = 0, headMin = 99; float x0 = 0, x1 = 0; float apex = 0, base = 0; int swaps = 0, last = 0;
    float fallV = 0;
    // The script lasts 28 s at 0.02 s a step: idle to 500, walk right to 700, settle to 900, then
    // hold up for 47 steps, just past the 45 that a jump needs. Sticks change before the step, so
    // they count in that same step.
    for (int t = 0; t < 1400; ++t) {
        if (t == 500) a.stick(side, {1, 0});
        if (t == 700) a.release(side);
        if (t == 900) a.stick(side, {0, 1});
        if (t == 947) a.release(side);
        a.steps(1);
        float cy = a.pos("Corps").y;
        // The first steps are left out so that the drop onto the floor does not widen the idle
        // range.
        if (t > 100 && t < 500) { idleMin = std::min(idleMin, cy); idleMax = std::max(idleMax, cy); rotMax = std::max(rotMax, std::fabs(a.part("Corps").transform().rotation())); headMin = std::min(headMin, a.pos("Tete").y); }
        if (t == 550) x0 = a.pos("Corps").x;
        if (t == 650) x1 = a.pos("Corps").x;
        if (t > 500 && t < 700) { int s = a.part("Cuisse").getComponent<Jambe>()->state; if (s != last) ++swaps; last = s; }
        if (t == 899) base = cy;
        if (t > 900 && t < 1300) apex = std::max(apex, cy);
        // prev is updated on every step, outside the condition, so the difference always spans one
        // step: a fall from 3.0 to 2.9 gives -5 units per second. Steps count only once the torso
        // is more than 1 below its highest point so far.
        static float prev = 0; if (t > 1000 && t < 1300 && cy < apex - 1) fallV = std::min(fallV, (cy - prev) / 0.02f); prev = cy;
    }
    // The walk samples at 550 and 650 are 100 steps apart, which is 2 s, hence the division by 2.
    std::printf("idle corps %.2f..%.2f rotmax %.1f headmin %.2f | walk %.2f u/s swaps %d | jump rise %.2f fallV %.2f\n", idleMin, idleMax, rotMax, headMin, (x1 - x0) / 2, swaps, apex - base, fallV);
}
}
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_render_backend.h"
namespace game::testing {
TEST(FighterProbe, WalkFilm) {
    auto backend = std::make_unique<engine::SdlRenderBackend>(engine::SdlRenderOptions{640, 360, true});
    FighterArena a;
    engine::RenderSystem render(*backend);
    a.eng.addSystem(render);
    engine::GameObject* camObj;
    {
        engine::Scene::BuildScope scope(a.eng.scene());
        auto& cam = a.eng.scene().createObject("Main Camera");
        camObj = &cam;
        cam.setTag("MainCamera");
        cam.transform().setPosition(engine::Vec3{0, 3.5f, -10});
        auto& c = cam.addComponent<engine::Camera>();
        c.orthographicSize = 4.0f;
        c.backgroundColor = engine::Color::rgb(226, 232, 240);
    }
    a.fighter(false, {-15, 0});
    a.steps(100);
    a.stick(engine::StickSide::Left, {1, 0});
    for (int i = 0; i < 80; ++i) {
        a.steps(1);
        camObj->transform().setPosition(engine::Vec3{a.pos("Corps").x, 3.5f, -10});
        // The first 40 steps let the walk get going; then every fourth step is kept, from 40 to
        // 76, giving ten pictures 0.08 s apart.
        if (i >= 40 && i % 4 == 0) {
            render.saveScreenshot("/tmp/flailfall_fighter/walk_" + std::to_string(i) + ".png");
            std::printf("%d head %.2f hips %.2f feet %.2f %.2f\n", i, a.pos("Tete").y, a.pos("Corps 2").y, a.pos("Pied").y, a.pos("Pied 2").y);
        }
    }
}
}
namespace game::testing {
TEST(FighterProbe, Push) {
    for (float imp : {40.f, 80.f, 120.f, 200.f, 300.f, 500.f}) {
        for (bool stun : {false, true}) {
        FighterArena a;
        a.fighter(false, {0, 0});
        a.steps(100);
        // The stun grows with the shove: an impulse of 40 gives 112, one of 500 gives 250.
        if (stun) for (auto* eq : a.eng.scene().findObjectsOfType<Equilibre>()) eq->stun = 3 * imp / 10 + 100;
        a.part("Corps").getComponent<engine::Rigidbody2D>()->addForce({imp, 0}, engine::ForceMode2D::Impulse);
        float maxTilt = 0; int down = 0, recovered = -1; float x0 = a.pos("Corps").x;
        for (int i = 0; i < 500; ++i) {
            a.steps(1);
            float tilt = std::fabs(engine::math::normalizeAngle(a.part("Corps").transform().rotation()));
            maxTilt = std::max(maxTilt, tilt);
            bool fallen = a.pos("Tete").y < a.pos("Corps 2").y || a.pos("Tete").y < 2.0f;
            if (fallen) ++down;
            // Keeps the first step that qualifies and stays -1 if none does; a later fall does not
            // clear it. The fighter starts upright, so the first steps are skipped, and a shove
            // that barely tilts it reports 6.
            if (recovered < 0 && i > 5 && tilt < 10 && a.pos("Tete").y > 3.2f) recovered = i;
        }
        std::printf("impulse %.0f stun %d: maxTilt %.0f steps fallen %d recovered at %d slide %.1f\n", imp, stun, maxTilt, down, recovered, a.pos("Corps").x - x0);
        }
    }
}
}
