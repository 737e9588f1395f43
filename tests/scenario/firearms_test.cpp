// The bow and the firearms in the real fight scene: the shot rhythm from the first allowed step,
// the Gun's reload pause, the bow's draw and dash, the bazooka's lift and kick, arrows sticking.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/weapons/arc.h"
#include "game/weapons/arrow.h"
#include "game/weapons/bazouka.h"
#include "game/weapons/gun.h"
#include "game/weapons/sniper.h"
#include "tests/scenario/duel_weapon_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

// The aim the tests hold, apart from the bazooka's downward case. Letting go is written as a frame
// with an empty stick and false, and that release is what sets off the flick.
constexpr Vec2 kRight{0.25f, 0};

// Each test loads a weapon by number, plays steps with hold, idle and frame, and reads the
// weapon's own counters in between. A step count in one line therefore depends on all the steps
// played above it.
class Firearms : public DuelWeaponTest {
protected:
    // The first fighter's weapon object of the weapon loaded (its behaviour's object).
    template <class T>
    T* weapon() {
        // The search takes in inactive objects, so the filter does the choosing. If several match,
        // the last one wins; if none does, the result stays null.
        T* w = nullptr;
        for (T* c : scene().findObjectsOfType<T>(true))
            if (!c->PlayerOneOrTwo && c->gameObject().activeInHierarchy()) w = c;
        return w;
    }
};

// One row of the rhythm table. A list of n gaps needs n + 1 recorded shots.
struct Rhythm {
    int id;
    const char* name;
    std::vector<int> gaps;  // steps between the first ordinary shots
};

// Held from the round's first step, each weapon shoots first on step 101 and then at its rhythm.
TEST_F(Firearms, OrdinaryShotsStartOnStep101AndKeepTheirRhythm) {
    const Rhythm cases[] = {
        {4, "Gun", {40, 40, 40, 110, 40}},  // a magazine of four, then the reload
        {21, "Sniper", {55, 55, 55, 55, 55}},
        {26, "Bazouka", {60, 60, 60, 60, 60}},
        {7, "Arc", {50, 50, 50, 50, 50}},
    };
    for (const Rhythm& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.id);
        hold(kRight, 1);  // the round's weapons are switched on in its first frame
        Firearm* w = nullptr;
        // Searching by the base type lets one loop body serve all four weapons.
        for (Firearm* f : scene().findObjectsOfType<Firearm>(true))
            if (!f->PlayerOneOrTwo && f->gameObject().activeInHierarchy()) w = f;
        ASSERT_NE(w, nullptr);
        std::vector<int> shots;
        int last = w->CoolDownShoot;
        // The slowest row is the bazooka's, with its sixth shot due at 101 + 5 * 60 = 401. The
        // bound of 520 leaves room for that and still ends the loop if a weapon never shoots.
        for (int i = 0; i < 520 && shots.size() < c.gaps.size() + 1; ++i) {
            hold(kRight, 1);
            // A shot shows as a fall in the counter from one step to the next, so last must be
            // refreshed on every pass. The step recorded is the weapon's own count, not i, which
            // starts later.
            if (w->CoolDownShoot < last) shots.push_back(w->timeFirsAtt);
            last = w->CoolDownShoot;
        }
        // This must stop the test on a short list, because the lines below index up to the last
        // gap plus one.
        ASSERT_EQ(shots.size(), c.gaps.size() + 1);
        EXPECT_EQ(shots[0], 101);
        // For the Gun the expected shots are 101, 141, 181, 221, 331 and 371: the fourth gap holds
        // the reload.
        for (std::size_t i = 0; i < c.gaps.size(); ++i) EXPECT_EQ(shots[i + 1] - shots[i], c.gaps[i]) << "gap " << i;
    }
}

TEST_F(Firearms, GunShotsLeaveAlongTheBarrelAndTheFlickFiresASpreadOfThree) {
    load(4);
    idle(110);
    auto* gun = weapon<Gun>();
    int flying = 0;
    for (int i = 0; i < 60; ++i) {
        hold(kRight, 1);
        // A shot is counted again on each step it is in flight, so the total is not a number of
        // shots and only being above zero means anything.
        for (auto& b : gun->arrow)
            if (b->activeSelf() && b->getComponent<engine::Rigidbody2D>()->velocity().x > 10) ++flying;
    }
    EXPECT_GT(flying, 0) << "shots fly towards the other fighter";
    frame({}, false);
    EXPECT_EQ(gun->Cooldown, 190);
    // This step and the 189 further down add up to the 190 of the cooldown. The sprite is black
    // after the first of them and coloured again after the last.
    idle(1);
    EXPECT_EQ(gun->gunsprite->color, Firearm::kBlack);
    std::vector<float> headings;
    // The order matters: the first heading is the middle shot, and the other two are measured
    // against it, one 10 degrees to each side.
    for (GameObject* o : {gun->SuperBullet.get(), gun->SuperBullet1.get(), gun->SuperBullet2.get()}) {
        ASSERT_TRUE(o->activeSelf());
        headings.push_back(o->transform().rotation());
    }
    EXPECT_NEAR(headings[1] - headings[0], 10, 1e-3);
    EXPECT_NEAR(headings[2] - headings[0], -10, 1e-3);
    idle(189);
    EXPECT_EQ(gun->gunsprite->color, Firearm::kSky) << "ready again in the first fighter's colour";
}

TEST_F(Firearms, BazookaFiredDownLiftsItsHolderAndFiredSidewaysKicksBack) {
    struct Case {
        Vec2 aim;
        int recul;
        bool lifts;
    };
    for (const Case c : {Case{{0.02f, -0.25f}, 35, true}, Case{kRight, 20, false}}) {
        // The recoil value differs between the two cases, so it is enough to tell which one
        // failed.
        SCOPED_TRACE(c.recul);
        load(26);
        untilReleased();
        auto* baz = weapon<Bazouka>();
        ASSERT_TRUE(baz && baz->SuperBullet && baz->rb);
        GameObject* torso = scene().find("Corps");
        ASSERT_NE(torso, nullptr);
        // Aim without shooting: the ordinary rockets need the aim, the flick ends it.
        hold(c.aim, 3);
        // Both starting points are taken before the release, since the kick begins with it.
        const float y0 = torso->transform().position().y;
        const float x0 = baz->rb->position().x;
        frame({}, false);
        EXPECT_EQ(baz->PowerRecul, c.recul);
        EXPECT_TRUE(baz->SuperBullet->activeSelf());
        // The recoil's momentum is let go when its moves end.
        float rise = -1e9f;
        // The highest point is kept rather than the final one, so a jump that has already come
        // down within the 30 steps still counts.
        for (int k = 0; k < 30; ++k) {
            idle(1);
            rise = std::max(rise, torso->transform().position().y - y0);
        }
        if (c.lifts) EXPECT_GT(rise, 0.5f) << "a rocket jump";
        else {
            EXPECT_LT(rise, 0.5f);
            EXPECT_LT(baz->rb->position().x, x0) << "kicked back, away from the shot";
        }
        idle(20);
        EXPECT_EQ(baz->rb->constraints(), engine::RigidbodyConstraints2D::None) << "released at 170";
    }
}

TEST_F(Firearms, BowDrawsBetweenArrowsAndItsDashLeavesTheFighterAGhostFor60Steps) {
    load(7);
    idle(110);
    auto* bow = weapon<Arc>();
    ASSERT_NE(bow, nullptr);
    ASSERT_EQ(bow->SuperBullet.size(), 5u) << "the round's spare arrows";
    hold(kRight, 1);
    EXPECT_EQ(bow->Cooldown, 30) << "an arrow at once after the pause";
    // These 30 steps use up the cooldown of 30 exactly, so the string is measured at full draw.
    hold(kRight, 30);
    EXPECT_EQ(bow->Cooldown, 0);
    const Vec2 nock = bow->ArcFil->getPosition(1).xy();
    // An undrawn string would run straight between its two ends, so the distance from their
    // midpoint to the string's middle point measures the draw.
    const Vec2 middle = (bow->AttachFil1->transform().position().xy() + bow->AttachFil2->transform().position().xy()) * 0.5f;
    EXPECT_GT((nock - middle).length(), 0.2f) << "the string is drawn back";
    frame({}, false);
    EXPECT_EQ(bow->CooldownUlt, 200);
    GameObject* head = scene().findAll("Tete", true).front();
    EXPECT_EQ(head->layer(), 20);
    EXPECT_FLOAT_EQ(head->getComponent<engine::SpriteRenderer>()->color.a, 0.35f);
    // The count starts at 1 for the release frame, which already shows the ghost layer. Sixty idle
    // steps follow, and the layer is back after the last, giving 61. The limit of 200 ends the
    // loop if the ghost state never does.
    int ghost = 1;
    while (head->layer() == 20 && ghost < 200) {
        idle(1);
        ++ghost;
    }
    EXPECT_EQ(ghost, 61);
}

TEST_F(Firearms, ArrowSticksAndVanishesSevenStepsAfterItsFirstTouchWhateverTouchesNext) {
    load(7);
    idle(110);
    auto* bow = weapon<Arc>();
    hold(kRight, 1);
    GameObject* shot = nullptr;
    for (auto& a : bow->SuperBullet)
        if (a->activeSelf()) shot = a.get();
    ASSERT_NE(shot, nullptr);
    auto* a = shot->getComponent<arrow>();
    idle(3);
    const Vec2 v = a->rb->velocity();
    // Rotation 0 means pointing up, hence the 90 taken off: an arrow flying straight right has a
    // flight angle of 0 and a rotation of -90.
    EXPECT_NEAR(shot->transform().rotation(), std::atan2(v.y, v.x) * engine::kRadToDeg - 90, 5) << "it points along its flight";
    GameObject* ground = scene().findAll("Corps d", true).front();
    // The handler is called directly with only the touched object filled in, so the step of the
    // first touch is known exactly.
    engine::Collision2D touch;
    touch.gameObject = ground;
    a->onCollisionEnter2D(touch);
    EXPECT_TRUE(a->HasTouch);
    EXPECT_EQ(a->TimeDestroy, 8);
    EXPECT_TRUE(a->rb->freezeRotation());
    int gone = 0;
    for (int step = 1; step <= 10 && !gone; ++step) {
        if (step == 3) a->onCollisionEnter2D(touch);  // a second touch keeps the count-down
        // The position is read before the step, because the explosion is compared with where the
        // arrow was just before it vanished.
        const Vec2 at = shot->transform().position().xy();
        idle(1);
        if (!shot->activeSelf()) {
            gone = step;
            ASSERT_TRUE(a->shootExplosion && a->shootExplosion->activeSelf());
            EXPECT_LT((a->shootExplosion->transform().position().xy() - at).length(), 1.5f);
        }
    }
    EXPECT_EQ(gone, 7);
}

}  // namespace
}  // namespace game
