#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class CreateObjectPooling;

// Flying gears and bolts where a vehicle part tears off.
class GearEffectMan : public engine::Component {
    ENGINE_COMPONENT("GearEffectMan")
public:
    static inline GearEffectMan* Instance = nullptr;
    engine::Ref<CreateObjectPooling> Ob;

    void play(engine::Vec3 position);
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace game
