/*
 * Stresses the physics world's own lists of bodies, colliders, joints and touches, and the
 * callbacks driven by them. One test changes the scene from inside callbacks and after each frame
 * compares the lists with the scene and with Box2D; others check which handlers receive stays and
 * that event order repeats between runs. The last one drives ContactIndex alone against a
 * std::map. Most of the scenes are built on a local Engine and PhysicsWorld, so that every case
 * starts from an empty world.
 */
#include <box2d/box2d.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "engine/physics/contact_index.h"
#include "engine/physics/hinge_joint2d.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

// The world's lists against the scene and Box2D: one entry per live body, collider and joint,
// and exactly Box2D's touching contacts as touches.
void expectRegistriesAgree(Scene& scene, PhysicsWorld& world) {
    std::size_t bodies = 0, colliders = 0, joints = 0;
    for (Component* c : scene.allComponents()) {
        // A Rigidbody2D counts only while it has a Box2D body. Colliders and joints count as soon
        // as the component exists, whatever its state.
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c)) bodies += rb->body() != nullptr;
        colliders += dynamic_cast<Collider2D*>(c) != nullptr;
        joints += dynamic_cast<Joint2D*>(c) != nullptr;
    }
    EXPECT_EQ(world.bodyCount(), bodies);
    EXPECT_EQ(world.colliderCount(), colliders);
    EXPECT_EQ(world.jointCount(), joints);
    // Contacts are compared by address, which works because nothing steps the world between
    // filling the two sets. A set hides duplicates, so the touch count is compared as well: a
    // contact listed twice would pass the set comparison but not that one.
    std::set<const b2Contact*> touching, listed;
    for (const b2Contact* c = world.box2d().GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) touching.insert(c);
    world.forEachTouch([&listed](const PhysicsWorld::Touch& t) {
        listed.insert(t.contact);
        EXPECT_TRUE(t.a->isTouching(*t.b));
    });
    EXPECT_EQ(listed, touching);
    EXPECT_EQ(world.touchCount(), touching.size());
}

// Every receiver sees each partner enter before it stays or exits, and exits no more often than it
// entered. (A collider destroyed takes its pending exits with it, on both sides, so a partner may
// enter again without an exit between.)
void expectWellFormed(const Recorder& rec) {
    // Keyed by the partner's name, so partners of one receiver need distinct names. The T: and C:
    // prefixes keep trigger and collision phases with the same partner apart.
    std::map<std::string, int> inside;
    for (const auto& e : rec.log) {
        const bool trigger = e.what.starts_with("trigger");
        const std::string key = (trigger ? "T:" : "C:") + e.other;
        // The prefix "trigger " is 8 characters long, so "trigger enter" becomes "enter". A "joint
        // break" entry matches none of the phases and is ignored.
        const std::string phase = trigger ? e.what.substr(8) : e.what;
        if (phase == "enter") ++inside[key];
        if (phase == "stay") {
            // Indexing creates a missing partner with 0, so a stay without any enter fails here.
            EXPECT_GT(inside[key], 0) << "stay of " << key << " outside";
        } else if (phase == "exit") {
            // Enter, enter, exit leaves 1 and passes; an exit that comes first gives -1 and fails.
            // A count still above zero at the end of the log is accepted.
            EXPECT_GE(--inside[key], 0) << "exit of " << key << " without an enter";
        }
    }
}

// Does one thing to the scene from inside one kind of physics callback, the first time it comes.
class Meddler : public Recorder {
    ENGINE_COMPONENT("Meddler")
public:
    // Must equal one of the strings passed to fire, such as "trigger enter"; with any other text
    // act never runs.
    std::string when;
    std::function<void(GameObject& self, Collider2D& other)> act;

    // In every override the base class logs first and the action follows, so the log already holds
    // the event when the action destroys or changes something.
    void onCollisionEnter2D(const Collision2D& c) override {
        Recorder::onCollisionEnter2D(c);
        fire("enter", *c.collider);
    }
    void onCollisionStay2D(const Collision2D& c) override {
        Recorder::onCollisionStay2D(c);
        fire("stay", *c.collider);
    }
    void onCollisionExit2D(const Collision2D& c) override {
        Recorder::onCollisionExit2D(c);
        fire("exit", *c.collider);
    }
    void onTriggerEnter2D(Collider2D& o) override {
        Recorder::onTriggerEnter2D(o);
        fire("trigger enter", o);
    }
    void onTriggerStay2D(Collider2D& o) override {
        Recorder::onTriggerStay2D(o);
        fire("trigger stay", o);
    }
    void onTriggerExit2D(Collider2D& o) override {
        Recorder::onTriggerExit2D(o);
        fire("trigger exit", o);
    }

private:
    // The action is moved into a local before it runs, because it may destroy this component, and
    // the function being executed must not go away with it. Clearing act beforehand also makes any
    // callback raised by the action find nothing to run, which keeps it to a single call.
    void fire(const char* what, Collider2D& other) {
        if (!act || when != what) return;
        auto once = std::move(act);
        act = nullptr;
        once(gameObject(), other);
    }
};

// Counts collision stays only, or trigger stays only.
class CollisionStays : public Component {
    ENGINE_COMPONENT("CollisionStays")
public:
    int count = 0;
    void onCollisionStay2D(const Collision2D&) override { ++count; }
};
// Separate from CollisionStays so that an object can have a handler for one kind of stay and none
// for the other.
class TriggerStays : public Component {
    ENGINE_COMPONENT("TriggerStays")
public:
    int count = 0;
    void onTriggerStay2D(Collider2D&) override { ++count; }
};

using RegistriesTest = PhysicsTest;

// No object starts on this layer; only the "move to an ignored layer" action puts the ball there.
constexpr int kIgnoredLayer = 13;

// Runs 13 actions at 6 moments, 78 small worlds in all. In each the ball falls through a trigger
// zone onto a base and is later kicked off, so that all six kinds of callback come up, and its
// Meddler performs the action at the first one that matches.
TEST_F(RegistriesTest, CallbacksMayChangeTheWorldInAnyWayAtAnyPoint) {
    struct Action {
        const char* name;
        std::function<void(GameObject& self, Collider2D& other)> run;
    };
    // Numbers the spawned objects so that their names differ, as expectWellFormed tells partners
    // apart by name.
    int spawned = 0;
    auto spawn = [&spawned](Scene& s, Vec2 at) {
        GameObject& o = s.createObject("spawn" + std::to_string(spawned++));
        o.transform().setPosition(Vec3{at});
        o.addComponent<Rigidbody2D>().setSleepingAllowed(false);
        o.addComponent<BoxCollider2D>().setSize({0.6f, 0.6f});
        o.addComponent<Recorder>();
    };
    const Action actions[] = {
        {"destroy itself", [](GameObject& self, Collider2D&) { self.scene().destroy(self); }},
        {"destroy the other", [](GameObject& self, Collider2D& other) { self.scene().destroy(other.gameObject()); }},
        {"destroy both", [](GameObject& self, Collider2D& other) {
             // The other goes first, while self is still needed to reach the scene.
             self.scene().destroy(other.gameObject());
             self.scene().destroy(self);
         }},
        {"spawn a body on top of itself",
         [&spawn](GameObject& self, Collider2D&) { spawn(self.scene(), self.transform().position().xy()); }},
        {"spawn a body clear of everything",
         [&spawn](GameObject& self, Collider2D&) { spawn(self.scene(), self.transform().position().xy() + Vec2{6, 0}); }},
        {"disable its collider", [](GameObject& self, Collider2D&) { self.getComponent<Collider2D>()->setEnabled(false); }},
        {"deactivate itself", [](GameObject& self, Collider2D&) { self.setActive(false); }},
        {"move to an ignored layer", [](GameObject& self, Collider2D&) { self.setLayer(kIgnoredLayer); }},
        {"pin itself to the other", [](GameObject& self, Collider2D& other) {
             // The zone has no Rigidbody2D, so the trigger moments also cover a hinge to a partner
             // without a body.
             auto& hinge = self.addComponent<HingeJoint2D>();
             hinge.setConnectedBody(other.attachedRigidbody());
         }},
        {"destroy its body", [](GameObject& self, Collider2D&) { self.scene().destroy(*self.getComponent<Rigidbody2D>()); }},
        // The new shape sits clear of what the old one touches, so no partner sees the ball twice.
        {"swap its collider", [](GameObject& self, Collider2D&) {
             self.scene().destroy(*self.getComponent<Collider2D>());
             auto& circle = self.addComponent<CircleCollider2D>();
             circle.setRadius(0.3f);
             circle.setOffset({0, 3});
         }},
        {"grow", [](GameObject& self, Collider2D&) { self.transform().setLocalScale({1.5f, 1.5f, 1}); }},
        {"give the other a stay handler",
         [](GameObject&, Collider2D& other) { other.gameObject().addComponent<CollisionStays>(); }},
    };
    const char* moments[] = {"enter", "stay", "exit", "trigger enter", "trigger stay", "trigger exit"};
    // Set once, before any world is built, and for all 32 layers including the ignored one itself.
    // Moving the ball to this layer should therefore end whatever it touches.
    for (int ignored = 0; ignored < 32; ++ignored) Physics2D::IgnoreLayerCollision(kIgnoredLayer, ignored);

    for (const Action& action : actions) {
        for (const char* when : moments) {
            SCOPED_TRACE(std::string(action.name) + " on " + when);
            Engine e;
            PhysicsWorld w(e);
            Scene& s = e.scene();
            GameObject& g = s.createObject("ground");
            g.transform().setPosition(Vec3{0, -0.5f});
            g.addComponent<BoxCollider2D>().setSize({30, 1});
            g.addComponent<Recorder>();
            // Bystanders keep touches before and after the meddler's in the lists.
            for (int i = 0; i < 3; ++i) {
                // The centres land at x = -4, -1.5 and 1. Sleeping is off for every body in this
                // scene, so they go on being simulated for the whole run.
                GameObject& b = s.createObject("bystander" + std::to_string(i));
                b.transform().setPosition(Vec3{-4.0f + 2.5f * static_cast<float>(i), 0.5f});
                b.addComponent<Rigidbody2D>().setSleepingAllowed(false);
                b.addComponent<BoxCollider2D>();
                b.addComponent<Recorder>();
            }
            GameObject& base = s.createObject("base");
            base.transform().setPosition(Vec3{0, 0.5f});
            base.addComponent<Rigidbody2D>().setSleepingAllowed(false);
            base.addComponent<BoxCollider2D>();
            base.addComponent<Recorder>();
            GameObject& zone = s.createObject("zone");
            // The zone spans y 2.25 to 2.75. The ball starts at y = 4 with radius 0.4, so its
            // lowest point is 3.6 and it has to fall before the trigger enter comes.
            zone.transform().setPosition(Vec3{0, 2.5f});
            auto& area = zone.addComponent<BoxCollider2D>();
            area.setSize({2, 0.5f});
            area.setIsTrigger(true);
            zone.addComponent<Recorder>();
            // Falls through the zone onto the base; with a kick sideways later it rolls off again.
            GameObject& ball = s.createObject("ball");
            ball.transform().setPosition(Vec3{0, 4});
            auto& rb = ball.addComponent<Rigidbody2D>();
            rb.setSleepingAllowed(false);
            ball.addComponent<CircleCollider2D>().setRadius(0.4f);
            auto& meddler = ball.addComponent<Meddler>();
            meddler.when = when;
            // Without this flag a run in which the chosen moment never came would pass without
            // having tested anything.
            bool fired = false;
            meddler.act = [&fired, &action](GameObject& self, Collider2D& other) {
                fired = true;
                action.run(self, other);
            };
            // The action may destroy the ball, after which the plain reference can no longer be
            // used. This one is tested before each use.
            const Ref<GameObject> ballRef(ball);
            for (int frame = 0; frame < 150; ++frame) {
                // By frame 90 the ball has had time to settle; the sideways velocity takes it off
                // the base and brings the collision exit. The body is looked up afresh because one
                // action destroys only the Rigidbody2D and leaves the ball alive.
                if (frame == 90 && ballRef) {
                    if (auto* body = ballRef->getComponent<Rigidbody2D>()) body->setVelocity({6, 3});
                }
                e.headlessFrame();
                // Checked after every frame, so a mismatch shows up in the frame that caused it.
                // The loop then stops rather than repeat the same failure for the remaining
                // frames.
                expectRegistriesAgree(s, w);
                if (HasFailure()) break;
            }
            EXPECT_TRUE(fired);
            // Covers the recorders still in the scene, the Meddler among them as it derives from
            // Recorder. The log of a destroyed object is gone and cannot be checked.
            for (Component* c : s.allComponents())
                if (auto* rec = dynamic_cast<Recorder*>(c)) expectWellFormed(*rec);
            // HasFailure stays true for the rest of the test, so later combinations would stop
            // after one frame and only add noise.
            if (HasFailure()) return;
        }
    }
}

// Each case rests or overlaps one box with a floor for 80 steps and counts the stays of a single
// handler. The cases vary where the handler sits, when it is added and whether its kind matches
// the contact.
TEST_F(RegistriesTest, StaysReachTheirHandlersWhereverAndWheneverTheyAreAdded) {
    enum class Where { Collider, BodyObject, Other };
    struct Case {
        const char* name;
        bool trigger;      // the box rests on a trigger strip instead of the ground
        bool triggerKind;  // the handler counts trigger stays
        // Collider and BodyObject both put the handler on root. They differ in where the box shape
        // goes: on root itself, or on a child named part.
        Where where;
        int addedAtStep;   // 0: from the start
        // The handler is switched off, yet its row expects stays all the same: being disabled does
        // not stop these callbacks.
        bool disabled;
        bool expectStays;
    };
    const Case cases[] = {
        {"on the collider's object", false, false, Where::Collider, 0, false, true},
        {"on the body's object, collider on a child", false, false, Where::BodyObject, 0, false, true},
        {"on the other side", false, false, Where::Other, 0, false, true},
        {"added while touching", false, false, Where::Collider, 40, false, true},
        {"added to the other side while touching", false, false, Where::Other, 40, false, true},
        {"disabled", false, false, Where::Collider, 0, true, true},
        {"trigger handler on a solid contact", false, true, Where::Collider, 0, false, false},
        {"solid handler on a trigger contact", true, false, Where::Collider, 0, false, false},
        {"trigger handler on a trigger contact", true, true, Where::Collider, 0, false, true},
        {"trigger handler added while overlapping", true, true, Where::Other, 40, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        PhysicsWorld w(e);
        Scene& s = e.scene();
        GameObject& floor = s.createObject("floor");
        floor.transform().setPosition(Vec3{0, -0.5f});
        auto& floorShape = floor.addComponent<BoxCollider2D>();
        floorShape.setSize({20, 1});
        floorShape.setIsTrigger(c.trigger);
        GameObject& root = s.createObject("root");
        root.transform().setPosition(Vec3{0, c.trigger ? 0.0f : 0.5f});  // overlapping, or resting
        auto& rb = root.addComponent<Rigidbody2D>();
        rb.setSleepingAllowed(false);
        // A trigger floor does not hold the box up, so without gravity it stays where it was
        // placed, centred on the floor's top edge and overlapping it.
        if (c.trigger) rb.setGravityScale(0);
        GameObject& part = c.where == Where::BodyObject ? s.createObject("part", &root) : root;
        part.addComponent<BoxCollider2D>();
        GameObject& target = c.where == Where::Other ? floor : root;
        Component* handler = nullptr;
        auto add = [&] {
            if (c.triggerKind) handler = &target.addComponent<TriggerStays>();
            else handler = &target.addComponent<CollisionStays>();
            handler->setEnabled(!c.disabled);
        };
        if (c.addedAtStep == 0) add();
        for (int i = 0; i < 80; ++i) {
            // The second condition keeps a handler that was added before the loop from being added
            // again at i = 0.
            if (i == c.addedAtStep && c.addedAtStep > 0) add();
            e.fixedStep();
        }
        ASSERT_NE(handler, nullptr);
        // The cast relies on triggerKind, the same flag that chose the handler's type in add.
        const int count = c.triggerKind ? static_cast<TriggerStays*>(handler)->count : static_cast<CollisionStays*>(handler)->count;
        if (c.expectStays) {
            // One a step from the step after it was added (or after the touch began).
            EXPECT_GE(count, 80 - std::max(c.addedAtStep, 1) - 3);
            // A handler added at step 40 must count 37 to 40 stays, one present from the start 76
            // to 80. The lower bound leaves room for the steps in which the touch begins; the
            // upper one fails if a step delivers two stays.
            EXPECT_LE(count, 80 - c.addedAtStep);
        } else {
            EXPECT_EQ(count, 0);
        }
    }
}

// Logs every callback of the pile, all receivers into one list.
class Journal : public Component {
    ENGINE_COMPONENT("Journal")
public:
    struct Line {
        std::int64_t step;
        int phase;  // 0 enter, 1 stay, 2 exit
        int self, other;
        // Compares all four fields, which lets two whole runs be compared as vectors.
        bool operator==(const Line&) const = default;
    };
    // Not owned, and has to be set before the first step, since add writes through it unchecked.
    std::vector<Line>* lines = nullptr;
    // Stands for the object in the log, as addresses would differ between runs. The ground keeps 0
    // and the pile gets 1 to 16 in creation order.
    int rank = 0;
    void onCollisionEnter2D(const Collision2D& c) override { add(0, *c.collider); }
    void onCollisionStay2D(const Collision2D& c) override { add(1, *c.collider); }
    void onCollisionExit2D(const Collision2D& c) override { add(2, *c.collider); }

private:
    void add(int phase, Collider2D& other) {
        // Every collider that can touch a Journal's object needs a Journal on its own object too,
        // because the lookup is dereferenced without a check.
        lines->push_back({PhysicsWorld::current()->stepCount(), phase, rank, other.getComponent<Journal>()->rank});
    }
};

TEST_F(RegistriesTest, EventOrderIsFixedAndFollowsTheStepsPhases) {
    auto run = [](int padding) {
        // Different heap layouts between runs: the order must not follow addresses.
        std::vector<std::unique_ptr<char[]>> pad;
        // The blocks grow from 48 bytes in steps of 16 and stay allocated until the run ends, so
        // they shift where the objects created below are placed.
        for (int i = 0; i < padding; ++i) pad.push_back(std::make_unique<char[]>(static_cast<std::size_t>(48 + i * 16)));
        std::vector<Journal::Line> lines;
        Engine e;
        PhysicsWorld w(e);
        Scene& s = e.scene();
        GameObject& g = s.createObject("g");
        g.transform().setPosition(Vec3{0, -0.5f});
        g.addComponent<BoxCollider2D>().setSize({6, 1});
        auto& gj = g.addComponent<Journal>();
        gj.lines = &lines;
        // Makes four columns 0.55 apart and four rows 0.7 apart; i / 4 is an integer division that
        // gives the row. Boxes and circles alternate, each turned 13 degrees further than the
        // last, so the pile tumbles and contacts keep beginning and ending.
        for (int i = 0; i < 16; ++i) {
            GameObject& o = s.createObject("p");
            o.transform().setPosition(Vec3{(i % 4) * 0.55f - 0.8f, 0.5f + (i / 4) * 0.7f});
            o.transform().setRotation(i * 13.0f);
            o.addComponent<Rigidbody2D>().setSleepingAllowed(false);
            if (i % 2) o.addComponent<CircleCollider2D>().setRadius(0.25f);
            else o.addComponent<BoxCollider2D>().setSize({0.5f, 0.4f});
            auto& j = o.addComponent<Journal>();
            j.lines = &lines;
            j.rank = i + 1;
        }
        for (int i = 0; i < 150; ++i) e.fixedStep();
        return lines;
    };
    const auto first = run(0);
    const auto second = run(300);
    // Makes sure the comparison covers a busy log; two empty ones would be equal as well.
    ASSERT_GT(first.size(), 500u);
    EXPECT_EQ(first, second);

    // Within a step: enters, then stays, then exits. Enters go by the pair's creation order;
    // stays by the order the touches began, so a pair that began earlier stays first.
    std::map<std::pair<int, int>, std::int64_t> began;
    // Puts the lower rank first, so the lines of both receivers, such as (5, 2) and (2, 5), give
    // the same key.
    auto key = [](const Journal::Line& l) { return std::make_pair(std::min(l.self, l.other), std::max(l.self, l.other)); };
    for (std::size_t i = 1; i < first.size(); ++i) {
        const auto& prev = first[i - 1];
        const auto& line = first[i];
        // Has to come before the step check, or an enter that opens a new step would be missed. A
        // pair that parts and meets again takes the later step.
        if (line.phase == 0) began[key(line)] = line.step;
        if (line.step != prev.step) continue;
        EXPECT_LE(prev.phase, line.phase) << "step " << line.step;
        if (prev.phase == 0 && line.phase == 0) {
            // Equal keys are allowed, because both sides of a pair log the same enter.
            EXPECT_LE(key(prev), key(line));
        }
        if (prev.phase == 1 && line.phase == 1) {
            // Touches that began in the same step are equal here, so their order among themselves
            // is left open.
            EXPECT_LE(began[key(prev)], began[key(line)]);
        }
    }
}

TEST(ContactIndexTest, FindsEveryKeyThroughInsertsAndErasesInAnyOrder) {
    // Keys close together in memory, as contacts from one pool are, and far apart.
    std::vector<char> pool(4096);
    std::vector<const void*> keys;
    // Keys lie 16 bytes apart and wrap after 256 of them. Each wrap adds one byte, so key 256 is
    // the pool's start plus 1 and all 700 stay distinct.
    for (int i = 0; i < 700; ++i) keys.push_back(&pool[static_cast<std::size_t>((i * 16) % 4096)] + (i / 256));
    ContactIndex index;
    std::map<const void*, std::uint32_t> expected;
    // Raised before every write, so no value is used twice and a stale one cannot pass for the
    // current one.
    std::uint32_t next = 0;
    for (int round = 0; round < 6; ++round) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // As 7 divides 700, a round visits 100 keys seven times each, and the round's offset
            // moves it to a different hundred. Within one round each visited key is thus inserted,
            // updated and erased.
            const void* k = keys[(i * 7 + static_cast<std::size_t>(round) * 131) % keys.size()];
            if (expected.count(k)) {
                // The map decides the call: insert is used only for absent keys, update and erase
                // only for present ones.
                if ((i + static_cast<std::size_t>(round)) % 3 == 0) {
                    index.erase(k);
                    expected.erase(k);
                } else {
                    index.update(k, ++next);
                    expected[k] = next;
                }
            } else {
                index.insert(k, ++next);
                expected[k] = next;
            }
        }
        ASSERT_EQ(index.size(), expected.size());
        // Looks up all 700 keys, not just those touched in this round, so an erase that loses some
        // other key is noticed. Absent keys must give kNone.
        for (const void* k : keys) {
            auto it = expected.find(k);
            EXPECT_EQ(index.find(k), it == expected.end() ? ContactIndex::kNone : it->second);
        }
    }
}

}  // namespace
}  // namespace physics_test
