#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/virtual_stick.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// An on-screen stick: a background image whose first child is the knob. The rectangle lives in
// screen pixels (origin bottom left) with its pivot at the bottom-right corner; the images are
// drawn over the world at that place every frame.
//
// A finger that lands on the shown background drags it; the side's gamepad stick or keyboard keys
// (and the automation's `stick` events) feed the same vector when no finger does, and letting go
// of them counts as lifting the finger. Keys and pads only steer: they hold the vector shorter
// than a weapon's flick needs to arm, and the side's ability key (or pad button) plays a whole
// flick, a full push along the aim and a lift, through the same path a finger takes.
class Joystick : public engine::Component {
public:
    bool joystickStaysInFixedPosition = false;
    int joystickHandleDistance = 4;
    engine::Ref<engine::SpriteRenderer> bgImage;
    engine::Ref<engine::SpriteRenderer> joystickKnobImage;
    engine::Vec3 inputVector{};
    engine::Vec3 unNormalizedInput{};
    std::array<engine::Vec2, 4> fourCornersArray{};
    engine::Vec2 bgImageStartPosition{};
    bool IsTouching = false;

    // Finger travel past which the vector stops growing.
    static constexpr float kMaxLength = 0.25f;
    // Length of the vector keys and pads steer with: under the flick's arming length.
    static constexpr float kSteerLength = 0.15f;
    // The ability keys of each side: keyboard, then the player's pad.
    static constexpr const char* kLeftAbilityKeys[2] = {"Space", "Pad1 A"};
    static constexpr const char* kRightAbilityKeys[2] = {"Return", "Pad2 A"};

    engine::Vec3 GetInputDirection() const { return {inputVector.x, inputVector.y, 0}; }

    virtual engine::StickSide side() const = 0;

    // --- geometry, in screen pixels
    // The scene places the background: its bottom-right corner and size, in pixels of the
    // 1280 x 720 reference; start() scales them to the screen.
    void place(engine::Vec2 bottomRight, engine::Vec2 size);
    engine::Vec2 backgroundPosition() const { return bgPosition_; }  // the bottom-right pivot
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    engine::Vec2 knobPosition() const { return knob_; }  // relative to the background's centre
    bool containsScreenPoint(engine::Vec2 p) const;
    // Moves the pivot to p, kept wholly inside this joystick's half of the screen.
    void moveBackgroundTo(engine::Vec2 p);
    void setVisible(bool visible);
    bool backgroundShown() const;

    // --- the interface layer's pointer events
    void OnPointerDown(engine::Vec2 screen, engine::Vec2 delta) { OnDrag(screen, delta); }
    void OnDrag(engine::Vec2 screen, engine::Vec2 delta);
    void OnPointerUp();

    void start() override;
    void fixedUpdate() override;
    void update() override;
    void lateUpdate() override;
    void inspect(engine::Inspector& in) override;

protected:
    Joystick() = default;

private:
    void routeTouches();
    void pollStick();
    // Plays the ability key's flick; true while it owns the vector.
    bool playFlick();
    bool abilityKeyDown() const;
    // True when this side also takes the other side's keys and stick (one player, or the other
    // joystick hidden).
    bool takesBothSides() const;
    void setReading(engine::Vec2 v);
    void clampPivot(engine::Vec2& p) const;

    engine::Vec2 bgPosition_{};
    engine::Vec2 size_{200, 200};
    engine::Vec2 placedAt_{};
    bool placed_ = false;
    engine::Vec2 knob_{};
    int finger_ = -1;         // the finger dragging it
    int waitingFinger_ = -1;  // landed while the background was hidden; may still catch it
    bool stickHeld_ = false;
    int flickSteps_ = 0;       // steps left of a flick the ability key started
    engine::Vec2 lastAim_{};   // the last direction read, what a flick fires along
    engine::Ref<Joystick> other_;
};

}  // namespace game
