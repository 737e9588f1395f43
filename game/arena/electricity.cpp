/*
 * Builds an electric field from arena data and decides the round once a fighter has dropped
 * through the scenery because of it. The registered reader and builder turn a hazard slot into a
 * trigger box on the field's own layer, with a curtain sprite and a flickering child for the
 * bolts. When a part enters, the trigger handler switches off the colliders under that part's
 * parent, freezes its bodies and picks one body to watch. The fixed step then compares that body's
 * height with the height stored at the strike, and reports the other fighter as winner after a
 * deep enough fall.
 */
#include "game/arena/electricity.h"

#include "game/fighter/hit_sounds.h"

#include <algorithm>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/arena/arena_builder.h"
#include "game/arena/hazard_kit.h"
#include "game/core/endgame.h"
#include "game/core/game_manager.h"
#include "game/fighter/pied.h"

namespace game {

using engine::Color;
using engine::SpriteShape;
using engine::Vec2;

namespace {
// The portal gun's passengers carry this component (found by name: the field does not depend on it).
bool teleportable(const engine::GameObject& o) {
    for (const auto& c : o.components())
        if (std::string_view(c->typeName()) == "teleportable") return true;
    return false;
}
}  // namespace

// The last argument means "ignore", so it is false for layers 8 and 11 alone. The loop visits all
// 32 layers, including 13 itself, so two fields do not meet each other either.
void electricity::applyFieldLayer() {
    for (int layer = 0; layer < 32; ++layer)
        engine::Physics2D::IgnoreLayerCollision(kFieldLayer, layer, layer != 8 && layer != 11);
}

void electricity::awake() { HazardKit::managers(scene(), gManag, Manager, &Camera); }

void electricity::onTriggerEnter2D(engine::Collider2D& other) {
    // A collider this field has already switched off is a later report of the same strike (the
    // physics layer reports every shape of a part that entered in the same step).
    if (!other.enabled()) return;
    engine::GameObject& entering = other.gameObject();
    // The strike works on the whole parent, not just the part that touched the field. A part
    // without a parent is ignored by the return below.
    ParentStick = entering.parent();
    engine::GameObject* root = ParentStick.get();
    if (!root) return;
    if (!source) source = HazardKit::soundEffect(scene());
    // A teleportable part leaves the colliders on when it enters; the loop over the bodies below
    // runs in either case.
    if (!teleportable(entering)) {
        for (engine::Collider2D* c : root->getComponentsInChildren<engine::Collider2D>()) {
            c->setEnabled(false);
            engine::Log::write("transparent");
        }
    }
    engine::Rigidbody2D* watched = nullptr;
    for (engine::Rigidbody2D* body : root->getComponentsInChildren<engine::Rigidbody2D>()) {
        if (teleportable(body->gameObject())) continue;
        // The foot's flag is cleared along with the colliders, so that the foot does not go on
        // holding the fighter up.
        if (auto* foot = body->getComponent<Pied>()) foot->haut = false;
        body->setFreezeRotation(true);
        playClip(source.get(), PowerAbility1);
        // The first body found is only a fallback: a body tagged "pointfaible" replaces it, and
        // after that nothing does. With bodies A untagged, B tagged and C tagged, the choice goes
        // from A to B and stays there.
        if (!watched || (body->gameObject().compareTag("pointfaible") && !watched->gameObject().compareTag("pointfaible")))
            watched = body;
    }
    // Only a part of one of the two fighters starts the watch. Body, height and side are set
    // together because fixedUpdate() reads them as one record.
    if (watched && (endgame::touchesFirstFighter(entering) || endgame::touchesSecondFighter(entering))) {
        falling_ = watched;
        struckAt_ = watched->position().y;
        fallingIsFirst_ = endgame::touchesFirstFighter(entering);
    }
}

void electricity::fixedUpdate() {
    engine::Rigidbody2D* body = falling_.get();
    // Struck at y = 2, the body must come down to y = -2 or lower before anything happens. Nothing
    // being watched also ends here.
    if (!body || body->position().y > struckAt_ - kSinkToLose) return;
    // The watch is dropped before the outcome is looked at, so one fall reports at most one
    // result, even if the round has already ended or the scene has no endgame.
    falling_.reset();
    if (endgame::roundEnded(scene())) return;
    endgame* zone = scene().findObjectOfType<endgame>();
    if (!zone) return;
    if (fallingIsFirst_) zone->F2Wins();
    else zone->F1Wins();
}

void electricity::inspect(engine::Inspector& in) {
    in.field("PortalFermer", PortalFermer);
    in.field("ParentStick", ParentStick);
    in.field("source", source);
    in.field("PowerAbility1", PowerAbility1);
    in.field("gManag", gManag);
    in.field("Manager", Manager);
    in.field("Camera", Camera);
}

namespace {

struct Params {
    Vec2 size;
};

Params readParams(const DataNode& n) {
    Params p{HazardKit::positiveSize(n, HazardKit::tuning("electricity"))};
    return p;
}

// Two emitter posts with a glowing curtain between them.
engine::Sprite fieldLook(Vec2 size) {
    const float w = size.x, h = size.y;
    const Color halo{0.3f, 0.95f, 1.0f, 0.18f}, glow{0.2f, 0.85f, 1.0f, 0.42f}, core{0.7f, 1.0f, 1.0f, 0.5f};
    engine::Sprite s;
    s.add(HazardKit::detail(SpriteShape::RoundedBox, {w + 0.8f, h + 0.8f}, {}, halo));
    s.add(HazardKit::detail(SpriteShape::Rectangle, {w, h}, {}, glow));
    s.add(HazardKit::detail(SpriteShape::Rectangle, {w, h * 0.45f}, {}, core));
    const Color post = Color::rgb(70, 76, 96), cap = Color::rgb(250, 220, 60);
    // Each post is 0.42 wide and centred 0.21 beyond the curtain, so its inner side is flush with
    // it: for w = 2 it spans 1.0 to 1.42. The posts therefore stand outside the trigger box, which
    // covers only the size itself.
    for (float side : {-1.0f, 1.0f}) {
        s.add(HazardKit::part(SpriteShape::Rectangle, {0.42f, h + 0.3f}, {side * (w / 2 + 0.21f), 0}, post));
        s.add(HazardKit::part(SpriteShape::Circle, {0.6f, 0.6f}, {side * (w / 2 + 0.21f), h / 2 + 0.2f}, cap));
        for (float y : {-0.3f, 0.0f, 0.3f})
            s.add(HazardKit::detail(SpriteShape::Rectangle, {0.3f, 0.08f}, {side * (w / 2 + 0.21f), y * h}, cap));
    }
    return s;
}

// The bolts across the curtain; they flicker.
engine::Sprite boltsLook(Vec2 size) {
    const float w = size.x, h = size.y;
    const Color bolt = Color::rgb(255, 255, 200);
    engine::Sprite s;
    // Segments are about 0.6 wide but never fewer than three: w = 4 gives 6 of about 0.67, and w =
    // 1 gives 3 of about 0.33.
    const int zigs = std::max(3, static_cast<int>(w / 0.6f));
    const float seg = w / static_cast<float>(zigs);
    for (int row = 0; row < 3; ++row) {
        const float y = -h * 0.3f + h * 0.3f * static_cast<float>(row);
        for (int i = 0; i < zigs; ++i) {
            const float x = -w / 2 + seg * (static_cast<float>(i) + 0.5f);
            // The lean flips with each segment and each row, which makes the zigzag. A bar 1.25
            // segments long leaning 38 degrees spans about 0.985 of a segment, so neighbours
            // nearly meet.
            const float tilt = ((i + row) % 2 ? 1.0f : -1.0f) * 38;
            s.add(HazardKit::detail(SpriteShape::Rectangle, {seg * 1.25f, 0.11f}, {x, y}, bolt, false, tilt));
        }
    }
    return s;
}

void buildHazard(engine::GameObject& slot, const Params& p) {
    electricity::applyFieldLayer();
    slot.setLayer(electricity::kFieldLayer);
    auto& box = slot.addComponent<engine::BoxCollider2D>();
    box.setSize(p.size);
    box.setIsTrigger(true);
    HazardKit::addSprite(slot, fieldLook(p.size), 6);
    // The bolts have their own object so that the pulse fades them alone and the curtain stays
    // steady; order 7 puts them above the curtain's 6.
    engine::GameObject& bolts = slot.scene().createObject("Eclairs", &slot);
    HazardKit::addSprite(bolts, boltsLook(p.size), 7);
    HazardKit::pulse(bolts, 0.18f, 0.25f);
    slot.addComponent<electricity>();
}

}  // namespace

void electricity::addToArenas() { ArenaBuilder::registerHazard("electricity", &readParams, &buildHazard); }

}  // namespace game
