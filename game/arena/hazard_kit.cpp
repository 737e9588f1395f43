/*
 * Gathers the lookups, data checks, clone pools and drawing helpers that several arena hazards
 * call. The helpers keep no state of their own: references and pools belong to the caller and are
 * passed in. A pool's life starts in fillPool(), which makes inactive clones, and goes on in
 * launch(), which takes an inactive clone as free. The sprite helpers build on each other, with
 * detail() starting from part() and removing the outline.
 */
#include "game/arena/hazard_kit.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_manager.h"

namespace game {

// An object with the right name but no audio source is passed over, and the search goes on to the
// next one.
engine::AudioSource* HazardKit::soundEffect(engine::Scene& scene) {
    for (engine::GameObject* o : scene.findAll("SoundEffect", true))
        if (auto* source = o->getComponent<engine::AudioSource>()) return source;
    return nullptr;
}

void HazardKit::managers(engine::Scene& scene, engine::Ref<Skirmish::GameManager>& gManag,
                         engine::Ref<engine::GameObject>& manager, engine::Ref<engine::GameObject>* camera) {
    // Only empty references are filled, so anything already assigned is kept. The object comes
    // first because the component is taken from it; the global instance is used only when no such
    // object is found.
    if (!manager) manager = scene.find("GameManager");
    if (!gManag) gManag = manager ? manager->getComponent<Skirmish::GameManager>() : Skirmish::GameManager::instance.get();
    if (camera && !*camera) *camera = scene.find("Main Camera");
}

DataNode HazardKit::tuning(const char* hazard) { return DataFiles::load("tuning/hazards.json").child(hazard); }

engine::GameObject* HazardKit::endMessage(engine::Scene& scene) {
    const auto all = scene.findAll("EndMessage", true);
    return all.empty() ? nullptr : all.front();
}

bool HazardKit::roundOver(const engine::GameObject* banner) {
    // A missing banner, or one without a sprite, counts as the round still running.
    const auto* sprite = banner ? banner->getComponent<engine::SpriteRenderer>() : nullptr;
    return sprite && sprite->enabled();
}

float HazardKit::positive(const DataNode& params, const char* key, const DataNode& tuning) {
    // The tuning value is looked up even when the slot gives its own, since it is passed as the
    // default. Zero is rejected as well as negative numbers, whichever source the value came from.
    const float v = params.number(key, tuning.number(key));
    if (v <= 0) params.fail(key, "must be positive");
    return v;
}

void HazardKit::needsLook(const DataNode& params) {
    if (!params.has("look")) params.fail("look", "is missing: this hazard is drawn by its look");
}

engine::Vec2 HazardKit::positiveSize(const DataNode& params, const DataNode& tuning) {
    const engine::Vec2 v = params.vec2("size", tuning.vec2("size"));
    if (v.x <= 0 || v.y <= 0) params.fail("size", "must be positive");
    return v;
}

bool HazardKit::fighterPart(const engine::GameObject& o) { return o.layer() == 8 || o.layer() == 11; }

void HazardKit::inspectPool(engine::Inspector& in, std::vector<engine::Ref<engine::GameObject>>& pool,
                            const std::vector<std::string>& names) {
    // The shorter of the two lists sets the end, so a mismatch cannot read past either.
    for (std::size_t i = 0; i < pool.size() && i < names.size(); ++i) in.field(names[i].c_str(), pool[i]);
}

// Clones are appended and their numbering starts at 0 on each call, so a caller refilling a pool
// must clear both lists first. An empty prefab leaves them untouched.
void HazardKit::fillPool(engine::GameObject& owner, const engine::Prefab& prefab, int count,
                         std::vector<engine::Ref<engine::GameObject>>& pool, std::vector<std::string>& names) {
    if (!prefab) return;
    engine::Scene& scene = owner.scene();
    const engine::Transform& t = owner.transform();
    for (int i = 0; i < count; ++i) {
        engine::GameObject& clone = scene.instantiate(prefab, t.position(), t.rotation(), owner.parent());
        clone.setActive(false);
        pool.emplace_back(clone);
        names.push_back("blocs[" + std::to_string(i) + "]");
    }
}

// The scan starts at the front each time and skips clones that are gone or still active. A clone
// becomes available again simply by being switched off.
engine::GameObject* HazardKit::launch(std::vector<engine::Ref<engine::GameObject>>& pool, engine::Vec3 at, float rotation) {
    for (auto& ref : pool) {
        engine::GameObject* clone = ref.get();
        if (!clone || clone->activeSelf()) continue;
        clone->transform().setPosition(at);
        clone->transform().setRotation(rotation);
        // A reused clone may still carry speed from its last flight, which would add to the new
        // one. Placing and stilling it before activation means its enable handlers already see the
        // new position.
        if (auto* body = clone->getComponent<engine::Rigidbody2D>()) {
            body->setVelocity({0, 0});
            body->setAngularVelocity(0);
        }
        clone->setActive(true);
        return clone;
    }
    return nullptr;
}

void HazardKit::pulse(engine::GameObject& o, float period, float low) {
    engine::AnimationClip clip("pulse", period, true);
    // With a period of 0.18 and a low of 0.25, alpha is 1 at 0, 0.25 at 0.09 and 1 again at 0.18.
    // Equal ends let the loop repeat without a jump.
    clip.alpha(0, 1).alpha(period * 0.5f, low, engine::KeyInterpolation::Smooth).alpha(period, 1, engine::KeyInterpolation::Smooth);
    o.addComponent<engine::Animator>().addState("pulse", std::move(clip));
}

engine::SpritePart HazardKit::part(engine::SpriteShape shape, engine::Vec2 size, engine::Vec2 offset, engine::Color color,
                                   bool tinted, float rotation) {
    engine::SpritePart p = engine::SpritePart::painted(shape, size, offset, color, rotation, kOutlineWidth, kOutline);
    p.tinted = tinted;
    return p;
}

engine::SpritePart HazardKit::detail(engine::SpriteShape shape, engine::Vec2 size, engine::Vec2 offset, engine::Color color,
                                     bool tinted, float rotation) {
    engine::SpritePart p = part(shape, size, offset, color, tinted, rotation);
    p.outlineWidth = 0;
    p.detail = true;
    return p;
}

engine::SpriteRenderer& HazardKit::addSprite(engine::GameObject& o, engine::Sprite sprite, int order, const char* layer) {
    auto& r = o.addComponent<engine::SpriteRenderer>(std::move(sprite));
    r.setSortingLayerName(layer);
    r.sortingOrder = order;
    return r;
}

}  // namespace game
