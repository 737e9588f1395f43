#include "game/fighter/joystick.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/game_manager.h"

namespace game {
namespace {

constexpr float kReferenceWidth = 1280;
constexpr float kReferenceHeight = 720;

engine::InputSystem* input() { return engine::InputSystem::current(); }

}  // namespace

void Joystick::place(engine::Vec2 bottomRight, engine::Vec2 size) {
    placedAt_ = bottomRight;
    size_ = size;
    placed_ = true;
}

void Joystick::start() {
    if (!bgImage) bgImage = getComponent<engine::SpriteRenderer>();
    if (!bgImage) engine::Log::write("There is no joystick image attached to this script.");
    if (!joystickKnobImage && !gameObject().children().empty())
        joystickKnobImage = gameObject().children().front()->getComponent<engine::SpriteRenderer>();
    if (!joystickKnobImage) engine::Log::write("There is no joystick handle image attached to this script.");

    // The scene placed it on the reference screen; the left one keeps its distance to the left
    // edge, the right one to the right edge.
    const float w = static_cast<float>(engine::Camera::screenWidth());
    const float h = static_cast<float>(engine::Camera::screenHeight());
    const float scale = h / kReferenceHeight;
    if (!placed_) place(side() == engine::StickSide::Left ? engine::Vec2{260, 40} : engine::Vec2{1240, 40}, size_);
    {
        const float x = side() == engine::StickSide::Left ? placedAt_.x * scale
                                                          : w - (kReferenceWidth - placedAt_.x) * scale;
        bgPosition_ = {x, placedAt_.y * scale};
        size_ = size_ * scale;
    }
    fourCornersArray = {engine::Vec2{bgPosition_.x - size_.x, bgPosition_.y},
                        engine::Vec2{bgPosition_.x - size_.x, bgPosition_.y + size_.y},
                        engine::Vec2{bgPosition_.x, bgPosition_.y + size_.y},
                        engine::Vec2{bgPosition_.x, bgPosition_.y}};
    bgImageStartPosition = fourCornersArray[3];
    bgPosition_ = bgImageStartPosition;

    for (Joystick* j : scene().findObjectsOfType<Joystick>(true))
        if (j->side() != side()) other_ = j;
}

bool Joystick::containsScreenPoint(engine::Vec2 p) const {
    return p.x >= bgPosition_.x - size_.x && p.x <= bgPosition_.x && p.y >= bgPosition_.y &&
           p.y <= bgPosition_.y + size_.y;
}

void Joystick::clampPivot(engine::Vec2& p) const {
    const float screenW = static_cast<float>(engine::Camera::screenWidth());
    const float screenH = static_cast<float>(engine::Camera::screenHeight());
    const float half = static_cast<float>(engine::Camera::screenWidth() / 2);
    const float minX = side() == engine::StickSide::Left ? size_.x : half + size_.x;
    const float maxX = side() == engine::StickSide::Left ? half : screenW;
    // A screen narrower than the stick itself keeps the lower bound.
    p.x = std::max(minX, std::min(p.x, maxX));
    p.y = std::max(0.0f, std::min(p.y, screenH - size_.y));
}

void Joystick::moveBackgroundTo(engine::Vec2 p) {
    clampPivot(p);
    bgPosition_ = p;
}

void Joystick::setVisible(bool visible) {
    if (bgImage) bgImage->setEnabled(visible);
    if (joystickKnobImage) joystickKnobImage->setEnabled(visible);
}

bool Joystick::backgroundShown() const {
    return bgImage && bgImage->enabled() && bgImage->gameObject().activeInHierarchy();
}

void Joystick::OnDrag(engine::Vec2 screen, engine::Vec2 /*delta*/) {
    IsTouching = true;
    if (size_.x <= 0 || size_.y <= 0) return;
    const float u = (screen.x - bgPosition_.x) / size_.x * 2 + 1;
    const float v = (screen.y - bgPosition_.y) / size_.y * 2 - 1;
    unNormalizedInput = {u, v, 0};
    engine::Vec2 capped{u, v};
    if (capped.length() > kMaxLength) capped = capped.normalized() * kMaxLength;
    inputVector = {capped, 0};
    if (capped.sqrLength() > 0) lastAim_ = capped.normalized();
    // A divisor below 1 would throw the knob off the screen.
    const float d = static_cast<float>(std::max(1, joystickHandleDistance));
    knob_ = {inputVector.x * size_.x / d, inputVector.y * size_.y / d};
    // The ring follows only a finger that has left it, and just far enough to keep the finger on
    // its edge: the reading keeps the drag's direction. Following by the whole move as soon as the
    // reading was capped pinned a finger at the ring's corner to one direction for ever.
    const float raw = engine::Vec2{u, v}.length();
    if (!joystickStaysInFixedPosition && raw > 1) {
        const float excess = 1 - 1 / raw;
        engine::Vec2 p = bgPosition_ + engine::Vec2{u * size_.x / 2, v * size_.y / 2} * excess;
        clampPivot(p);
        bgPosition_ = p;
    }
}

void Joystick::OnPointerUp() {
    inputVector = {};
    unNormalizedInput = {};
    knob_ = {};
    IsTouching = false;
}

void Joystick::routeTouches() {
    engine::InputSystem* in = input();
    if (!in) return;
    bool fingerSeen = false;
    for (const engine::Touch& t : in->touches()) {
        const bool lifted = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        if (t.phase == engine::TouchPhase::Began) {
            if (backgroundShown() && containsScreenPoint(t.position)) {
                // The latest finger on the stick takes it over.
                finger_ = t.fingerId;
                waitingFinger_ = -1;
                fingerSeen = true;
                stickHeld_ = false;
                OnPointerDown(t.position, t.deltaPosition);
            } else if (!backgroundShown()) {
                waitingFinger_ = t.fingerId;
            }
            continue;
        }
        if (t.fingerId == finger_) {
            if (lifted) {
                OnPointerUp();
                finger_ = -1;
                continue;
            }
            fingerSeen = true;
            if (t.phase == engine::TouchPhase::Moved) OnDrag(t.position, t.deltaPosition);
        } else if (t.fingerId == waitingFinger_) {
            if (lifted) {
                waitingFinger_ = -1;
            } else if (backgroundShown() && containsScreenPoint(t.position)) {
                // It landed in a frame that ran no physics step, before the controller showed us.
                finger_ = t.fingerId;
                waitingFinger_ = -1;
                fingerSeen = true;
                OnPointerDown(t.position, t.deltaPosition);
            }
        }
    }
    if (finger_ >= 0 && !fingerSeen) {
        OnPointerUp();
        finger_ = -1;
    }
}

bool Joystick::takesBothSides() const {
    const Skirmish::GameManager* gm = Skirmish::GameManager::instance.get();
    const bool playersStick = gm && gm->OnePlayer && (side() == engine::StickSide::Right) != gm->LeftUser;
    return playersStick || !(other_ && other_->gameObject().activeInHierarchy());
}

void Joystick::setReading(engine::Vec2 v) {
    IsTouching = true;
    unNormalizedInput = {v, 0};
    const engine::Vec2 capped = v.length() > kMaxLength ? v.normalized() * kMaxLength : v;
    inputVector = {capped, 0};
    const float d = static_cast<float>(std::max(1, joystickHandleDistance));
    knob_ = {inputVector.x * size_.x / d, inputVector.y * size_.y / d};
    if (capped.sqrLength() > 0) lastAim_ = capped.normalized();
}

void Joystick::pollStick() {
    engine::InputSystem* in = input();
    if (!in || finger_ >= 0) return;
    engine::VirtualStick stick = in->virtualStick(side());
    // The one player's joystick (or one whose other side is hidden) takes either side's stick, so
    // one player steers with either keyboard layout or the first gamepad.
    if (!stick.held && takesBothSides()) {
        const auto other = side() == engine::StickSide::Left ? engine::StickSide::Right : engine::StickSide::Left;
        stick = in->virtualStick(other);
    }
    if (stick.held) {
        // The automation's sticks stand for a finger (full deflection is a finger out of the
        // ring); keys and pads steer without arming a flick.
        setReading(stick.value * (stick.injected ? kMaxLength : kSteerLength));
        stickHeld_ = true;
    } else if (stickHeld_) {
        OnPointerUp();
        stickHeld_ = false;
    }
}

bool Joystick::abilityKeyDown() const {
    engine::InputSystem* in = input();
    if (!in) return false;
    const bool left = side() == engine::StickSide::Left;
    const bool both = takesBothSides();
    for (int s = 0; s < 2; ++s) {
        const bool mine = (s == 0) == left;
        if (!mine && !both) continue;
        for (const char* key : s == 0 ? kLeftAbilityKeys : kRightAbilityKeys)
            if (in->keyDown(key)) return true;
    }
    return false;
}

bool Joystick::playFlick() {
    // A finger takes the stick over from a flick in play.
    if (finger_ >= 0) flickSteps_ = 0;
    if (flickSteps_ == 0 && finger_ < 0 && abilityKeyDown()) flickSteps_ = 3;
    switch (flickSteps_) {
    case 3: {
        // The push: full length along the aim (the way the fighter faces before any aim).
        engine::Vec2 aim = lastAim_;
        if (aim.sqrLength() == 0) aim = {side() == engine::StickSide::Left ? 1.0f : -1.0f, 0};
        setReading(aim * kMaxLength);
        flickSteps_ = 2;
        return true;
    }
    case 2:
        // The lift: the vector back at zero with no finger on it fires.
        OnPointerUp();
        stickHeld_ = false;
        flickSteps_ = 1;
        return true;
    case 1:
        flickSteps_ = 0;
        return false;
    default:
        return false;
    }
}

void Joystick::fixedUpdate() {
    if (!playFlick()) pollStick();
}

void Joystick::update() {
    routeTouches();
    // A flick's reading holds until the next physics step has seen it.
    if (flickSteps_ == 0) pollStick();
}

void Joystick::lateUpdate() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam || size_.x <= 0 || size_.y <= 0) return;
    const float ppu = cam->pixelsPerUnit();
    if (ppu <= 0) return;
    const engine::Vec2 centre = cam->screenToWorldPoint(bgPosition_ + engine::Vec2{-size_.x / 2, size_.y / 2});
    engine::Transform& t = transform();
    t.setPosition(engine::Vec3{centre, t.position().z});
    t.setLocalScale({size_.x / ppu, size_.y / ppu, 1});
    if (joystickKnobImage && joystickKnobImage->gameObject().parent() == &gameObject()) {
        engine::Transform& k = joystickKnobImage->transform();
        k.setLocalPosition({knob_.x / size_.x, knob_.y / size_.y, k.localPosition().z});
    }
}

void Joystick::inspect(engine::Inspector& in) {
    in.field("joystickStaysInFixedPosition", joystickStaysInFixedPosition);
    in.field("joystickHandleDistance", joystickHandleDistance);
    in.field("bgImage", bgImage);
    in.field("joystickKnobImage", joystickKnobImage);
    in.field("inputVector", inputVector);
    in.field("unNormalizedInput", unNormalizedInput);
    in.field("fourCornersArray[0]", fourCornersArray[0]);
    in.field("fourCornersArray[1]", fourCornersArray[1]);
    in.field("fourCornersArray[2]", fourCornersArray[2]);
    in.field("fourCornersArray[3]", fourCornersArray[3]);
    in.field("bgImageStartPosition", bgImageStartPosition);
    in.field("IsTouching", IsTouching);
}

}  // namespace game
