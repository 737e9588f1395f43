#pragma once
#include "engine/core/component.h"

namespace game {

// Marks an accessory preview of the option screen: "Go" refuses to start while a shown one is locked.
class skin : public engine::Component {
    ENGINE_COMPONENT("skin")
};

// Marks a fighter's outline sprites: the set-up recolours them for a black skin and removes them
// when the outline option is off.
class Articulation : public engine::Component {
    ENGINE_COMPONENT("Articulation")
};

// Marks the preview figures of the option screen.
class skinPres : public engine::Component {
    ENGINE_COMPONENT("skinPres")
};

}  // namespace game
