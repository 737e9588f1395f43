#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {
class UiButton;
}

namespace game {

// The press effect of menu buttons: a pressed button shrinks a little and sinks 5 units, and comes
// back when released. A button made non-interactable while pressed keeps its pressed pose until it
// is pressed and released again once interactable.
class UIButtonCustom : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    ENGINE_COMPONENT("UIButtonCustom")
public:
    engine::Ref<engine::UiButton> btn;
    float localSacleXOrinignal = 1;
    bool bDown = false;

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void inspect(engine::Inspector& in) override;

protected:
    void awake() override;

private:
    bool usable() const;
    void pose(float scale, float dy);
};

}  // namespace game
