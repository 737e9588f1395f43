#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class TextMesh;
}

namespace game {

// A diagnostic label of the menu: shows the device language or region once, by `numAffichage`.
class framePers : public engine::Component {
    ENGINE_COMPONENT("framePers")
public:
    float avgFrameRate = 0;
    std::string DevideIde;
    engine::Ref<engine::TextMesh> TextFps;
    int numAffichage = 0;  // 0 language, 1 "English", 2 region name, 3 region ISO-3, 4 region ISO-2

    // The region of the running system ("US"), read from the locale settings; "" when unknown.
    static std::string regionCode();
    // A region's native name and three-letter code ("" when the region is not known here).
    static std::string regionNativeName(const std::string& iso2);
    static std::string regionIso3(const std::string& iso2);

    void start() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
