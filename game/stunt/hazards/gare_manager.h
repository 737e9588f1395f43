#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// A station's alarm lights: each goes red while its train is within 80 units of the platform
// (x = 0), and glows dim green otherwise.
class GareManager : public engine::Component {
    ENGINE_COMPONENT("GareManager")
public:
    engine::Ref<engine::GameObject> Train1, Train2;
    engine::Ref<engine::SpriteRenderer> AlarmeHaut, AlarmeBas;
    static constexpr engine::Color kAlarm{1, 0, 0, 0.3f};
    static constexpr engine::Color kQuiet{0, 0.2f, 0, 0.3f};
    static constexpr float kNear = 80;

    void inspect(engine::Inspector& in) override;

protected:
    void update() override;
};

}  // namespace game
