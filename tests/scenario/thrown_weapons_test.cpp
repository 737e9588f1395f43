// Thrown and returning weapons in the real fight scene: the boomerang's flight, catch and return
// pulls, the flail's freeze, the rocket punch, the shuriken's throws and dash, the bomb's pool,
// fuse and blast.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/hinge_joint2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/fighter/collision_weapon.h"
#include "game/fighter/destroy_in_time.h"
#include "game/weapons/bomb.h"
#include "game/weapons/bomb_explosion.h"
#include "game/weapons/boomerang.h"
#include "game/weapons/explosion.h"
#include "game/weapons/gauntlet.h"
#include "game/weapons/shuriken.h"
#include "game/weapons/yoyo.h"
#include "tests/scenario/duel_weapon_fixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kRight{0.25f, 0};

// The number given to load selects the weapon under test: 6 the flail, 8 the boomerang, 9 the
// gauntlet, 15 the bomb, 28 the shuriken. Each test then idles 110 steps before touching the
// stick.
class ThrownWeapons : public DuelWeaponTest {};

// A contact of `self` with `other`, as the physics reports it, at one point.
engine::Collision2D contactWith(GameObject& other, Vec2 point) {
    // Only the other object, one point and the count are filled in; the remaining fields keep
    // their defaults, so a handler tested this way must not depend on them.
    engine::Collision2D c;
    c.gameObject = &other;
    c.points[0].point = point;
    c.contactCount = 1;
    return c;
}

TEST_F(ThrownWeapons, BoomerangIsNotCaughtInTheFirst20StepsAndThenAsSoonAsItIsNearTheHand) {
    load(8);
    idle(110);
    auto* boom = on<Boomerang>("Boot1");
    ASSERT_NE(boom, nullptr);
    ASSERT_TRUE(boom->BoomGrab && boom->BoomGrab->enabled());
    flick(kRight);
    ASSERT_FALSE(boom->BoomGrab->enabled()) << "the flick throws it";
    EXPECT_FLOAT_EQ(boom->BoomStat->DAMAGE, 0.15f);
    // Even right beside the hand it is not caught while the first 20 steps run.
    auto* body = boom->rb.get();
    int caughtAt = 0;
    // The flick has already used up flight step 1, so loop step n is flight step n + 1 and a catch
    // at loop step 20 falls on flight step 21. The limit of 120 ends the loop if no catch comes,
    // leaving caughtAt at 0.
    for (int step = 1; step <= 120 && !caughtAt; ++step) {
        if (step <= 20) body->setPosition(boom->bras->transform().position().xy() + Vec2{1, 0});
        // Read before stepping, because this is the count the catch is decided on during the step.
        const int before = boom->timeToRetakeBoomerang;
        idle(1);
        if (boom->BoomGrab->enabled()) {
            caughtAt = step;
            EXPECT_EQ(before, 20) << "caught at step " << step;
        }
    }
    // The throw's own step is the first of the 20.
    EXPECT_EQ(caughtAt, 20) << "held near the hand until then, it is caught on the 21st step of its flight";
    EXPECT_FLOAT_EQ(boom->BoomStat->chocpowerWeapon, 11.5f);
    // Damage is 0.15 in flight and 0.145 once back in the hand, so the catch has to restore the
    // held values.
    EXPECT_FLOAT_EQ(boom->BoomStat->DAMAGE, 0.145f);
}

TEST_F(ThrownWeapons, BoomerangReturnPullsComeOnlyAfterATouchAndRepeatEvery38Steps) {
    struct Case {
        const char* touched;  // an opponent's limb, or its weapon
        int firstPull;
    };
    // A touched limb delays the first pull by 40 steps more than a touched weapon, 78 against 38.
    // With a period of 38 the pulls fall on steps 78, 116 and 154, or 38, 76 and 114, all within
    // the 200 steps watched.
    for (const Case c : {Case{"Corps d", 78}, Case{"Boot2", 38}}) {
        SCOPED_TRACE(c.touched);
        load(8);
        idle(110);
        auto* boom = on<Boomerang>("Boot1");
        GameObject* other = scene().findAll(c.touched, true).front();
        flick(kRight);
        std::vector<int> pulls;
        // A pull is recognised by its log line. The stored -1 carries no meaning; the growth of
        // the list during a single step is what dates the pull.
        const int sink = engine::Log::addSink([&](std::string_view line) {
            if (line == "BOOMERANG RETOURNE") pulls.push_back(-1);
        });
        // Has to run before every step: a boomerang that drifts close to the hand would be caught,
        // and the flight would end before the pulls could be counted.
        auto keepAway = [&] { boom->rb->setPosition(boom->bras->transform().position().xy() + Vec2{9, 3}); };
        // Flying untouched: no pull at all.
        for (int i = 0; i < 100; ++i) {
            keepAway();
            idle(1);
        }
        // The 100 untouched steps outlast the longer first delay of 78, so a timer started by the
        // throw itself would already have shown up here.
        EXPECT_TRUE(pulls.empty());
        // Calls the handler directly, which fixes the step of the touch exactly; a real collision
        // would make the counts below depend on the flight path.
        boom->onCollisionEnter2D(contactWith(*other, boom->transform().position().xy()));
        EXPECT_EQ(boom->gameObject().layer(), 20) << "it passes through for a moment";
        std::vector<int> at;
        for (int step = 1; step <= 200; ++step) {
            keepAway();
            const std::size_t before = pulls.size();
            idle(1);
            if (pulls.size() > before) at.push_back(step);
        }
        // The sink refers to the local list, so it must go before the ASSERT below, which can
        // leave the test early.
        engine::Log::removeSink(sink);
        ASSERT_GE(at.size(), 3u);
        EXPECT_EQ(at[0], c.firstPull);
        EXPECT_EQ(at[1] - at[0], 38);
        EXPECT_EQ(at[2] - at[1], 38);
        EXPECT_EQ(boom->gameObject().layer(), 9) << "back on its own layer";
    }
}

TEST_F(ThrownWeapons, BoomerangSpeedIsClampedTo50EvenAfterAHugePull) {
    load(8);
    idle(110);
    auto* boom = on<Boomerang>("Boot1");
    flick(kRight);
    // This velocity has length 500, ten times the limit, so the clamp has real work to do even
    // before the pull is added.
    boom->rb->setVelocity({400, 300});
    boom->timeRecoverBoomerang = 3;  // the pull lands in this step, from far away
    boom->rb->setPosition(boom->bras->transform().position().xy() + Vec2{-20, 8});
    idle(1);
    EXPECT_GT(boom->Veloce, 50) << "the speed before the clamp";
    // One world step after the clamp adds at most the spring's and gravity's share.
    EXPECT_LE(boom->rb->velocity().length(), 50 + 4.0f);
    // A second step shows that the speed stays limited and does not climb again after the pull.
    idle(1);
    EXPECT_LE(boom->rb->velocity().length(), 50 + 4.0f);
}

TEST_F(ThrownWeapons, FlailHeadBurstsAndHangsFrozenFor50Steps) {
    load(6);
    idle(110);
    auto* flail = on<Yoyo>("Yoyo1");
    ASSERT_NE(flail, nullptr);
    hold({0, 0.25f}, 20);
    // The burst comes from letting go: 20 steps of hold, then one frame with the stick at rest.
    frame({}, false);
    EXPECT_EQ(flail->Cooldown, 200);
    EXPECT_TRUE(flail->ExplosionYoyo->activeSelf());
    EXPECT_TRUE(flail->ExplosionYoyoCollider->activeSelf());
    const Vec2 at = flail->rb->position();
    // Starts at 1 because the release frame is itself a frozen step. Counting the cooldown values
    // 200 down to 151 gives the 50 expected below.
    int frozen = 1;
    // The stick keeps pulling: the head must not move while it hangs.
    while (flail->Cooldown > 150) {
        hold({0.25f, 0}, 1);
        // Checked again after the step, since the one that brings the cooldown to 150 also frees
        // the head and must not count as frozen.
        if (flail->Cooldown > 150) {
            ++frozen;
            EXPECT_EQ(flail->rb->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
            EXPECT_LT((flail->rb->position() - at).length(), 1e-3f);
        }
    }
    EXPECT_EQ(frozen, 50);
    EXPECT_EQ(flail->rb->constraints(), engine::RigidbodyConstraints2D::None);
    hold({0.25f, 0}, 10);
    EXPECT_GT((flail->rb->position() - at).length(), 0.05f) << "steered again";
}

TEST_F(ThrownWeapons, GauntletGlovesChargeFlyOffAsPunchesAndComeBack) {
    load(9);
    idle(110);
    auto* g = on<Gauntlet>("Punch1");
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->AutreGloves && g->PunchJet1 && g->PunchJet2);
    flick(kRight);
    EXPECT_EQ(g->UltTime, 149);
    EXPECT_EQ(g->imageGant->color, engine::Color::black());
    auto* sprite = g->getComponent<engine::SpriteRenderer>();
    int hiddenFor = 0;
    bool flew = false;
    // The countdown stands at 149 after the flick, so 80 more steps take it to 69, past the whole
    // stretch in which the gloves are hidden.
    for (int i = 0; i < 80; ++i) {
        idle(1);
        if (!sprite->enabled()) ++hiddenFor;
        // Sampled at a single count, just after the gloves vanish at 119, when the punches have
        // been launched and still have their speed.
        if (g->UltTime == 118) {
            flew = g->PunchJet1->activeSelf() && g->PunchJet2->activeSelf() &&
                   g->PunchJet1->getComponent<engine::Rigidbody2D>()->velocity().x > 5;
        }
    }
    EXPECT_TRUE(flew) << "both punches fly along the aim";
    EXPECT_EQ(hiddenFor, 39) << "gloves gone from 119 down to 80";
    EXPECT_TRUE(sprite->enabled());
}

TEST_F(ThrownWeapons, ShurikenThrowsThreeStarsAndTheFourthFlickIsTheDash) {
    load(28);
    idle(110);
    auto* s = on<Shuriken>("Shuriken1");
    ASSERT_NE(s, nullptr);
    auto* head = scene().findAll("Tete", true).front();
    for (int throwNo = 1; throwNo <= 3; ++throwNo) {
        flick({0.2f, 0.1f});
        EXPECT_EQ(s->NumberShuriken, throwNo);
        EXPECT_TRUE(s->Montagne->activeSelf());
        EXPECT_EQ(s->FireCooldown, 0);
        // Leaves 50 steps between flicks so that each counts as a throw of its own; the third one
        // arms the dash.
        idle(50);
    }
    EXPECT_TRUE(s->FireCooldownIndic->activeSelf()) << "the dash is ready";
    flick(kRight);
    EXPECT_EQ(s->NumberShuriken, 0);
    EXPECT_FALSE(s->FireCooldownIndic->activeSelf());
    // During the dash the fighter is out of play: the head moves to layer 20, where the boomerang
    // also goes to pass through things, its sprite turns fully transparent and the weapon's
    // collider is off.
    EXPECT_EQ(head->layer(), 20);
    EXPECT_FLOAT_EQ(head->getComponent<engine::SpriteRenderer>()->color.a, 0);
    EXPECT_TRUE(s->fire->activeSelf());
    auto* collider = s->getComponent<engine::Collider2D>();
    EXPECT_FALSE(collider->enabled());
    int back = 1;  // the flick's step is the first
    // The collider coming back on marks the end of the dash; the limit of 300 keeps a dash that
    // never ends from hanging the test.
    while (!collider->enabled() && back < 300) {
        idle(1);
        ++back;
    }
    EXPECT_EQ(back, 118);
    EXPECT_EQ(head->layer(), 8);
    EXPECT_FLOAT_EQ(head->getComponent<engine::SpriteRenderer>()->color.a, 1);
    EXPECT_FALSE(s->fire->activeSelf());
}

TEST_F(ThrownWeapons, BombWithItsWholePoolInFlightIsNotThrownButSpendsCooldownAndSound) {
    load(15);
    idle(110);
    auto* b = on<bomb>("Bomb1");
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->SuperBullet.size(), 3u);
    std::vector<Vec2> where;
    for (auto& o : b->SuperBullet) {
        o->setActive(true);
        // A fuse running out during the flick would return a bomb to the pool and let the throw
        // succeed.
        o->getComponent<DestroyInTime>()->time = -1000;  // long fuses
        where.push_back(o->transform().position().xy());
    }
    // Sound counts add up over the whole test, so only the difference from this value is
    // meaningful.
    const std::size_t sounds = sound_->count("whoosh");
    flick(kRight);
    EXPECT_EQ(b->Cooldown, 90);
    EXPECT_EQ(sound_->count("whoosh"), sounds + 1);
    for (std::size_t i = 0; i < where.size(); ++i)
        EXPECT_LT((b->SuperBullet[i]->transform().position().xy() - where[i]).length(), 1.0f) << "no bomb was thrown";
}

TEST_F(ThrownWeapons, ThrownBombBangsWhenItsFuseEndsAndItsBlastGrowsUntilItMeetsAFighter) {
    load(15);
    idle(110);
    auto* b = on<bomb>("Bomb1");
    flick(kRight);
    GameObject* thrown = nullptr;
    // Only a bomb in flight is active, so the active member of the pool is the one just thrown.
    for (auto& o : b->SuperBullet)
        if (o->activeSelf()) thrown = o.get();
    ASSERT_NE(thrown, nullptr);
    auto* fuse = thrown->getComponent<BombExplosion>();
    GameObject* blast = fuse->Explosion.get();
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->parent(), nullptr) << "the blast flies free of its bomb";
    const std::size_t bangs = sound_->count("explosion");
    Vec2 last{};
    while (thrown->activeSelf()) {
        // Taken before each step, so after the loop it holds the bomb's place one step before the
        // bang. The 1.5 units allowed below cover that last step of travel.
        last = thrown->transform().position().xy();
        idle(1);
    }
    EXPECT_EQ(sound_->count("explosion"), bangs + 1);
    ASSERT_TRUE(blast->activeSelf());
    EXPECT_LT((blast->transform().position().xy() - last).length(), 1.5f);
    auto* grow = blast->getComponent<explosion>();
    idle(1);
    const float size = blast->transform().localScale().x;
    idle(1);
    // The blast may already have met a fighter by itself, in which case it has stopped growing;
    // otherwise each step adds 1 to its scale, for example from 3 to 4.
    if (!grow->STOP) {
        EXPECT_FLOAT_EQ(blast->transform().localScale().x, size + 1);
    }
    // Its first fighter stops it; switched on again it starts small and solid.
    grow->onTriggerEnter2D(*scene().findAll("Corps d", true).front()->getComponent<engine::Collider2D>());
    EXPECT_TRUE(grow->STOP);
    EXPECT_FALSE(grow->collision->enabled());
    const float held = blast->transform().localScale().x;
    idle(1);
    EXPECT_FLOAT_EQ(blast->transform().localScale().x, held);
    // Switching off and on stands for the next use of the same blast object, which must not
    // inherit the stopped state, the disabled collider or the grown size.
    blast->setActive(false);
    blast->setActive(true);
    EXPECT_FALSE(grow->STOP);
    EXPECT_TRUE(grow->collision->enabled());
    EXPECT_FLOAT_EQ(blast->transform().localScale().x, 1);
}

}  // namespace
}  // namespace game
