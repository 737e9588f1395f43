#pragma once
#include <cstddef>

#include "engine/core/component.h"

namespace game {

// Warms up what a screen will draw before it shows, so that opening a panel or starting a fight
// does not stall on first use: every text of the scene (hidden panels too) is rendered into the
// text cache at the size it will be drawn, and every sprite's outline and triangles are built.
// Sounds need nothing: they are all synthesised at start-up. Does nothing without a renderer.
class Preload : public engine::Component {
    ENGINE_COMPONENT("Preload")
public:
    // What the last warm-up prepared.
    std::size_t texts() const { return texts_; }
    std::size_t sprites() const { return sprites_; }

    void warmUp();
    void inspect(engine::Inspector& in) override;

protected:
    void start() override { warmUp(); }

private:
    std::size_t texts_ = 0;
    std::size_t sprites_ = 0;
};

}  // namespace game
