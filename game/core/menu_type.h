#pragma once
#include "engine/core/component.h"

namespace game {

// Marks a named panel of the menu scene ("Player Droite", "Centre Go", "Titre"...).
class MenuType : public engine::Component {
    ENGINE_COMPONENT("MenuType")
};

// Marks objects that two-player survival switches on.
class skip : public engine::Component {
    ENGINE_COMPONENT("skip")
};

}  // namespace game
