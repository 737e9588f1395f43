/*
 * Static front for game code: each call goes to InputSystem::current(), and without one the reads
 * return zero, empty, null or false and the injections are dropped. It holds no state, so the
 * choice between the frame's view and a physics step's view is made in InputSystem.
 */
#include "engine/input/input.h"

namespace engine {

int Input::touchCount() {
    auto* s = InputSystem::current();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::getTouch(int index) {
    auto t = touches();
    // An index out of range gives a default Touch. Check and read use the same span, so they agree
    // on the size.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<std::size_t>(index)];
}

// The span looks into a vector owned by the InputSystem, which is rebuilt by the next sample and,
// for the step view, after each physics step. Copy a Touch to keep it longer.
std::span<const Touch> Input::touches() {
    auto* s = InputSystem::current();
    return s ? s->touches() : std::span<const Touch>{};
}

// The pointer goes stale at the same moments as the span from touches().
const Touch* Input::findTouch(int fingerId) {
    auto* s = InputSystem::current();
    return s ? s->findTouch(fingerId) : nullptr;
}

Vec2 Input::mousePosition() {
    auto* s = InputSystem::current();
    return s ? s->mousePosition() : Vec2{};
}

Vec2 Input::scrollDelta() {
    const InputSystem* s = InputSystem::current();
    return s ? s->scrollDelta() : Vec2{};
}

// Held state reads the same inside and outside a physics step, unlike the pressed and released
// queries.
bool Input::getKey(std::string_view name) {
    auto* s = InputSystem::current();
    return s && s->key(name);
}

bool Input::getKeyDown(std::string_view name) {
    auto* s = InputSystem::current();
    return s && s->keyDown(name);
}

bool Input::getKeyUp(std::string_view name) {
    auto* s = InputSystem::current();
    return s && s->keyUp(name);
}

// True at the first name that matches; an empty list gives false.
bool Input::getAnyKeyDown(std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (getKeyDown(n)) return true;
    return false;
}

bool Input::getAnyKeyUp(std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (getKeyUp(n)) return true;
    return false;
}

bool Input::anyKeyDown() {
    auto* s = InputSystem::current();
    return s && s->anyKeyDown();
}

Vec2 Input::playerStick(int player) {
    auto* s = InputSystem::current();
    return s ? s->playerStick(player) : Vec2{};
}

VirtualStick Input::virtualStick(StickSide side) {
    auto* s = InputSystem::current();
    return s ? s->virtualStick(side) : VirtualStick{};
}

void Input::injectTouch(int fingerId, TouchPhase phase, float x, float y) {
    if (auto* s = InputSystem::current()) s->injectTouch(fingerId, phase, {x, y});
}

void Input::injectScroll(Vec2 delta, Vec2 screenPosition) {
    if (auto* s = InputSystem::current()) s->injectScroll(delta, screenPosition);
}

void Input::injectKey(std::string_view name, bool down) {
    if (auto* s = InputSystem::current()) s->injectKey(name, down);
}

// The value stays in force for every later sample until releaseStick is called for that side.
void Input::injectStick(StickSide side, float x, float y) {
    if (auto* s = InputSystem::current()) s->injectStick(side, {x, y});
}

void Input::releaseStick(StickSide side) {
    if (auto* s = InputSystem::current()) s->releaseStick(side);
}

}  // namespace engine
