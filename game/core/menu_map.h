#pragma once
#include "engine/core/component.h"

namespace game {

// An arena preview of the option screen, shown while the chosen arena is its `MapNum`
// (-1: the survival course).
class map : public engine::Component {
    ENGINE_COMPONENT("map")
public:
    int MapNum = 0;

    void inspect(engine::Inspector& in) override;
};

}  // namespace game
