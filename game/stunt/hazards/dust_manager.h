#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

class CreateObjectPooling;

// The stunt scene's impact dressing: dust where limbs and vehicles hit the ground, and blood
// where a limb takes a heavy blow (only asked for while the blood switch is on).
class DustManager : public engine::Component {
    ENGINE_COMPONENT("DustManager")
public:
    static inline DustManager* Instance = nullptr;
    engine::Ref<CreateObjectPooling> obs;
    engine::Ref<CreateObjectPooling> Bloods;

    void play(engine::Vec3 position);
    void playBlood(engine::Vec3 position);
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace game
