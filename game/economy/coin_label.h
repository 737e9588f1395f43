#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class TextMesh;
class UiText;
}  // namespace engine

namespace game {

// The coin counter of a screen: writes the balance into its text (a world text or an interface
// text on the same object) whenever the balance changes. Collectible coins fly to the first one.
class CoinLabel : public engine::Component {
    ENGINE_COMPONENT("CoinLabel")
public:
    void redraw();
    static void redrawAll();
    static CoinLabel* first();  // the earliest enabled label, or nullptr
    // Where the label sits in the world (an interface label through the main camera), z = 0.
    engine::Vec3 worldPosition() const;

    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    engine::Ref<engine::TextMesh> worldText_;
    engine::Ref<engine::UiText> uiText_;
    std::size_t slot_ = 0;
    static inline std::vector<CoinLabel*> live_;
};

}  // namespace game
