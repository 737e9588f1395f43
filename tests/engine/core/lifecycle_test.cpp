#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {

std::vector<std::string> gCalls;

class Recorder : public engine::Component {
    ENGINE_COMPONENT("Recorder")

public:
    std::string label;
    explicit Recorder(std::string l) : label(std::move(l)) {}
    void awake() override { gCalls.push_back(label + ".awake"); }
    void onEnable() override { gCalls.push_back(label + ".enable"); }
    void start() override { gCalls.push_back(label + ".start"); }
    void fixedUpdate() override { gCalls.push_back(label + ".fixed"); }
    void update() override { gCalls.push_back(label + ".update"); }
    void lateUpdate() override { gCalls.push_back(label + ".late"); }
    void onDisable() override { gCalls.push_back(label + ".disable"); }
    void onDestroy() override { gCalls.push_back(label + ".destroy"); }
};

class Reads : public engine::Component {
    ENGINE_COMPONENT("Reads")

public:
    int value = 0;
    int seenAtAwake = -1;
    void awake() override { seenAtAwake = value; }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        engine::Engine::resetTime();
    }
    engine::Engine eng;
    engine::Scene& scene = eng.scene();
};

TEST_F(LifecycleTest, FullOrderInOneFrame) {
    auto& o = scene.createObject("a");
    o.addComponent<Recorder>("a");
    eng.headlessFrame();
    scene.destroy(o);
    eng.headlessFrame();
    // A destroyed object takes no further part in the frame; it goes at the frame's end.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.fixed", "a.update", "a.late",
                                                "a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, ParentDeactivationDisablesChildrenAndReactivationEnablesWithoutNewAwake) {
    auto& parent = scene.createObject("p");
    auto& child = scene.createObject("c", &parent);
    parent.addComponent<Recorder>("p");
    child.addComponent<Recorder>("c");
    gCalls.clear();
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.setActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"p.disable", "c.disable", "p.enable", "c.enable"}));
}

TEST_F(LifecycleTest, ComponentOfInactiveObjectAwakesOnFirstActivationOnly) {
    auto& parent = scene.createObject("p");
    parent.setActive(false);
    auto& child = scene.createObject("c", &parent);
    child.addComponent<Recorder>("c");
    EXPECT_TRUE(gCalls.empty());
    eng.headlessFrame();
    EXPECT_TRUE(gCalls.empty()) << "inactive objects get no updates";
    parent.setActive(true);
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.awake", "c.enable", "c.disable", "c.enable"}));
}

TEST_F(LifecycleTest, ChildDeactivatedItselfStaysOffWhenParentReturns) {
    auto& parent = scene.createObject("p");
    auto& child = scene.createObject("c", &parent);
    child.addComponent<Recorder>("c");
    child.setActive(false);
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.awake", "c.enable", "c.disable"}));
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilFieldsAreSet) {
    Reads* r = nullptr;
    {
        engine::Scene::BuildScope scope(scene);
        r = &scene.createObject("x").addComponent<Reads>();
        r->value = 7;
    }
    EXPECT_EQ(r->seenAtAwake, 7);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartWaitsForEnable) {
    auto& o = scene.createObject("a");
    auto& r = o.addComponent<Recorder>("a");
    r.setEnabled(false);
    eng.headlessFrame();
    r.setEnabled(true);
    eng.headlessFrame();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a.awake", "a.enable", "a.disable", "a.enable", "a.start", "a.fixed",
                                                "a.update", "a.late"}));
}

}  // namespace

namespace hook_mask {

class Plain : public engine::Component {
    ENGINE_COMPONENT("Plain")
};
class Steps : public engine::Component {
    ENGINE_COMPONENT("Steps")
public:
    void fixedUpdate() override {}
    void onTriggerStay2D(engine::Collider2D&) override {}
};
// Inherits its base's hooks and adds one of its own.
class Draws : public Steps {
    ENGINE_COMPONENT("Draws")
public:
    void lateUpdate() override {}
};

TEST(ComponentHooks, MaskNamesExactlyTheOverriddenHooks) {
    using C = engine::Component;
    static_assert(C::hooksOf<Plain>() == 0);
    static_assert(C::hooksOf<Steps>() == (C::kFixedUpdate | C::kTriggerStay));
    static_assert(C::hooksOf<Draws>() == (C::kFixedUpdate | C::kTriggerStay | C::kLateUpdate));
    engine::Engine eng;
    auto& steps = eng.scene().createObject("o").addComponent<Steps>();
    EXPECT_TRUE(steps.handles(C::kTriggerStay));
    EXPECT_FALSE(steps.handles(C::kCollisionStay));
}

}  // namespace hook_mask
