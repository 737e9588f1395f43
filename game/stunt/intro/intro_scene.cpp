/*
 * Builds the intro scene in code: layers and shared services first, then backdrop, ground, camera,
 * trigger zone, slow-motion controller with its title panel, and last the vehicle. At run time
 * Intro launches the vehicle, its entry into the zone makes CheckIntro play the sparks and call
 * SlowMotionIntro::startSlow, and that shakes the camera and pops up the panel, whose buttons load
 * the next scene. The parts are joined by references set here, by SlowMotionIntro::Instance, and
 * by the name "Main Camera", which the shake looks up.
 */
#include "game/stunt/intro/intro_scene.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/economy/bad_logic.h"
#include "game/economy/panel_animator.h"
#include "game/economy/sound_script.h"
#include "game/prefabs/menu_prefabs.h"
#include "game/prefabs/vehicle_prefabs.h"
#include "game/scenes/stunt_scene.h"
#include "game/services/config.h"
#include "game/stunt/check_blood.h"
#include "game/stunt/hazards/stunt_hazard_prefabs.h"
#include "game/stunt/intro/check_intro.h"
#include "game/stunt/intro/intro.h"
#include "game/stunt/intro/slow_motion_intro.h"
#include "game/stunt/vehicles_movement.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;
namespace mc = menu_colors;

constexpr int kIntroVehicle = 9;  // the sport car: four wheels keep it level through the jump
constexpr float kIntroDuration = 2;
constexpr float kShake = 0.35f;

// The same points feed the collider and the sprite, so the visible edge and the solid edge stay in
// step when a shape is changed.
void ground(engine::Scene& s, const char* name, std::vector<Vec2> points, Color color) {
    GameObject& o = s.createObject(name);
    o.setTag("PLATFORM");
    o.setLayer(engine::Physics2D::NameToLayer("GROUND"));
    o.addComponent<engine::PolygonCollider2D>().setPoints(points);
    engine::Sprite look = engine::Sprite::polygon(points, color);
    look.outlined(0.06f, ui::kInk);
    o.addComponent<engine::SpriteRenderer>(std::move(look));
}

// Sky and clouds share the Background sorting layer, so their order within it (-10 against -5) is
// what keeps the clouds in front.
void backdrop(engine::Scene& s) {
    GameObject& sky = s.createObject("Sky");
    auto& sr = sky.addComponent<engine::SpriteRenderer>(engine::Sprite::gradient({90, 40}, Color::rgb(191, 219, 254), Color::rgb(96, 165, 250)));
    sr.setSortingLayerName("Background");
    sr.sortingOrder = -10;
    for (Vec2 at : {Vec2{-9, 4.5f}, Vec2{7, 5.2f}, Vec2{16, 3.8f}}) {
        GameObject& cloud = s.createObject("Cloud", &sky);
        cloud.transform().setPosition(engine::Vec3{at, 0});
        engine::Sprite c;
        for (Vec2 off : {Vec2{-0.9f, 0}, Vec2{0, 0.4f}, Vec2{1, 0.05f}})
            c.add(engine::SpritePart::painted(engine::SpriteShape::Circle, {1.8f, 1.4f}, off, Color::white(), 0, 0, Color::white()));
        auto& cr = cloud.addComponent<engine::SpriteRenderer>(std::move(c));
        cr.setSortingLayerName("Background");
        cr.sortingOrder = -5;
    }
}

// The panel is returned inactive; the caller stores the animator in SlowMotionIntro::anim, and
// startSlow passes it to popUp when the zone is entered.
PanelAnimator& titlePanel(engine::Scene& s) {
    GameObject& canvas = ui::canvas(s, "IntroCanvas", 40);
    engine::UiRect& panel = ui::element(s, "IntroPanel", canvas, {0.5f, 1}, {0, -150}, {760, 230});
    ui::box(panel, engine::UiShape::RoundedBox, Color::rgb(22, 27, 48, 225), 6, 34);
    ui::label(ui::element(s, "Title", panel.gameObject(), {0.5f, 1}, {0, -62}, {720, 90}), "FLAILFALL STUNTS", 66, mc::yellow, 6);
    ui::button(s, "btnIntroPlay", panel.gameObject(), {0.5f, 0}, {-130, 58}, {220, 76}, mc::green, "PLAY", [] {
        // The pause flag is global and outlives this scene, so both buttons clear it before
        // loading another one.
        BadLogic::pause = false;
        if (engine::SceneManager* scenes = engine::SceneManager::current()) scenes->loadScene("Levels");
    });
    ui::button(s, "btnIntroHome", panel.gameObject(), {0.5f, 0}, {130, 58}, {220, 76}, mc::blue, "HOME", [] {
        BadLogic::pause = false;
        if (engine::SceneManager* scenes = engine::SceneManager::current()) scenes->loadScene(0);
    });
    PanelAnimator& anim = addPopUpAnimation(panel.gameObject());
    panel.gameObject().setActive(false);
    return anim;
}

}  // namespace

void buildIntroScene(engine::Scene& s) {
    // Comes before ground(), which looks up the "GROUND" layer by name.
    prepareStuntLayers();
    s.createObject("Config").addComponent<Config>().gameType = GameType::RagdollPhysic;
    // Added only when no instance exists yet, so that building the scene again does not make a
    // second one.
    if (!CheckBlood::instance) s.createObject("CheckBlood").addComponent<CheckBlood>();
    SoundScript::addToScene(s);
    addStuntEffects(s);
    engine::Scene::BuildScope scope(s);
    backdrop(s);

    // A run-up from the left, a kicker, and a landing slope beyond the middle of the screen.
    ground(s, "RunUp", {{-40, -12}, {-40, 9}, {-26, 9}, {-8, -2.2f}, {-4.5f, -1.2f}, {-4.5f, -12}}, Color::rgb(132, 94, 60));
    // The jump runs from the run-up's lip at (-4.5, -1.2) to this slope's top at (6, -4.5): 10.5
    // units across and 3.3 down. Moving either edge changes whether the vehicle passes through the
    // trigger zone between them.
    ground(s, "Landing", {{6, -12}, {6, -4.5f}, {30, -9}, {30, -12}}, Color::rgb(132, 94, 60));

    auto& camObject = s.createObject("Main Camera");
    camObject.setTag("MainCamera");
    camObject.transform().setPosition(engine::Vec3{0, 0, -10});
    auto& cam = camObject.addComponent<engine::Camera>();
    cam.orthographicSize = 7;
    cam.backgroundColor = Color::rgb(120, 200, 240);

    GameObject& zone = s.createObject("CheckIntro");
    zone.transform().setPosition(engine::Vec3{0.5f, 0.5f, 0});
    auto& box = zone.addComponent<engine::BoxCollider2D>();
    // Centred on (0.5, 0.5), the box covers x from -0.5 to 1.5 and y from -3.5 to 4.5, inside the
    // gap between lip and slope.
    box.setSize({2, 8});
    box.setIsTrigger(true);
    auto& check = zone.addComponent<CheckIntro>();
    auto& sparks = zone.addComponent<engine::ParticleSystem>();
    sparks.maxParticles = 120;
    sparks.burstCount = 70;
    sparks.duration = 0.1f;
    sparks.shape = engine::ParticleShape::Star;
    sparks.startSpeed = {3, 9};
    sparks.startLifetime = {0.8f, 1.6f};
    sparks.startSize = {0.2f, 0.45f};
    sparks.startColor = mc::yellow;
    sparks.startColorAlt = Color::rgb(236, 72, 153);
    sparks.outlineWidth = 0.03f;
    sparks.sortingOrder = 80;
    // The burst blooms in real time over the frozen jump.
    sparks.unscaledTime = true;
    check.pars = sparks;

    auto& slow = s.createObject("SlowMotionIntro").addComponent<SlowMotionIntro>();
    // This one value sets both the real-time wait in delay() and the length of the shake, which is
    // counted in scaled time.
    slow.duration = kIntroDuration;
    slow.magnitude = kShake;
    slow.anim = titlePanel(s);

    // The run-up is flat at y = 9 from x = -40 to -26, so the vehicle starts 1.2 above that
    // stretch.
    GameObject& bike = s.instantiate(vehiclePrefab(kIntroVehicle), {-30, 10.2f, 0});
    auto* movement = bike.getComponent<VehiclesMovement>();
    // Without a VehiclesMovement there is nothing to launch, so the scene is left complete but
    // with no Intro object.
    if (!movement) return;
    // Set before the Intro component is created, and so before its awake calls _Start on this
    // vehicle.
    movement->intro = true;
    auto& intro = s.createObject("Intro").addComponent<Intro>();
    intro.vehiclesMovement = movement;
}

}  // namespace game
