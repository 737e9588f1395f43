#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// On the root of every stunt level: the framing of the level's overview before a launch.
class MapConfigScript : public engine::Component {
    ENGINE_COMPONENT("MapConfigScript")
public:
    engine::Ref<engine::GameObject> _Center;  // the overview's centre
    float sizeCam = 10;                        // the overview's orthographic view size

    void inspect(engine::Inspector& in) override;
};

}  // namespace game
