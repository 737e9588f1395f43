/*
 * Runs a bomb from a single repeating timer. Each tick either takes one off the count and shows
 * it, or, once the count is zero, carries out the end step. buildHazard assembles the parts the
 * tick works on: a label, a spark that follows the bomb's sprite, and a blast, all children of the
 * bomb. Because the blast is a child, the bomb hides its own sprite and keeps its object active.
 */
#include "game/arena/time_bomb.h"

#include "game/fighter/hit_sounds.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/arena/arena_builder.h"
#include "game/arena/copie_sprite.h"
#include "game/arena/explosion_blast.h"
#include "game/arena/hazard_kit.h"

namespace game {

using engine::Color;
using engine::SpriteShape;

void TimeBomb::start() {
    // The label shows nothing until the first tick, 0.1 s in, and that tick already takes one off:
    // a draw of 25 first shows 24. It shows 0 at 24.1 s and the end step comes one tick later, at
    // 25.1 s.
    timeToActivate = engine::Random::rangeInclusive(25, 29);
    invokeRepeating([this] { Bommbedelay(); }, 0.1f, 1.0f);
    rb = getComponent<engine::Rigidbody2D>();
    source = HazardKit::soundEffect(scene());
    // Looked up once here because every tick after zero asks whether the round is over.
    endMessage_ = HazardKit::endMessage(scene());
}

void TimeBomb::Bommbedelay() {
    auto* label = TimeBombe ? TimeBombe->getComponent<engine::TextMesh>() : nullptr;
    // Zero stays on the label for a full second, since the tick that reaches it returns before the
    // end step.
    if (timeToActivate != 0) {
        timeToActivate -= 1;
        if (label) label->text = std::to_string(timeToActivate);
        return;
    }
    // Only the blast and the sound depend on the round; a bomb that runs out after the end still
    // freezes, loses its label and disappears.
    if (!HazardKit::roundOver(endMessage_.get())) {
        if (Explosion) Explosion->setActive(true);
        playClip(source.get(), PowerAbility);
    }
    if (rb) rb->setConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    if (label) label->text.clear();
    // Switching off the whole object would take the child blast down with it, so only the renderer
    // is disabled.
    if (auto* own = getComponent<engine::SpriteRenderer>()) own->setEnabled(false);
}

void TimeBomb::inspect(engine::Inspector& in) {
    in.field("Explosion", Explosion);
    in.field("TimeBombe", TimeBombe);
    in.field("timeToActivate", timeToActivate);
    in.field("rb", rb);
    in.field("source", source);
    in.field("PowerAbility", PowerAbility);
}

namespace {

struct Params {
    float radius;
    float mass;
    ExplosionBlast::Settings blast;
};

Params readParams(const DataNode& n) {
    const DataNode t = HazardKit::tuning("TimeBomb");
    Params p{HazardKit::positive(n, "radius", t), HazardKit::positive(n, "mass", t), ExplosionBlast::settings(&n)};
    return p;
}

// Sizes are multiples of r, and the body circle is 2r across, so the drawing matches the circle
// collider at any radius.
engine::Sprite bombLook(float r) {
    engine::Sprite s;
    s.add(HazardKit::part(SpriteShape::Rectangle, {r * 0.5f, r * 0.34f}, {r * 0.42f, r * 0.86f}, Color::rgb(120, 124, 136),
                          false, -35));
    s.add(HazardKit::part(SpriteShape::Circle, {r * 2, r * 2}, {}, Color::rgb(44, 46, 58)));
    s.add(HazardKit::detail(SpriteShape::Circle, {r * 0.55f, r * 0.4f}, {-r * 0.38f, r * 0.4f}, Color::rgb(110, 114, 136), false,
                            30));
    s.add(HazardKit::detail(SpriteShape::Rectangle, {r * 1.6f, r * 0.22f}, {0, -r * 0.2f}, Color::rgb(230, 60, 50)));
    return s;
}

// The fuse's spark: shown only while the bomb itself is.
engine::Sprite sparkLook(float r) {
    engine::Sprite s;
    s.add(HazardKit::part(SpriteShape::Rectangle, {r * 0.08f, r * 0.45f}, {r * 0.58f, r * 1.12f}, Color::rgb(210, 180, 120),
                          false, -35));
    // The part is copied by value because the sprite it comes from is a temporary that ends with
    // this statement.
    engine::SpritePart star = engine::Sprite::star(6, r * 0.6f, r * 0.26f, Color::rgb(255, 200, 40)).parts()[0];
    star.offset = {r * 0.72f, r * 1.32f};
    star.outlineWidth = 0.05f;
    star.outlineColor = HazardKit::kOutline;
    s.add(star);
    return s;
}

void buildHazard(engine::GameObject& slot, const Params& p) {
    engine::Scene& scene = slot.scene();
    slot.setLayer(ArenaBuilder::kSceneryLayer);
    auto& body = slot.addComponent<engine::Rigidbody2D>();
    body.setMass(p.mass);
    // It rolls and slides but stays upright, so its count-down stays readable.
    body.setConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    slot.addComponent<engine::CircleCollider2D>().setRadius(p.radius);
    auto& sprite = HazardKit::addSprite(slot, bombLook(p.radius), 2);
    engine::GameObject& spark = scene.createObject("Meche", &slot);
    HazardKit::addSprite(spark, sparkLook(p.radius), 3);
    // The spark is an object of its own, so disabling the bomb's renderer does not reach it; this
    // component ties it to the bomb's sprite.
    spark.addComponent<CopieSprite>().SpriteCopie = &sprite;

    engine::GameObject& label = scene.createObject("TimeBombe", &slot);
    // Placed relative to the radius, so it clears bombs of any size: radius 0.5 puts it 1.25 above
    // the centre.
    label.transform().setLocalPosition({0, p.radius + 0.75f, 0});
    auto& text = label.addComponent<engine::TextMesh>("");
    text.characterSize = 1.2f;
    text.bold = true;
    text.color = Color::rgb(255, 236, 120);
    text.outlineWidth = 0.12f;
    text.setSortingLayerName("Foreground");
    text.sortingOrder = 20;

    auto& bomb = slot.addComponent<TimeBomb>();
    bomb.TimeBombe = &label;
    // The parameters are const, so the sound is removed from a local copy.
    ExplosionBlast::Settings blast = p.blast;
    blast.sound.clear();  // the bomb sounds itself, once per tick after zero
    bomb.Explosion = &ExplosionBlast::build(scene, &slot, blast);
}

}  // namespace

void TimeBomb::addToArenas() { ArenaBuilder::registerHazard("TimeBomb", &readParams, &buildHazard); }

}  // namespace game
