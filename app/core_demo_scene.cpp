/*
 * Builds a small scene whose objects give the automation options something to change, count and
 * log. Two spinners and a wanderer move on physics steps, while a counter records touches, keys
 * and the left stick through engine::Input. The components publish their fields through inspect()
 * and report events to the log, so a run can be checked from its output alone.
 */
#include "app/core_demo_scene.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"

namespace app {
namespace {

// Turns its object a fixed number of degrees per second, counting physics steps.
class DemoSpinner : public engine::Component {
    ENGINE_COMPONENT("DemoSpinner")

public:
    float speed = 45;
    int steps = 0;

    // A --set value is written right after awake, so it is already in speed when start logs it.
    void start() override { engine::Log::write("DemoSpinner " + gameObject().name() + " speed " + std::to_string(speed)); }
    void fixedUpdate() override {
        ++steps;
        // The turn is scaled by the step length: at 45 degrees per second, a step of 0.02 s adds
        // 0.9 degrees.
        transform().setLocalRotation(transform().localRotation() + speed * engine::Time::deltaTime());
    }
    void inspect(engine::Inspector& in) override {
        in.field("speed", speed);
        in.field("steps", steps);
    }
};

// Wanders at random and reports each second, to show seeded runs repeat exactly.
class DemoWanderer : public engine::Component {
    ENGINE_COMPONENT("DemoWanderer")

public:
    float stride = 0.5f;
    int reports = 0;

    void start() override {
        // The first report comes after one second and the later ones a second apart.
        invokeRepeating(
            [this] {
                ++reports;
                engine::Log::write("wanderer at " + std::to_string(transform().position().x));
            },
            1, 1);
    }
    void fixedUpdate() override {
        engine::Vec3 p = transform().localPosition();
        // Each step draws one number from the shared generator. With the same seed and number of
        // steps the path repeats; a further draw elsewhere would shift it.
        p.x += engine::Random::range(-stride, stride);
        transform().setLocalPosition(p);
    }
    void inspect(engine::Inspector& in) override {
        in.field("stride", stride);
        in.field("reports", reports);
    }
};

// Counts what the player does: fingers landing, keys pressed, the left stick held.
class DemoInputCounter : public engine::Component {
    ENGINE_COMPONENT("DemoInputCounter")

public:
    int touchesBegan = 0;
    int keysPressed = 0;
    int stepsWithStick = 0;
    engine::Vec2 lastTouch{};

    // Landings and key presses are momentary, so they are read once per frame. A frame may hold
    // several physics steps or none, and fixedUpdate() could count one press twice or miss it.
    void update() override {
        for (const engine::Touch& t : engine::Input::touches()) {
            if (t.phase != engine::TouchPhase::Began) continue;
            ++touchesBegan;
            lastTouch = t.position;
            engine::Log::write("touch began at " + std::to_string(static_cast<int>(t.position.x)) + "," +
                               std::to_string(static_cast<int>(t.position.y)));
        }
        for (const char* key : {"Space", "A", "Return"})
            if (engine::Input::getKeyDown(key)) {
                ++keysPressed;
                engine::Log::write(std::string("key ") + key);
            }
    }
    void fixedUpdate() override {
        // Holding the stick is a lasting state, so it is counted in physics steps rather than
        // frames.
        if (engine::Input::virtualStick(engine::StickSide::Left).held) ++stepsWithStick;
    }
    void inspect(engine::Inspector& in) override {
        in.field("touchesBegan", touchesBegan);
        in.field("keysPressed", keysPressed);
        in.field("stepsWithStick", stepsWithStick);
        in.field("lastTouch", lastTouch);
    }
};

}  // namespace

void buildCoreDemoScene(engine::Scene& scene) {
    auto& root = scene.createObject("Demo");
    auto& a = scene.createObject("Spinner A", &root);
    a.transform().setLocalPosition({-2, 0, 0});
    a.addComponent<DemoSpinner>();
    auto& b = scene.createObject("Spinner B", &root);
    b.transform().setLocalPosition({2, 0, 0});
    // The speed is replaced after the component is added and before its start, so the log line
    // shows -90.
    b.addComponent<DemoSpinner>().speed = -90;
    auto& hidden = scene.createObject("Hidden", &b);
    hidden.setActive(false);
    hidden.setTag("efface");
    auto& w = scene.createObject("Wanderer");
    w.addComponent<DemoWanderer>();
    // A camera and a button-sized collider, so --input taps by name have somewhere to land.
    auto& cam = scene.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition(engine::Vec3{0, 0, -10});
    cam.addComponent<engine::Camera>();
    auto& button = scene.createObject("Button");
    button.transform().setPosition(engine::Vec3{3, 2, 0});
    // Centred on the object at (3, 2), the box covers x from 2 to 4 and y from 1.5 to 2.5.
    button.addComponent<engine::BoxCollider2D>().setSize({2, 1});
    scene.createObject("Input").addComponent<DemoInputCounter>();
}

}  // namespace app
