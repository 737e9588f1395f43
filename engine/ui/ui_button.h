#pragma once
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"

namespace engine {

class UiGraphic;

enum class ButtonTransition { None = 0, ColorTint = 1, Scale = 2, TintAndScale = 3 };

// A clickable element: a press and release over it runs the onClick actions in order, when it is
// interactable (its flag and every CanvasGroup above). While a finger holds it down over it, the
// target graphic is tinted and/or the object is scaled down; a non-interactable button shows the
// disabled tint. The target graphic defaults to the graphic on the same object.
class UiButton : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
    ENGINE_COMPONENT("UiButton")
public:
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    Color normalColor = Color::white();
    Color pressedColor = Color::rgb(200, 200, 200);
    Color disabledColor = Color::rgb(200, 200, 200, 128);
    float pressedScale = 0.92f;
    Ref<UiGraphic> targetGraphic;
    std::vector<std::function<void()>> onClick;

    void addOnClick(std::function<void()> action) { onClick.push_back(std::move(action)); }
    void clearOnClick() { onClick.clear(); }

    bool isInteractable() const;
    bool isPressed() const { return pressed_; }       // a finger went down on it and is still down
    bool isPressedOver() const { return pressed_ && inside_; }
    // Runs the actions as a click would (nothing when not interactable).
    void click();

    void onPointerDown(PointerEventData& e) override;
    void onPointerUp(PointerEventData& e) override;
    void onPointerClick(PointerEventData& e) override;
    void onPointerEnter(PointerEventData& e) override;
    void onPointerExit(PointerEventData& e) override;

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;
    void inspect(Inspector& in) override;

private:
    void applyVisual();
    UiGraphic* graphic() const;
    bool pressed_ = false;
    bool inside_ = false;
    int finger_ = -1;
    bool scaled_ = false;
    Vec3 restScale_{1, 1, 1};
};

}  // namespace engine
