/*
 * Brings the option screen's previews in line with the settings passed in. Nothing is remembered
 * between calls: each one searches the scene again and shows or hides the matching objects through
 * menuSetShown(), or, for the computer-level button, switches its collider and renderers. Blue and
 * red share one template and differ only in component types.
 */
#include "game/core/menu_redraw.h"

#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/menu_arme_bleu.h"
#include "game/core/menu_arme_rouge.h"
#include "game/core/menu_map.h"
#include "game/core/menu_touch.h"
#include "game/weapons/skin_bleu.h"
#include "game/weapons/skin_rouge.h"

namespace game {

namespace {

// The accessory drawn in the fighter's own skin colour.
constexpr int kSkinTintedAccessory = 1;

template <class Arme, class Skin>
void redrawSide(engine::Scene& s, int weapon, int accessory, engine::Color skinColor) {
    // The true asks for inactive objects too; a preview hidden by an earlier redraw is inactive
    // and could not come back without it.
    for (Arme* a : s.findObjectsOfType<Arme>(true)) menuSetShown(a->gameObject(), a->num == weapon);
    for (Skin* k : s.findObjectsOfType<Skin>(true)) {
        const bool chosen = k->num == accessory;
        menuSetShown(k->gameObject(), chosen);
        // Other accessories keep the colour they already have.
        if (chosen && accessory == kSkinTintedAccessory)
            if (auto* r = k->template getComponent<engine::SpriteRenderer>()) r->color = skinColor;
    }
}

}  // namespace

void redrawArenaPreviews(engine::Scene& s, int arena, bool survival) {
    // Survival overrides the arena choice: arena 5 still shows the preview numbered -1.
    const int shown = survival ? -1 : arena;
    for (map* m : s.findObjectsOfType<map>(true)) menuSetShown(m->gameObject(), m->MapNum == shown);
}

void redrawAiLevelButton(engine::Scene& s, bool onePlayer) {
    for (engine::GameObject* o : s.findAll("AiLevel", true)) {
        // The object itself stays active; only its collider and renderers change.
        if (auto* c = o->getComponent<engine::Collider2D>()) c->setEnabled(onePlayer);
        // Its sprite and whatever the button draws on it (the label).
        for (engine::Renderer* r : o->getComponentsInChildren<engine::Renderer>(true)) r->setEnabled(onePlayer);
    }
}

void redrawBluePreviews(engine::Scene& s, int weapon, int accessory, engine::Color skinColor) {
    redrawSide<ArmeBleu, SkinBleu>(s, weapon, accessory, skinColor);
}

void redrawRedPreviews(engine::Scene& s, int weapon, int accessory, engine::Color skinColor) {
    redrawSide<ArmeRouge, SkinRouge>(s, weapon, accessory, skinColor);
}

}  // namespace game
