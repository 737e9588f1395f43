/*
 * Walks the scene's sprites and texts, inactive ones included, and fills their caches ahead of the
 * first draw. Sprites come first because they need no renderer; the text half ends early without a
 * text cache. Each pass counts afresh.
 */
#include "game/economy/preload.h"

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace game {

void Preload::warmUp() {
    texts_ = sprites_ = 0;
    // Sprite shapes are built on the CPU, renderer or not.
    for (engine::SpriteRenderer* r : scene().findObjectsOfType<engine::SpriteRenderer>(true)) {
        // Empty sprites have no shape to build and stay out of the count.
        if (r->sprite.empty()) continue;
        r->sprite.cache();
        ++sprites_;
    }
    for (engine::UiImage* image : scene().findObjectsOfType<engine::UiImage>(true)) {
        if (image->sprite.empty()) continue;
        image->sprite.cache();
        ++sprites_;
    }
    engine::RenderSystem* rs = engine::RenderSystem::current();
    engine::TextCache* cache = rs ? rs->textCache() : nullptr;
    if (!cache) return;
    if (const engine::Camera* cam = engine::Camera::main()) {
        // World texts are drawn at the main camera's pixels per unit, so without a camera they are
        // skipped.
        const float ppu = cam->pixelsPerUnit();
        for (engine::TextMesh* t : scene().findObjectsOfType<engine::TextMesh>(true))
            if (t->texture(*cache, ppu)) ++texts_;
    }
    for (engine::UiText* t : scene().findObjectsOfType<engine::UiText>(true)) {
        const engine::UiRect* rect = t->rect();
        const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
        // A UI text takes its size from its canvas's scale; one outside a canvas is skipped.
        if (canvas && t->texture(*cache, canvas->scaleFactor())) ++texts_;
    }
}

void Preload::inspect(engine::Inspector& in) {
    // The fields are given local copies, so an edit there cannot change the counters.
    int texts = static_cast<int>(texts_);
    int sprites = static_cast<int>(sprites_);
    in.field("texts", texts);
    in.field("sprites", sprites);
}

}  // namespace game
