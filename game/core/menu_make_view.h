#pragma once
#include "engine/core/component.h"

namespace game {

// A menu button that breathes between about 0.91 and 1.1 of its size, one cycle per 60 physics
// steps, shrinking first.
class makeview : public engine::Component {
    ENGINE_COMPONENT("makeview")
public:
    float taille = 1;
    float normaltaille = 1;
    float Maxtaille = 1;
    float Mintaille = 1;
    bool grow = false;
    bool newButtonGrwo = false;  // flat buttons: the height follows at half the rate

    void start() override;
    void fixedUpdate() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
