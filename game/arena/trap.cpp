/*
 * Arms a mine on contact and replaces it with a blast after a fixed number of physics steps. A
 * collision with a fighter or a weapon sets Etat and tints the dome, and fixedUpdate() counts only
 * while Etat is set. When the count is full the mine switches itself off, which runs reset()
 * through onDisable(), so it comes back unarmed if it is enabled again. The blast is a separate
 * object under the same parent and is not affected by that.
 */
#include "game/arena/trap.h"

#include "game/fighter/hit_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/arena/arena_builder.h"
#include "game/arena/explosion_blast.h"
#include "game/arena/hazard_kit.h"
#include "game/core/game_manager.h"

namespace game {

using engine::Color;
using engine::SpriteShape;

void Trap::awake() {
    HazardKit::managers(scene(), gManag, Manager, &Camera);
    reset();
}

void Trap::onEnable() { reset(); }
void Trap::onDisable() { reset(); }

// Returns the mine to its waiting state: count, armed flag and dome colour. It runs on waking,
// enabling and disabling, so a half-run fuse never carries over.
void Trap::reset() {
    timeDisapear = 0;
    Etat = false;
    // buildHazard assigns piege only after adding the component, so a reset that comes earlier
    // must cope with none.
    if (piege)
        if (auto* sr = piege->getComponent<engine::SpriteRenderer>()) sr->color = Color::white();
}

void Trap::onCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject) return;
    const engine::GameObject& other = *collision.gameObject;
    // Anything that is neither a fighter's part nor tagged "arme", such as loose scenery, leaves
    // the mine waiting.
    if (!HazardKit::fighterPart(other) && !other.compareTag("arme")) return;
    // Looked up on the first arming contact and kept for later ones.
    if (!source) source = HazardKit::soundEffect(scene());
    playClip(source.get(), PowerAbility, 0.2f);
    // A further contact while armed plays the sound again but does not touch the count, so the
    // fuse cannot be prolonged by standing on the mine.
    Etat = true;
    if (piege)
        if (auto* sr = piege->getComponent<engine::SpriteRenderer>()) sr->color = ColorGrenade;
}

void Trap::fixedUpdate() {
    if (!Etat) return;
    timeDisapear += 1;
    // Must match exactly: the count rises by one per step from 0, so it meets kFuseSteps once per
    // arming.
    if (timeDisapear != kFuseSteps) return;
    timeDisapear = 0;
    // Taken before the mine is switched off, then given to the blast, which does not follow the
    // mine if it has been moved.
    const engine::Vec3 at = transform().position();
    // Etat is not cleared in this method; the reset() in onDisable() does it.
    gameObject().setActive(false);
    if (engine::GameObject* blast = Explose.get()) {
        blast->transform().setPosition(at);
        blast->setActive(true);
    }
}

void Trap::inspect(engine::Inspector& in) {
    in.field("piege", piege);
    in.field("Etat", Etat);
    in.field("timeDisapear", timeDisapear);
    in.field("Pos1", Pos1);
    in.field("Pos2", Pos2);
    in.field("SecondPart", SecondPart);
    in.field("ParentPart", ParentPart);
    in.field("Fixe", Fixe);
    in.field("ColorGrenade", ColorGrenade);
    in.field("Explose", Explose);
    in.field("source", source);
    in.field("PowerAbility", PowerAbility);
    in.field("gManag", gManag);
    in.field("Manager", Manager);
    in.field("Camera", Camera);
}

namespace {

struct Params {
    Color armed;
    float radius;
    ExplosionBlast::Settings blast;
};

Params readParams(const DataNode& n) {
    const DataNode t = HazardKit::tuning("Trap");
    Params p{n.color("ColorGrenade", t.color("ColorGrenade")), HazardKit::positive(n, "radius", t),
             ExplosionBlast::settings(&n)};
    return p;
}

// A squat metal dome on the ground, hazard stripes and a warning light; the dome takes the armed colour.
engine::Sprite mineLook(float r) {
    engine::Sprite s;
    const Color dark = Color::rgb(40, 42, 52), yellow = Color::rgb(250, 200, 40);
    // Studs on the dome: a mine, not a stone.
    for (float a : {-50.0f, 0.0f, 50.0f}) {
        const engine::Vec2 d = engine::Vec2{0, 1}.rotated(a);
        // The offset follows the stud's angle: the middle one sits at 0.92r above the origin, the
        // outer two about 0.57r to either side at 0.70r.
        s.add(HazardKit::part(SpriteShape::Rectangle, {r * 0.16f, r * 0.5f}, {d.x * r * 0.75f, r * 0.3f + d.y * r * 0.62f}, dark,
                              false, a));
    }
    s.add(HazardKit::part(SpriteShape::Circle, {r * 1.8f, r * 1.4f}, {0, r * 0.3f}, Color::rgb(210, 212, 220), true));
    s.add(HazardKit::part(SpriteShape::Rectangle, {r * 2.1f, r * 0.36f}, {0, r * 0.18f}, dark));
    for (float x : {-0.75f, -0.25f, 0.25f, 0.75f})
        s.add(HazardKit::detail(SpriteShape::Rectangle, {r * 0.22f, r * 0.34f}, {x * r, r * 0.18f}, yellow, false, -30));
    s.add(HazardKit::part(SpriteShape::Circle, {r * 0.46f, r * 0.46f}, {0, r * 0.86f}, Color::rgb(120, 20, 16)));
    return s;
}

// The warning light, blinking while the mine waits.
engine::Sprite lightLook(float r) {
    engine::Sprite s;
    s.add(HazardKit::detail(SpriteShape::Circle, {r * 0.9f, r * 0.9f}, {}, Color{1, 0.3f, 0.2f, 0.35f}));
    s.add(HazardKit::detail(SpriteShape::Circle, {r * 0.4f, r * 0.4f}, {}, Color::rgb(255, 60, 40)));
    s.add(HazardKit::detail(SpriteShape::Circle, {r * 0.15f, r * 0.15f}, {-r * 0.06f, r * 0.06f}, Color::rgb(255, 220, 210)));
    return s;
}

void buildHazard(engine::GameObject& slot, const Params& p) {
    engine::Scene& scene = slot.scene();
    slot.setLayer(ArenaBuilder::kSceneryLayer);
    auto& box = slot.addComponent<engine::BoxCollider2D>();
    box.setSize({p.radius * 1.9f, p.radius * 0.9f});
    // Raised by half its height so that the box's bottom lies on the object's origin: with radius
    // 1 it spans 0 to 0.9. The mine is therefore placed by its base, not its centre.
    box.setOffset({0, p.radius * 0.45f});
    engine::GameObject& look = scene.createObject("piege", &slot);
    HazardKit::addSprite(look, mineLook(p.radius), -4);
    engine::GameObject& light = scene.createObject("Voyant", &look);
    // The same height as the dark red lens in mineLook(), so the blinking light covers it. As a
    // separate object it keeps its own colour when the dome is tinted.
    light.transform().setLocalPosition({0, p.radius * 0.86f, 0});
    HazardKit::addSprite(light, lightLook(p.radius), -3);
    HazardKit::pulse(light, 0.8f, 0.1f);
    auto& trap = slot.addComponent<Trap>();
    trap.piege = &look;
    trap.ColorGrenade = p.armed;
    // The blast lives beside the mine: the mine switches itself off as the blast goes on.
    trap.Explose = &ExplosionBlast::build(scene, slot.parent(), p.blast);
}

}  // namespace

void Trap::addToArenas() { ArenaBuilder::registerHazard("Trap", &readParams, &buildHazard); }

}  // namespace game
