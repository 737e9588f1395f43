#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// The persistent switch for blood and broken-bone effects in the stunt mode; on unless the
// remote settings turn it off.
class CheckBlood : public engine::Component {
    ENGINE_COMPONENT("CheckBlood")
public:
    static inline engine::Ref<CheckBlood> instance;
    bool blood = true;
    float versionReview = 0;

    // True when an instance exists and shows blood.
    static bool on() { return instance && instance->blood; }
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
};

}  // namespace game
