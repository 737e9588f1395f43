#pragma once
#include "engine/core/component.h"

namespace game {

// Marks an accessory preview of the option screen: "Go" refuses to start while a shown one is locked.
class skin : public engine::Component {
    ENGINE_COMPONENT("skin")
};

// Marks the preview figures of the option screen.
class skinPres : public engine::Component {
    ENGINE_COMPONENT("skinPres")
};

}  // namespace game
