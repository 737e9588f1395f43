/*
 * Checks which component hooks the engine calls, in what order, and how changes to the scene alter
 * that. The components here write to a global log, which the fixtures clear before a test and the
 * tests compare with an expected list. The first group covers the life of a component from awake
 * to destroy, the second the compile-time mask of overridden hooks, and the third the update
 * passes while components are switched, created or destroyed. The expected lists hold whole
 * sequences, so an extra or a missing call fails as well as a misplaced one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {

std::vector<std::string> gCalls;

// Logs its label with the hook's name, so that calls on several objects can be told apart in one
// list.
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
    // Starts at -1, a value that the field it copies does not take here, so an awake that never
    // ran can be told from one that read 0.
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
    // Awake and enable are called while the component is being added, and start waits for the next
    // frame, where it comes before the first physics step.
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
    // Drops the awake and enable calls of the set-up, so the list below would show an awake
    // repeated by the reactivation.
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
    // The first activation brings the awake that was held back when the component was added under
    // an inactive parent. The second brings just an enable.
    parent.setActive(true);
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.awake", "c.enable", "c.disable", "c.enable"}));
}

TEST_F(LifecycleTest, ChildDeactivatedItselfStaysOffWhenParentReturns) {
    auto& parent = scene.createObject("p");
    auto& child = scene.createObject("c", &parent);
    child.addComponent<Recorder>("c");
    // The child is already off when its parent goes off, so there is no second disable. Its own
    // flag stays false when the parent returns, so there is no enable either.
    child.setActive(false);
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"c.awake", "c.enable", "c.disable"}));
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilFieldsAreSet) {
    Reads* r = nullptr;
    {
        // Awake calls are held back while this scope is open and run when it closes at the brace.
        // Without it, awake would run inside addComponent and see 0, since value is set one line
        // later.
        engine::Scene::BuildScope scope(scene);
        r = &scene.createObject("x").addComponent<Reads>();
        r->value = 7;
    }
    EXPECT_EQ(r->seenAtAwake, 7);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartWaitsForEnable) {
    auto& o = scene.createObject("a");
    auto& r = o.addComponent<Recorder>("a");
    // Enable was already called when the component was added, so the log gets a disable here. The
    // frame that follows adds nothing, and start is called in the first frame after the component
    // is enabled again.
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
    // The empty bodies are enough: the mask depends on whether a hook is overridden, not on what
    // it does.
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
    // The masks are constants of the type, so a wrong one stops the build before a test can run.
    static_assert(C::hooksOf<Plain>() == 0);
    static_assert(C::hooksOf<Steps>() == (C::kFixedUpdate | C::kTriggerStay));
    static_assert(C::hooksOf<Draws>() == (C::kFixedUpdate | C::kTriggerStay | C::kLateUpdate));
    engine::Engine eng;
    auto& steps = eng.scene().createObject("o").addComponent<Steps>();
    // The same answer at run time, asked of an instance that the scene created.
    EXPECT_TRUE(steps.handles(C::kTriggerStay));
    EXPECT_FALSE(steps.handles(C::kCollisionStay));
}

}  // namespace hook_mask

namespace dispatch {

// Shared by the components of this group. It is separate from the log above, which is private to
// its namespace.
std::vector<std::string> gSeen;

// Runs a one-off action in its next update, so a test can change the scene in the middle of a pass.
class Actor : public engine::Component {
    ENGINE_COMPONENT("Actor")
public:
    std::string label;
    std::function<void()> onUpdate;
    explicit Actor(std::string l) : label(std::move(l)) {}
    void update() override {
        gSeen.push_back(label);
        // The action is moved out and the member emptied before the call, so it runs once, and an
        // action that sets a new one for a later update does not have it wiped afterwards.
        if (auto action = std::exchange(onUpdate, nullptr)) action();
    }
};
class Silent : public engine::Component {
    ENGINE_COMPONENT("Silent")
};
class LateOnly : public engine::Component {
    ENGINE_COMPONENT("LateOnly")
public:
    void lateUpdate() override { gSeen.push_back("late"); }
};
// Gets its base's update without declaring one.
class InheritsUpdate : public Actor {
    ENGINE_COMPONENT("InheritsUpdate")
public:
    using Actor::Actor;
};
class Pauses : public engine::Component {
    ENGINE_COMPONENT("Pauses")
public:
    void onApplicationPause(bool paused) override { gSeen.push_back(paused ? "paused" : "resumed"); }
    void onApplicationQuit() override { gSeen.push_back("quit"); }
};

struct DispatchTest : ::testing::Test {
    void SetUp() override {
        gSeen.clear();
        engine::Engine::resetTime();
    }
    Actor& actor(const std::string& label) { return scene.createObject(label).addComponent<Actor>(label); }
    // Returns the calls of exactly one frame. Clearing first drops what earlier frames or direct
    // broadcasts left in the log.
    std::vector<std::string> frame() {
        gSeen.clear();
        eng.headlessFrame();
        return gSeen;
    }
    engine::Engine eng;
    engine::Scene& scene = eng.scene();
};

TEST_F(DispatchTest, EachHookReachesTheComponentsThatOverrideItInCreationOrder) {
    auto& o = scene.createObject("o");
    o.addComponent<LateOnly>();
    actor("a");
    scene.createObject("s").addComponent<Silent>();
    scene.createObject("i").addComponent<InheritsUpdate>("inherited");
    o.addComponent<Pauses>();
    actor("b");
    // The component with the late hook was created first but is logged last, because the late pass
    // runs after the whole update pass. The silent one leaves no trace, and pause and quit are
    // reached through the broadcasts below, not through a frame.
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "inherited", "b", "late"}));
    gSeen.clear();
    scene.broadcastApplicationPause(true);
    scene.broadcastApplicationPause(false);
    scene.broadcastApplicationQuit();
    EXPECT_EQ(gSeen, (std::vector<std::string>{"paused", "resumed", "quit"}));
}

// Changes made by `a` during its update, in the middle of the update pass; `b` and `c` come
// after it. What the pass and the next frame then call.
TEST_F(DispatchTest, ChangesDuringAPassTakeEffectAsTheyHappen) {
    struct Case {
        const char* name;
        std::function<void(Actor& a, Actor& b, Actor& c)> change;
        std::vector<std::string> thisFrame, nextFrame;
    };
    // The two lists of a case differ where the change does not reach back into the running pass. A
    // component that disables itself has already been called in this pass and is missing from the
    // next one, while a new one joins in the next.
    const Case cases[] = {
        {"disable a later one", [](Actor&, Actor& b, Actor&) { b.setEnabled(false); }, {"a", "c"}, {"a", "c"}},
        {"disable and enable again: keeps its turn",
         [](Actor&, Actor& b, Actor&) {
             b.setEnabled(false);
             b.setEnabled(true);
         },
         {"a", "b", "c"},
         {"a", "b", "c"}},
        {"destroy a later one", [](Actor&, Actor& b, Actor&) { b.scene().destroy(b); }, {"a", "c"}, {"a", "c"}},
        {"deactivate a later object", [](Actor&, Actor&, Actor& c) { c.gameObject().setActive(false); }, {"a", "b"},
         {"a", "b"}},
        {"disable itself", [](Actor& a, Actor&, Actor&) { a.setEnabled(false); }, {"a", "b", "c"}, {"b", "c"}},
        {"create one: it starts next frame",
         [](Actor& a, Actor&, Actor&) { a.scene().createObject("d").addComponent<Actor>("d"); },
         {"a", "b", "c"},
         {"a", "b", "c", "d"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        scene.clearAll();
        Actor& a = actor("a");
        Actor& b = actor("b");
        Actor& c = actor("c");
        // Lets the new actors start in a frame of their own, so the two measured frames begin with
        // three running components.
        frame();
        // The captured references are used during the very next frame, while the actors and the
        // case are still alive.
        a.onUpdate = [&] { k.change(a, b, c); };
        EXPECT_EQ(frame(), k.thisFrame);
        EXPECT_EQ(frame(), k.nextFrame);
    }
}

TEST_F(DispatchTest, AComponentEnabledAgainRejoinsAtItsCreationPlace) {
    Actor& a = actor("a");
    Actor& b = actor("b");
    Actor& c = actor("c");
    frame();
    // Switched off in one frame, on again later from a later component's update: `a` is not called
    // in the pass it rejoins (it was off when the pass began), then in its creation place.
    a.setEnabled(false);
    EXPECT_EQ(frame(), (std::vector<std::string>{"b", "c"}));
    // The two switches made here have different outcomes. c was on when the pass began and keeps
    // its turn although it goes off and on again, while a was off at that point and waits for the
    // next frame.
    b.onUpdate = [&] {
        a.setEnabled(true);
        c.gameObject().setActive(false);
        c.gameObject().setActive(true);
    };
    EXPECT_EQ(frame(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "c"}));
    // Many switches between frames leave one call each, still in creation order.
    for (int i = 0; i < 5; ++i) {
        // c is enabled before a here, so a list ordered by the time of enabling would give c
        // first.
        c.setEnabled(false);
        a.setEnabled(false);
        c.setEnabled(true);
        a.setEnabled(true);
    }
    // Takes b out of the next pass at once, although the object itself goes at the end of that
    // frame. The second frame checks that its removal leaves the others in order.
    scene.destroy(b);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"a", "c"}));
}

}  // namespace dispatch
