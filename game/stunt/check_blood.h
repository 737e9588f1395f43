#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

// The persistent switch for blood and broken-bone effects in the stunt mode. The remote settings
// decide it, and a game that has not heard from them (offline, or no settings yet) shows none.
class CheckBlood : public engine::Component {
    ENGINE_COMPONENT("CheckBlood")
public:
    static inline engine::Ref<CheckBlood> instance;
    bool blood = false;
    float versionReview = 0;

    // True when an instance exists and shows blood.
    static bool on() { return instance && instance->blood; }
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
};

}  // namespace game
