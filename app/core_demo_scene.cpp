#include "app/core_demo_scene.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace app {
namespace {

// Turns its object a fixed number of degrees per second, counting physics steps.
class DemoSpinner : public engine::Component {
    ENGINE_COMPONENT("DemoSpinner")

public:
    float speed = 45;
    int steps = 0;

    void start() override { engine::Log::write("DemoSpinner " + gameObject().name() + " speed " + std::to_string(speed)); }
    void fixedUpdate() override {
        ++steps;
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
        invokeRepeating(
            [this] {
                ++reports;
                engine::Log::write("wanderer at " + std::to_string(transform().position().x));
            },
            1, 1);
    }
    void fixedUpdate() override {
        engine::Vec3 p = transform().localPosition();
        p.x += engine::Random::range(-stride, stride);
        transform().setLocalPosition(p);
    }
    void inspect(engine::Inspector& in) override {
        in.field("stride", stride);
        in.field("reports", reports);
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
    b.addComponent<DemoSpinner>().speed = -90;
    auto& hidden = scene.createObject("Hidden", &b);
    hidden.setActive(false);
    hidden.setTag("efface");
    auto& w = scene.createObject("Wanderer");
    w.addComponent<DemoWanderer>();
}

}  // namespace app
