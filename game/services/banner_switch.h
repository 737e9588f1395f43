#pragma once
#include "engine/core/component.h"
#include "engine/core/coroutine.h"

namespace game {

// A screen's say on the banner: shown `delay` seconds of real time after the screen opens, or
// hidden at once where the banner would cover the screen's own title.
class BannerSwitch : public engine::Component {
    ENGINE_COMPONENT("BannerSwitch")
public:
    bool show = true;
    float delay = 0;

    void inspect(engine::Inspector& in) override;

protected:
    void start() override;

private:
    engine::Coroutine apply();
};

}  // namespace game
