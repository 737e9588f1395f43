#include <gtest/gtest.h>

#include <list>
#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/prefabs/tuning.h"
#include "game/stunt/check_blood.h"
#include "game/stunt/gui_manager.h"
#include "game/stunt/hazards/arrow_manager.h"
#include "game/stunt/hazards/arrow_script.h"
#include "game/stunt/hazards/bom_gun.h"
#include "game/stunt/hazards/create_object_pooling.h"
#include "game/stunt/hazards/dust_manager.h"
#include "game/stunt/hazards/effect_tnt.h"
#include "game/stunt/hazards/firework_script.h"
#include "game/stunt/hazards/gare_manager.h"
#include "game/stunt/hazards/gear_effect_man.h"
#include "game/stunt/hazards/gun_manager.h"
#include "game/stunt/hazards/meteo_chil.h"
#include "game/stunt/hazards/rocket_bullet.h"
#include "game/stunt/hazards/rocket_gun.h"
#include "game/stunt/hazards/turn_toward.h"
#include "game/stunt/player_control_manager.h"
#include "game/stunt/player_movement.h"
#include "game/stunt/stunt_props.h"
#include "stunt_ui_fixture.h"

namespace stunt_test {
namespace {

using engine::GameObject;
using engine::Vec2;

// The stunt scene with hazards placed as a level places its props.
class StuntHazardsTest : public StuntUiTest {
protected:
    void SetUp() override { load("TEST"); }
    game::PlayerControlManager& control() { return *game::PlayerControlManager::Instance; }
    game::PlayerMovement& rider() { return *control().playerMovement; }
    // A prop of that type at `at`, built through the level props' registry.
    GameObject& prop(const std::string& type, Vec2 at, const std::string& params = "{}") {
        docs_.push_back(nlohmann::json::parse(params));
        GameObject& slot = eng.scene().createObject(type);
        slot.transform().setPosition(engine::Vec3{at, 0});
        game::StuntProps::build(type, slot, game::DataNode(docs_.back(), "test", type));
        return slot;
    }
    // Space held for the bar's top and released: the rider flies.
    void launch() {
        input.injectKey("Space", true);
        frames(50);
        input.injectKey("Space", false);
        frames(1);
        ASSERT_TRUE(game::BadLogic::playing);
    }
    Vec2 riderAt() { return rider().gameObject().transform().position().xy(); }
    static int live(const GameObject& launcher) { return static_cast<int>(launcher.children().size()) - 2; }
    std::list<nlohmann::json> docs_;
};

// A pool shows at most its size at once and drops the request beyond; a puff goes back to its
// pool once its particles are gone, detached where it was shown.
TEST_F(StuntHazardsTest, EffectPoolsDropRequestsBeyondTheirSize) {
    game::CreateObjectPooling& dust = *game::DustManager::Instance->obs;
    const int size = dust.maxnumOb;
    ASSERT_GT(size, 0);
    ASSERT_EQ(static_cast<int>(dust.objectsPool.size()), size);
    EXPECT_EQ(dust.objectsPool[0]->name(), "Dust0");
    for (int i = 0; i < size; ++i) EXPECT_NE(dust._ChooseEffect({static_cast<float>(i), 2, 0}), nullptr) << i;
    EXPECT_EQ(dust._ChooseEffect({9, 9, 0}), nullptr) << "every puff is busy";
    EXPECT_EQ(dust.busyCount(), size);
    GameObject& first = *dust.objectsPool[0];
    EXPECT_EQ(first.parent(), nullptr) << "detached";
    EXPECT_EQ(first.transform().position().xy(), (Vec2{0, 2}));
    EXPECT_GT(first.getComponent<engine::ParticleSystem>()->particleCount(), 0);
    seconds(1.5f);
    EXPECT_EQ(dust.busyCount(), 0) << "every puff ended and went back";
    EXPECT_NE(dust._ChooseEffect({1, 1, 0}), nullptr);
    EXPECT_NE(game::GearEffectMan::Instance, nullptr);
    EXPECT_GT(game::GearEffectMan::Instance->Ob->maxnumOb, 0);
}

// A run's impacts raise dust from the pools; blood shows only while the blood switch is on.
TEST_F(StuntHazardsTest, ImpactsRaiseDustAndBloodOnlyBehindTheSwitch) {
    ASSERT_TRUE(game::CheckBlood::instance);
    for (bool blood : {false, true}) {
        SCOPED_TRACE(blood);
        game::CheckBlood::instance->blood = blood;
        game::GUIManager::Instance->ClickAgain();  // the end screen's AGAIN
        frames(2);
        launch();
        int dust = 0, bloodShown = 0;
        for (int i = 0; i < 600 && game::BadLogic::playing; ++i) {
            frames(1);
            dust = std::max(dust, game::DustManager::Instance->obs->busyCount());
            bloodShown = std::max(bloodShown, game::DustManager::Instance->Bloods->busyCount());
        }
        EXPECT_GT(dust, 0);
        if (blood) {
            EXPECT_GT(bloodShown, 0);
        } else {
            EXPECT_EQ(bloodShown, 0);
        }
    }
}

// A rocket launcher fires NumberBullet + 1 rockets 0.8 s apart at the first limb in its zone
// during a run, then has none left: it stays quiet until the reset re-arms it, half a real second
// after switching it off and clearing its rockets.
TEST_F(StuntHazardsTest, RocketLauncherFiresItsVolleyOnceAndIsReArmedByTheReset) {
    launch();
    GameObject& launcher = prop("RocketGun", riderAt() + Vec2{0, 1}, R"({"NumberBullet": 2})");
    game::RocketGun& gun = *launcher.getComponent<game::RocketGun>();
    game::GunManager::instance->findLaunchers();  // as if the level had it from its start
    frames(2);
    ASSERT_TRUE(gun.fire) << "a limb entered the zone";
    EXPECT_EQ(gun.player.get(), &rider().gameObject());
    EXPECT_EQ(gun.fired, 1);
    std::vector<double> times{engine::Time::time()};
    for (int i = 0; i < 300 && times.size() < 4; ++i) {
        const int before = gun.fired;
        frames(1);
        if (gun.fired != before) times.push_back(engine::Time::time());
    }
    ASSERT_EQ(times.size(), 3u) << "three rockets for NumberBullet 2";
    EXPECT_NEAR(times[1] - times[0], 0.8, 0.03);
    EXPECT_NEAR(times[2] - times[1], 0.8, 0.03);
    EXPECT_EQ(gun.n, 0) << "no rockets left";
    EXPECT_EQ(live(launcher), 3);

    // With nothing left, a new limb in the zone fires nothing.
    launcher.transform().setPosition(engine::Vec3{riderAt(), 0});
    frames(120);
    EXPECT_EQ(gun.fired, 3);

    // The rockets home in on the rider and never move faster than 23 units a second.
    for (GameObject* r : launcher.children()) {
        if (auto* b = r->getComponent<game::RocketBullet>()) {
            EXPECT_LE(b->speed, 23);
        }
    }

    control().click_Reset(false);
    frames(1);
    EXPECT_FALSE(launcher.activeSelf()) << "switched off";
    EXPECT_EQ(live(launcher), 0) << "its rockets cleared";
    seconds(0.55f);
    EXPECT_TRUE(launcher.activeSelf());
    EXPECT_FALSE(gun.fire);
    EXPECT_EQ(gun.n, 2);
    EXPECT_EQ(gun.fired, 0);
}

// A rocket flies straight at its target's position at 23 units a second at most, never past it,
// facing it, and stops when the target is gone.
TEST_F(StuntHazardsTest, RocketsHomeInAndStopWhenTheirTargetIsGone) {
    GameObject& target = eng.scene().createObject("Target");
    target.transform().setPosition(engine::Vec3{10, 4, 0});
    GameObject& launcher = prop("RocketGun", {0, 4});
    game::RocketGun& gun = *launcher.getComponent<game::RocketGun>();
    gun.player = target;
    GameObject* rocket = gun.launch();
    ASSERT_NE(rocket, nullptr);
    const double start = engine::Time::time();
    frames(10);
    const float x = rocket->transform().position().x;
    EXPECT_NEAR(x, 23 * (engine::Time::time() - start), 0.3);
    EXPECT_NEAR(rocket->transform().rotation(), 180, 0.01) << "nose (drawn to the left) toward the target";
    frames(60);
    EXPECT_EQ(rocket->transform().position().xy(), (Vec2{10, 4})) << "at the target, not past it";
    eng.scene().destroy(target);
    frames(1);
    const Vec2 left = rocket->transform().position().xy();
    frames(10);
    EXPECT_EQ(rocket->transform().position().xy(), left) << "no target: it stays";
}

// The launchers' turn: 180 - pitch left of the target, the pitch right of it, unchanged above it.
TEST(TurnTowardTest, FacesTheTargetFromEitherSide) {
    struct Case {
        Vec2 from, to;
        float current, expected;
    };
    for (const Case c : {Case{{0, 0}, {5, 0}, 7, 180}, Case{{0, 0}, {-5, 0}, 7, 0}, Case{{0, 0}, {1, 1}, 0, 225},
                         Case{{0, 0}, {-1, 1}, 0, 315}, Case{{0, 0}, {1, -1}, 0, 135}, Case{{0, 0}, {-1, -1}, 0, 45},
                         Case{{2, 0}, {2, 6}, 33, 33}, Case{{0, 0}, {0, 0}, 12, 12}}) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        EXPECT_NEAR(game::turnTowardAngle(c.from, c.to, c.current), c.expected, 1e-3);
    }
}

// A bomb launcher throws NumberBullet + 1 bombs 0.6 s apart at the rider; a bomb that lands goes
// off in a TNT blast.
TEST_F(StuntHazardsTest, BombLauncherThrowsItsBombsAtTheRider) {
    launch();
    GameObject& launcher = prop("BomGun", riderAt() + Vec2{0, 2}, R"({"NumberBullet": 1})");
    game::BomGun& gun = *launcher.getComponent<game::BomGun>();
    frames(2);
    ASSERT_TRUE(gun.fire);
    EXPECT_EQ(gun.fired, 1);
    std::vector<double> times{engine::Time::time()};
    bool blast = false;
    for (int i = 0; i < 300; ++i) {
        const int before = gun.fired;
        frames(1);
        if (gun.fired != before) times.push_back(engine::Time::time());
        for (game::EffectTNT* t : eng.scene().findObjectsOfType<game::EffectTNT>()) blast = blast || t->playing;
    }
    ASSERT_EQ(times.size(), 2u) << "NumberBullet 1: two bombs";
    EXPECT_NEAR(times[1] - times[0], 0.6, 0.03);
    EXPECT_EQ(gun.n, 0);
    EXPECT_TRUE(blast) << "a bomb went off";
}

// Arrows: one every 0.25 s while a run is live, never a 101st; the reset clears them and the
// next run fills the slots from the first again.
TEST_F(StuntHazardsTest, ArrowVolleyStopsAtAHundredAndReusesItsSlots) {
    GameObject& volley = prop("ArrowManager", {-40, 0});
    game::ArrowManager& m = *volley.getComponent<game::ArrowManager>();
    frames(2);
    frames(30);
    EXPECT_EQ(m.count, 0) << "no run, no arrows";
    // A run that goes on as long as the volley needs: the rider stays on its launch point.
    game::BadLogic::playing = true;
    frames(13);  // 0.26 s
    EXPECT_EQ(m.count, 1);
    for (int i = 0; i < 2000 && m.count < 100; ++i) frames(1);
    ASSERT_EQ(m.count, 100);
    GameObject* last = m.arrows[99].get();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->transform().position().x, -40);
    frames(100);
    EXPECT_EQ(m.count, 100) << "the 101st is never shot";
    int heights = 0;
    for (auto& a : m.arrows)
        if (a) {
            const float y = a->transform().position().y;
            heights += y >= -50 && y <= 19 ? 1 : 0;
        }
    EXPECT_GT(heights, 0);

    control().click_Reset(false);
    frames(2);
    EXPECT_EQ(m.count, 0);
    EXPECT_EQ(m.timer, 0);
    EXPECT_FALSE(m.arrows[0]) << "the old arrows are gone";
    game::BadLogic::playing = true;
    frames(13);
    EXPECT_EQ(m.count, 1);
    EXPECT_TRUE(m.arrows[0]) << "the first slot is used again";
}

// An arrow flies at its target and sticks, tilted, in the first platform it meets.
TEST_F(StuntHazardsTest, ArrowsStickInPlatforms) {
    GameObject& volley = prop("ArrowManager", {0, 0}, R"({"target": [0, -60]})");
    game::ArrowManager& m = *volley.getComponent<game::ArrowManager>();
    frames(2);
    m.lowY = m.highY = 19;  // straight down from above the course
    GameObject* arrow = m.shoot();
    ASSERT_NE(arrow, nullptr);
    auto& script = *arrow->getComponent<game::ArrowScript>();
    frames(2);
    EXPECT_NEAR(script.direction.y, -1, 1e-4);
    for (int i = 0; i < 400 && !script.stuck; ++i) frames(1);
    ASSERT_TRUE(script.stuck);
    EXPECT_EQ(arrow->getComponent<engine::Rigidbody2D>(), nullptr) << "it lost its body";
    EXPECT_NEAR(arrow->transform().rotation(), 25, 1e-3);
    const Vec2 at = arrow->transform().position().xy();
    frames(20);
    EXPECT_EQ(arrow->transform().position().xy(), at) << "it stays";
}

// A blast grows 0.1 a step to its radius and goes quiet; five real seconds later a "BOM" blast
// is destroyed and any other is switched off. A meteor carrying one sets it off where it lands.
TEST_F(StuntHazardsTest, BlastsGrowToTheirRadiusAndEnd) {
    GameObject& barrel = prop("TNT", {0, 30}, R"({"maxRadius": 1})");
    auto* blast = eng.scene().findObjectOfType<game::EffectTNT>(true);
    ASSERT_NE(blast, nullptr);
    GameObject& blastObject = blast->gameObject();
    blastObject.setParent(nullptr, true);
    eng.scene().destroy(barrel);  // its own fall would set the blast off again
    blastObject.setActive(true);
    blast->playOnEnable = false;
    blast->Play();
    engine::CircleCollider2D& circle = *blast->circleCollider2D;
    EXPECT_TRUE(circle.enabled());
    const std::int64_t from = engine::Time::fixedStepCount();
    while (blast->playing && engine::Time::fixedStepCount() - from < 50) frames(1);
    EXPECT_EQ(engine::Time::fixedStepCount() - from, 10) << "radius 1 after ten steps from 0";
    EXPECT_FLOAT_EQ(circle.radius(), 1);
    EXPECT_FALSE(circle.enabled());
    seconds(5.1f);
    EXPECT_FALSE(blastObject.activeSelf()) << "not a BOM: switched off";

    // A meteor with a blast: its first contact sets it off and the meteor is gone.
    GameObject& meteor = eng.scene().createObject("Meteor");
    meteor.transform().setPosition(engine::Vec3{riderAt() + Vec2{0, 6}, 0});
    meteor.addComponent<engine::Rigidbody2D>();
    meteor.addComponent<engine::CircleCollider2D>().setRadius(0.8f);
    blastObject.setParent(&meteor, false);
    blast->maxRadius = 2;
    meteor.addComponent<game::MeteoChil>().tnt = blast;
    for (int i = 0; i < 300 && !blast->playing; ++i) frames(1);
    EXPECT_TRUE(blast->playing);
    EXPECT_EQ(blastObject.parent(), nullptr);
    frames(1);
    EXPECT_EQ(eng.scene().find("Meteor"), nullptr);
}

// The fireworks of the end screen run on real time while the game stands still, for five
// seconds, and the next attempt puts them away.
TEST_F(StuntHazardsTest, FireworksRunOnRealTimeOverTheEndScreen) {
    game::FireworkScript& fw = *eng.scene().findObjectOfType<game::FireworkScript>();
    engine::ParticleSystem& sparks = *fw.fireWork;
    EXPECT_FALSE(sparks.gameObject().activeSelf());
    game::GUIManager::Instance->OnEndGame();
    ASSERT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(fw.play);
    EXPECT_TRUE(sparks.gameObject().activeSelf());
    seconds(1);
    EXPECT_GT(sparks.particleCount(), 10) << "emitting though time stands still";
    seconds(4.1f);
    EXPECT_FALSE(fw.play);
    EXPECT_FALSE(sparks.gameObject().activeSelf());
    game::GUIManager::Instance->OnEndGame();
    seconds(0.5f);
    game::GUIManager::Instance->ClickAgain();
    EXPECT_FALSE(fw.play);
    EXPECT_FALSE(sparks.gameObject().activeSelf());
}

// Station lights: red while their train is within 80 of the platform, dim green otherwise.
TEST_F(StuntHazardsTest, StationLightsFollowTheirTrains) {
    GameObject& station = prop("GareManager", {0, -30});
    game::GareManager& gare = *station.getComponent<game::GareManager>();
    struct Case {
        float x;
        bool alarm;
    };
    for (const Case c : {Case{-200, false}, Case{-80, true}, Case{0, true}, Case{79.9f, true}, Case{80.5f, false}, Case{300, false}}) {
        SCOPED_TRACE(c.x);
        for (auto* t : {gare.Train1.get(), gare.Train2.get()}) t->getComponent<engine::Rigidbody2D>()->setEnabled(false);
        gare.Train1->transform().setPosition(engine::Vec3{c.x, -29, 0});
        gare.Train2->transform().setPosition(engine::Vec3{-c.x * 3, -32, 0});
        frames(1);
        EXPECT_EQ(gare.AlarmeHaut->color, c.alarm ? game::GareManager::kAlarm : game::GareManager::kQuiet);
        const bool second = std::abs(c.x * 3) <= 80;
        EXPECT_EQ(gare.AlarmeBas->color, second ? game::GareManager::kAlarm : game::GareManager::kQuiet);
    }
}

}  // namespace
}  // namespace stunt_test
