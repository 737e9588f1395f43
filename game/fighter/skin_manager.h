#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

namespace Skirmish {
class GameManager;
}
class SkinBleu;
class SkinRouge;

// On the option screen: works out from the reward mask which accessories may be worn and puts a
// padlock over a locked one while it is shown.
class SkinManager : public engine::Component {
    ENGINE_COMPONENT("SkinManager")
public:
    std::vector<engine::Ref<SkinBleu>> skinB;   // every blue accessory, shown or not
    std::vector<engine::Ref<SkinRouge>> skinR;  // every red accessory, the same order
    engine::Ref<Skirmish::GameManager> Gmanaj;
    int SkinMaskNumber = 0;
    int limitNumber = 0;
    int SkinAssetNumber = 0;
    engine::Ref<engine::GameObject> VerrouBleu;
    engine::Ref<engine::GameObject> VerrouRouge;

    // Recomputes which accessories are usable from the controller's mask.
    void DataSkin();
    // Asks for a redraw of the option screen and places the padlocks.
    void activeSkin();
    // The unlock test of entry SkinAssetNumber (blue and red).
    void CheckAvailableSkin();

    // Highest power of two not above `mask`; `previous` when the mask is below 1.
    static int highestPowerOfTwo(int mask, int previous);

    void start() override;
    void inspect(engine::Inspector& in) override;
};

}  // namespace game
