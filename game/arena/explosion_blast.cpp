/*
 * Assembles a reusable blast object and runs it each time it is activated. Settings come from the
 * tuning data with optional overrides, and build() turns them into an inactive object holding a
 * push area, a flash and a particle burst. Activation rewinds the step counter and switches the
 * push and the flash back on. Each fixed step then advances that one counter, which decides when
 * the sparks start, when the push ends and how far the flash has faded.
 */
#include "game/arena/explosion_blast.h"

#include "game/fighter/hit_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/point_effector2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/arena/bomb_effector.h"
#include "game/arena/hazard_kit.h"
#include "game/fighter/destroy_in_time.h"
#include "game/prefabs/tuning.h"

namespace game {

using engine::Color;
using engine::SpriteShape;
using engine::Vec2;

// This becomes the effector's collider mask, so bodies on a layer left out here are not pushed.
std::uint32_t ExplosionBlast::pushedLayers() {
    std::uint32_t mask = 0;
    for (int layer : {0, 8, 9, 11, 12, 18, 19, 20}) mask |= engine::LayerMask::layer(layer);
    return mask;
}

// The "blast" block may override radius, force and pushSteps, each on its own: with only "radius":
// 5 the other two keep their tuning values. The flash length comes from tuning alone, while
// lifeSteps and sound keep the struct's defaults for the caller to change.
ExplosionBlast::Settings ExplosionBlast::settings(const DataNode* params) {
    const DataNode t = HazardKit::tuning("explosion");
    Settings s;
    s.radius = t.number("radius");
    s.force = t.number("force");
    s.pushSteps = t.integer("pushSteps");
    s.flashSteps = t.integer("flashSteps");
    if (params && params->has("blast")) {
        const DataNode b = params->child("blast");
        s.radius = b.number("radius", s.radius);
        s.force = b.number("force", s.force);
        s.pushSteps = b.integer("pushSteps", s.pushSteps);
        if (s.radius <= 0) b.fail("radius", "must be positive");
        // The counter is already 1 when fixedUpdate() first compares it with pushSteps, so a value
        // of 0 would never match and the push would stay on.
        if (s.pushSteps < 1) b.fail("pushSteps", "must be at least 1");
    }
    return s;
}

engine::GameObject& ExplosionBlast::build(engine::Scene& scene, engine::GameObject* parent, const Settings& st,
                                          const char* name) {
    engine::Scene::BuildScope scope(scene);
    engine::GameObject& root = scene.createObject(name, parent);
    auto& col = root.addComponent<engine::CircleCollider2D>();
    col.setRadius(st.radius);
    col.setIsTrigger(true);
    // The circle is the effector's area of reach; as a trigger it pushes through the effector
    // without being a solid obstacle.
    col.setUsedByEffector(true);
    auto& effector = root.addComponent<engine::PointEffector2D>();
    effector.setColliderMask(pushedLayers());
    effector.forceMagnitude = st.force;
    auto& blast = root.addComponent<ExplosionBlast>();
    blast.sound = st.sound;
    blast.pushSteps = st.pushSteps;
    blast.flashSteps = st.flashSteps;
    blast.radius = st.radius;
    blast.push = &col;
    // With lifeSteps at 0 no timer is added, and the object stays active until something else
    // switches it off.
    if (st.lifeSteps > 0) root.addComponent<DestroyInTime>().timeToDesactive = st.lifeSteps;

    // The look: a star-shaped flash over a fireball, and a burst of sparks and smoke.
    engine::GameObject& effet = scene.createObject("Effet", &root);
    engine::GameObject& flashObject = scene.createObject("Flash", &effet);
    flashObject.transform().setLocalScale({st.radius * 2, st.radius * 2, 1});
    engine::Sprite look;
    // The star's part is copied out so that its outline can be changed before it joins the look.
    engine::SpritePart star = engine::Sprite::star(12, 1.0f, 0.62f, Color::rgb(255, 150, 40)).parts()[0];
    star.outlineWidth = 0.03f;
    star.outlineColor = HazardKit::kOutline;
    look.add(star);
    look.add(HazardKit::detail(SpriteShape::Circle, {0.62f, 0.62f}, {}, Color::rgb(255, 214, 64)));
    look.add(HazardKit::detail(SpriteShape::Circle, {0.32f, 0.32f}, {}, Color::rgb(255, 250, 220)));
    auto& flashSprite = HazardKit::addSprite(flashObject, std::move(look), 50, "Effects");
    blast.flash = &flashSprite;
    auto& ps = effet.addComponent<engine::ParticleSystem>();
    ps.maxParticles = 48;
    ps.burstCount = 40;
    // Spark speed grows with the blast: a radius of 3.2 gives 8 to 19.2.
    ps.startSpeed = {st.radius * 2.5f, st.radius * 6.0f};
    ps.startLifetime = {0.3f, 0.8f};
    ps.startSize = {0.45f, 1.1f};
    ps.startColor = Color::rgb(255, 170, 50);
    ps.startColorAlt = Color::rgb(110, 104, 100);
    ps.endColor = Color{1, 1, 1, 0};
    ps.endSize = 0.3f;
    ps.drag = 1.8f;
    ps.gravity = 3;
    ps.duration = 0.1f;
    ps.outlineWidth = 0.04f;
    ps.setSortingLayerName("Effects");
    ps.sortingOrder = 51;
    blast.sparks = &ps;
    root.addComponent<BombEffector>().Effet = &effet;
    // The object is handed over switched off, since activation is what sets off the blast.
    root.setActive(false);
    return root;
}

// Everything an earlier run changed must be put back here, because a pooled object is used again:
// the counter has run out and both the push and the flash are disabled by then.
void ExplosionBlast::onEnable() {
    time = 0;
    if (push) push->setEnabled(true);
    if (flash) {
        flash->setEnabled(true);
        flash->color = Color::white();
        // 1.4 is 2 * 0.7, the scale the formula in fixedUpdate() gives at k = 0, so the flash
        // grows on without a jump.
        flash->transform().setLocalScale({radius * 1.4f, radius * 1.4f, 1});
    }
    if (!source && !sound.empty()) source = HazardKit::soundEffect(scene());
    playClip(source.get(), sound);
}

void ExplosionBlast::fixedUpdate() {
    // The counter stops one past the longer of the two lengths: with 6 and 16 it rests at 17, and
    // later steps do nothing until the next activation.
    if (time > pushSteps && time > flashSteps) return;
    // The sparks start on the first step: the burst's own object wakes after this one on its
    // first activation, and waking would drop a burst emitted earlier.
    if (time == 0 && sparks) {
        sparks->clear();
        sparks->play();
    }
    time += 1;
    // The equality holds on a single step: with pushSteps = 6 the push goes off in the sixth fixed
    // step after activation.
    if (time == pushSteps && push) push->setEnabled(false);
    if (engine::SpriteRenderer* f = flash.get()) {
        // k runs from just above 0 up to 1. With flashSteps = 16, step 8 gives k = 0.5, alpha
        // 0.75, a turn of 12.5 and a scale of 1.9 times the radius; step 16 hides the flash.
        const float k = static_cast<float>(time) / static_cast<float>(flashSteps);
        if (k >= 1) {
            f->setEnabled(false);
        } else {
            f->color = Color{1, 1, 1, 1 - k * k};
            const float grow = 0.7f + 0.5f * k;
            f->transform().setLocalRotation(k * 25);
            f->transform().setLocalScale({radius * 2 * grow, radius * 2 * grow, 1});
        }
    }
}

void ExplosionBlast::inspect(engine::Inspector& in) {
    in.field("sound", sound);
    in.field("pushSteps", pushSteps);
    in.field("flashSteps", flashSteps);
    in.field("radius", radius);
    in.field("time", time);
    in.field("source", source);
    in.field("push", push);
    in.field("flash", flash);
    in.field("sparks", sparks);
}

}  // namespace game
