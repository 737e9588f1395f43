#pragma once
#include <string>

#include "engine/render/shape_builder.h"
#include "engine/render/text_cache.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

// A label in the element's rectangle with the bundled font. `fontSize` is the font's em size in
// canvas units (rendered at the screen's pixel size, so it stays sharp at any scale); the
// alignment places the text block in the rectangle and lines up its lines. Texts let pointers
// through unless raycastTarget is set.
class UiText : public UiGraphic {
    ENGINE_COMPONENT("UiText")
public:
    UiText() { raycastTarget = false; }

    std::string text;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    float outlineWidth = 0;  // canvas units
    Color outlineColor = Color::rgb(28, 28, 36);

    // The text block's size in canvas units (zero without a render system's text cache).
    Vec2 preferredSize() const;
    // The font's pixel size at `pixelScale` screen pixels per canvas unit.
    int rasterSize(float pixelScale) const;
    // The cached texture this text draws with at that scale (rendered now if it is new).
    const TextTexture* texture(TextCache& cache, float pixelScale) const;

    void draw(UiDrawContext& ctx) override;
    void inspect(Inspector& in) override;
};

}  // namespace engine
