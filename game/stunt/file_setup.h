#pragma once
#include <array>

#include "engine/core/component.h"

namespace game {

// The shared limb tints: entry 0 the plain limb, entry 1 the limbs drawn behind the body.
class FileSetup : public engine::Component {
    ENGINE_COMPONENT("FileSetup")
public:
    static inline FileSetup* Instance = nullptr;
    std::array<engine::Color, 2> colorNormal{engine::Color::rgb(250, 250, 250), engine::Color::rgb(200, 204, 214)};

    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void onDestroy() override;
};

}  // namespace game
