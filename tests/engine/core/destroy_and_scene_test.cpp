/*
 * Checks the scene's bookkeeping: deferred destruction, look-ups, scene loading with persistent
 * objects, and transforms through a parent. Each test builds its own engine and fills its scene
 * directly or through registered scene builders. Destroying and loading both take effect at the
 * end of a frame, so tests compare the state before and after a headless frame.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/persistent_instance.h"
#include "engine/core/scene.h"

namespace {

class Marker : public engine::Component {
    ENGINE_COMPONENT("Marker")
};

class Keeper : public engine::Component {
    ENGINE_COMPONENT("Keeper")

public:
    // Static, so it outlives a single engine and its scene. The test that fills it resets it at
    // its end.
    static inline engine::Ref<Keeper> instance;
    int id = 0;
    void awake() override { engine::keepFirstInstance(*this, instance); }
};

TEST(Destroy, IsDeferredToEndOfFrameAndCutsReferences) {
    engine::Engine eng;
    auto& scene = eng.scene();
    auto& o = scene.createObject("doomed");
    auto& child = scene.createObject("child", &o);
    engine::Ref<engine::GameObject> ref(o);
    engine::Ref<Marker> compRef(child.addComponent<Marker>());
    // Destroying the parent takes the child and its component along, which is why the object count
    // falls to zero.
    scene.destroy(o);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_EQ(scene.find("doomed"), nullptr) << "but no longer found";
    eng.headlessFrame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(Lookups, ByNamePathTagAndTypeWithInactiveOption) {
    engine::Engine eng;
    auto& scene = eng.scene();
    auto& root = scene.createObject("Perso");
    auto& head = scene.createObject("Tete", &root);
    head.setTag("tete");
    head.addComponent<Marker>();
    auto& off = scene.createObject("Tete", &root);
    off.setActive(false);
    off.addComponent<Marker>();
    EXPECT_EQ(scene.find("Tete"), &head);
    EXPECT_EQ(scene.find("Perso/Tete"), &head);
    EXPECT_EQ(scene.findAll("Tete").size(), 1u);
    EXPECT_EQ(scene.findAll("Tete", true).size(), 2u);
    EXPECT_EQ(scene.findWithTag("tete"), &head);
    EXPECT_EQ(scene.findObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(scene.findObjectsOfType<Marker>(true).size(), 2u);
    // Three objects exist but two components are counted, so the objects' transforms are not part
    // of this look-up.
    EXPECT_EQ(scene.findObjectsOfType<engine::Component>(true).size(), 2u) << "a base type gathers derived ones";
    head.setName("Head");
    EXPECT_EQ(scene.find("Head"), &head);
    // The other object named Tete still exists, but it is inactive and this look-up skips it.
    EXPECT_EQ(scene.find("Tete"), nullptr);
}

// A kept reference must answer what a fresh getComponent would, whatever happened in between.
TEST(Lookups, AKeptComponentReferenceAnswersAsAFreshLookUp) {
    engine::Engine eng;
    auto& scene = eng.scene();
    auto& a = scene.createObject("a");
    auto& b = scene.createObject("b");
    // Two markers sit on the same object, so once this one is destroyed a look-up has a second one
    // to fall back on.
    auto& first = a.addComponent<Marker>();
    a.addComponent<Marker>();
    b.addComponent<Marker>();
    engine::Ref<Marker> kept;
    struct Step {
        const char* what;
        std::function<void()> change;
        engine::GameObject* on;
    };
    // The steps build on one another and share the same kept reference, so their order matters.
    // The look-up that takes the reference also updates it: it starts empty, must follow a switch
    // to another object and back, and must not go on answering with a destroyed marker.
    const Step steps[] = {
        {"first look-up", [] {}, &a},
        {"the kept one marked for destruction", [&] { scene.destroy(first); }, &a},
        {"gone at the frame's end", [&] { eng.headlessFrame(); }, &a},
        {"asked on another object", [] {}, &b},
        {"back on the first object", [] {}, &a},
        {"a third one added after it", [&] { a.addComponent<Marker>(); }, &a},
        {"the object emptied",
         [&] {
             for (auto* m : a.getComponents<Marker>()) scene.destroy(*m);
             eng.headlessFrame();
         },
         &a},
        {"one added again", [&] { a.addComponent<Marker>(); }, &a},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(step.on->getComponent(kept), step.on->getComponent<Marker>()) << step.what;
    }
    EXPECT_NE(kept.get(), nullptr);
}

TEST(SceneLoad, KeepsPersistentObjectsAndDuplicatesDestroyThemselves) {
    engine::Engine eng;
    auto& scene = eng.scene();
    int built = 0;
    // The build counter gives each manager a different id. The second load of Menu creates one
    // with id 2, so finding id 1 afterwards proves that the first survived.
    eng.scenes().registerScene("Menu", [&](engine::Scene& s) {
        ++built;
        s.createObject("GameManager").addComponent<Keeper>().id = built;
        s.createObject("Title");
    });
    eng.scenes().registerScene("duel 1", [](engine::Scene& s) { s.createObject("Arena"); });
    eng.scenes().loadImmediately(scene, "Menu");
    ASSERT_TRUE(Keeper::instance);
    EXPECT_EQ(Keeper::instance->id, 1);

    eng.scenes().loadScene("duel 1");
    EXPECT_NE(scene.find("Title"), nullptr) << "loads happen at the end of the frame";
    eng.headlessFrame();
    EXPECT_EQ(eng.scenes().activeSceneName(), "duel 1");
    EXPECT_EQ(scene.find("Title"), nullptr);
    EXPECT_NE(scene.find("Arena"), nullptr);
    ASSERT_TRUE(Keeper::instance);

    eng.scenes().loadScene("Menu");
    // The first frame performs the load at its end, which creates the duplicate. The second gives
    // the duplicate's own deferred destruction a frame end to happen at.
    eng.headlessFrame();
    eng.headlessFrame();
    EXPECT_EQ(Keeper::instance->id, 1) << "the first controller stays";
    EXPECT_EQ(scene.findAll("GameManager").size(), 1u);
    EXPECT_EQ(eng.scenes().buildIndexOf("duel 1"), 1);
    Keeper::instance.reset();
}

TEST(Transform, WorldValuesThroughTheParentChain) {
    engine::Engine eng;
    auto& scene = eng.scene();
    auto& p = scene.createObject("p");
    p.transform().setLocalPosition({10, 0, 0});
    p.transform().setLocalRotation(90);
    p.transform().setLocalScale({2, 2, 1});
    auto& c = scene.createObject("c", &p);
    c.transform().setLocalPosition({1, 0, 0});
    // The local point (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2), then moved by
    // the parent's (10, 0) to (10, 2).
    EXPECT_NEAR(c.transform().position().x, 10, 1e-4);
    EXPECT_NEAR(c.transform().position().y, 2, 1e-4);
    EXPECT_NEAR(c.transform().rotation(), 90, 1e-4);
    EXPECT_FLOAT_EQ(c.transform().lossyScale().x, 2);
    // The way back: (10, 4) less the parent's position is (0, 4), turned back by 90 degrees is (4,
    // 0), and divided by the scale of 2 is (2, 0).
    c.transform().setPosition(engine::Vec3{10, 4, 0});
    EXPECT_NEAR(c.transform().localPosition().x, 2, 1e-4);
    c.setParent(nullptr);
    EXPECT_NEAR(c.transform().position().y, 4, 1e-4) << "re-parenting keeps the world pose";
}

}  // namespace
