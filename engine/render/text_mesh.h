#pragma once
#include <string>

#include "engine/render/renderer.h"
#include "engine/render/shape_builder.h"
#include "engine/render/text_cache.h"

namespace engine {

// Text in the world with the bundled font. The em size is characterSize × fontSize / 10 world
// units (the defaults give one unit); the anchor says which point of the text block sits on the
// object's position, the alignment how lines of different widths line up. Texts are rasterised at
// the size they appear on screen, so they stay sharp at any zoom. An outline and a drop shadow
// keep light text readable on any background.
class TextMesh : public Renderer {
    ENGINE_COMPONENT("TextMesh")
public:
    std::string text;
    float characterSize = 1.0f;
    int fontSize = 10;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    bool bold = false;
    float outlineWidth = 0;  // share of the em size (0.08 is a bold outline)
    Color outlineColor = Color::rgb(28, 28, 36);
    Vec2 shadowOffset{};     // share of the em size; zero draws no shadow
    Color shadowColor = Color{0, 0, 0, 0.35f};

    TextMesh() = default;
    explicit TextMesh(std::string t) : text(std::move(t)) {}

    float emSize() const { return characterSize * static_cast<float>(fontSize) * 0.1f; }
    // The font's pixel size at this zoom, the object's scale included; 0 when it is not drawn.
    int rasterSize(float pixelsPerUnit) const;
    // The cached texture this text draws with at that zoom (rendered now if it is new).
    const TextTexture* texture(TextCache& cache, float pixelsPerUnit) const;

    void draw(RenderContext& ctx) override;
    bool worldBounds(Vec2& min, Vec2& max) const override;
    void inspect(Inspector& in) override;

private:
    Vec2 lastSize_{};  // world size of the block at the last draw (culling); zero before
};

}  // namespace engine
