#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class EffectTNT;

// A falling meteor that carries a TNT blast: its first contact sets the blast off where it is
// and the meteor is gone.
class MeteoChil : public engine::Component {
    ENGINE_COMPONENT("MeteoChil")
public:
    engine::Ref<EffectTNT> tnt;
    bool hit = false;

    void inspect(engine::Inspector& in) override;

protected:
    void onCollisionEnter2D(const engine::Collision2D& c) override;
};

}  // namespace game
