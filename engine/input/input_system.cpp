/*
 * Gathers SDL events and injected input, and turns them once per frame into the state that the
 * queries return. handleEvent and the inject calls queue touches, keys and scroll, while pad axes
 * and d-pad states are stored at once; beginFrame then samples everything, holding back events
 * that would squeeze a press and its release into one frame. Touches and key edges are kept twice,
 * for the frame and for the physics steps, and afterFixedStep retires what a step has seen. The
 * queries pick the view by Time::inFixedStep().
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine {
namespace {

InputSystem* gCurrentInput = nullptr;

bool isEnd(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

Touch* findIn(std::vector<Touch>& touches, int fingerId) {
    for (auto& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Sint16 reaches -32768, which would give slightly less than -1, hence the clamp.
float axisValue(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

InputSystem::InputSystem() {
    gCurrentInput = this;
    setWindowSize(1280, 720, 1280, 720);
}

InputSystem::~InputSystem() {
    closeGamepads();
    // A newer instance may have taken over the pointer, so only the one it names clears it.
    if (gCurrentInput == this) gCurrentInput = nullptr;
}

InputSystem* InputSystem::current() { return gCurrentInput; }

void InputSystem::setWindowSize(int pointsWidth, int pointsHeight, int pixelWidth, int pixelHeight) {
    // Sizes are kept at 1 or more because windowToScreen divides by the point size.
    pointsW_ = std::max(1, pointsWidth);
    pointsH_ = std::max(1, pointsHeight);
    pixelW_ = std::max(1, pixelWidth);
    pixelH_ = std::max(1, pixelHeight);
}

int InputSystem::pixelWidth() const { return pixelW_; }
int InputSystem::pixelHeight() const { return pixelH_; }

Vec2 InputSystem::windowToScreen(float x, float y) const {
    // Mouse events come in window points, which can be coarser than pixels on a dense display.
    // With 1280x720 points on 2560x1440 pixels, point (100, 10) becomes (200, 1439 - 20) = (200,
    // 1419).
    const float sx = static_cast<float>(pixelW_) / static_cast<float>(pointsW_);
    const float sy = static_cast<float>(pixelH_) / static_cast<float>(pointsH_);
    // SDL counts rows from the top; touches count them from the bottom.
    return {x * sx, static_cast<float>(pixelH_ - 1) - y * sy};
}

// An id is taken while the mouse button holds 0, a finger slot holds it, or a sampled touch with
// it has not ended. The last check covers a finger whose slot went away with its up event before
// the end was sampled, and injected touches already on screen.
bool InputSystem::fingerInUse(int id) const {
    if (mouseDown_ && id == 0) return true;
    for (const auto& f : fingers_)
        if (f.fingerId == id) return true;
    for (const auto& t : frameTouches_)
        if (t.fingerId == id && !isEnd(t.phase)) return true;
    return false;
}

// Gives the lowest free id: with the mouse down as 0 and one finger as 1, the next finger gets 2.
int InputSystem::allocateFingerId() const {
    int id = 0;
    while (fingerInUse(id)) ++id;
    return id;
}

void InputSystem::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report a touch as a mouse event. Those are skipped here and below, since
        // the finger events already deliver the touch and it would count twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mousePosition_ = windowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // The left button acts as finger 0. The mouseDown_ checks keep Began and Ended paired even
        // if SDL repeats an event or the press was never seen.
        if (!mouseDown_) pendingTouches_.push_back({0, TouchPhase::Began, mousePosition_});
        mouseDown_ = true;
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        mousePosition_ = windowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        if (mouseDown_) pendingTouches_.push_back({0, TouchPhase::Moved, mousePosition_});
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mousePosition_ = windowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (mouseDown_) pendingTouches_.push_back({0, TouchPhase::Ended, mousePosition_});
        mouseDown_ = false;
        break;
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        // SDL negates the values of a flipped wheel; this turns them back.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        // Summed, as several wheel events may arrive before the next frame takes them.
        pendingScroll_ += Vec2{e.wheel.preciseX, e.wheel.preciseY} * flip;
        mousePosition_ = windowToScreen(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Finger coordinates are 0..1 across the window.
        const Vec2 pos{e.tfinger.x * static_cast<float>(pixelW_ - 1),
                       (1.0f - e.tfinger.y) * static_cast<float>(pixelH_ - 1)};
        auto slot = std::find_if(fingers_.begin(), fingers_.end(), [&](const FingerSlot& f) {
            return f.device == e.tfinger.touchId && f.finger == e.tfinger.fingerId;
        });
        if (e.type == SDL_FINGERDOWN) {
            if (slot != fingers_.end()) break;  // a repeated down
            // SDL finger ids are 64-bit values with no fixed range, so each finger gets a small id
            // that its slot keeps until the up event.
            const int id = allocateFingerId();
            fingers_.push_back({e.tfinger.touchId, e.tfinger.fingerId, id});
            pendingTouches_.push_back({id, TouchPhase::Began, pos});
        } else if (slot != fingers_.end()) {
            // Copied first, because erasing the slot invalidates the iterator.
            const int id = slot->fingerId;
            if (e.type == SDL_FINGERUP) {
                fingers_.erase(slot);
                pendingTouches_.push_back({id, TouchPhase::Ended, pos});
            } else {
                pendingTouches_.push_back({id, TouchPhase::Moved, pos});
            }
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is not a new press.
        if (e.key.repeat) break;
        // Scancodes stand for physical positions, so names do not follow the keyboard layout. A
        // key without a name gives an empty string and is skipped.
        const char* name = SDL_GetScancodeName(e.key.keysym.scancode);
        if (name && *name) queueKey(name, e.type == SDL_KEYDOWN);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED: {
        // In an added event, which is a device index; the removed, axis and button events carry
        // the instance id. That is why the instance id is fetched and stored in the pad.
        SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
        if (!c) break;
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        const bool known = std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
        // SDL reports pads present at start-up as added too; open each once.
        if (known) {
            // SDL counts opens per controller, so this drops only the extra reference and the
            // pad's own stays valid.
            SDL_GameControllerClose(c);
            break;
        }
        const int slot = attachGamepad(id);
        // No slot is free, so the controller is closed and its later events match no pad.
        if (slot < 0) SDL_GameControllerClose(c);
        else pads_[slot].controller = c;
        break;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
        detachGamepad(e.cdevice.which);
        break;
    case SDL_CONTROLLERAXISMOTION:
        for (auto& p : pads_) {
            // Free slots have a negative id and are passed over.
            if (p.id != e.caxis.which || p.id < 0) continue;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) p.axisX = axisValue(e.caxis.value);
            // SDL's y axis points down; sticks point up.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) p.axisY = -axisValue(e.caxis.value);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        for (std::size_t slot = 0; slot < pads_.size(); ++slot) {
            Pad& p = pads_[slot];
            if (p.id != e.cbutton.which || p.id < 0) continue;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            switch (e.cbutton.button) {
            case SDL_CONTROLLER_BUTTON_DPAD_UP: p.dpad[0] = down; break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN: p.dpad[1] = down; break;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT: p.dpad[2] = down; break;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: p.dpad[3] = down; break;
            default:
                // Other buttons read as keys named after the player's pad: "Pad1 A", "Pad2 Start".
                if (const char* button = SDL_GameControllerGetStringForButton(
                        static_cast<SDL_GameControllerButton>(e.cbutton.button)))
                    queueKey(padKeyName(static_cast<int>(slot) + 1, button), down);
                break;
            }
        }
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // data1 and data2 are in points, so the pixel size has to come from the window. If the
            // window cannot be found, one point is taken as one pixel.
            if (SDL_Window* w = SDL_GetWindowFromID(e.window.windowID)) {
                int pw = 0, ph = 0;
                SDL_GetWindowSizeInPixels(w, &pw, &ph);
                setWindowSize(e.window.data1, e.window.data2, pw, ph);
            } else {
                setWindowSize(e.window.data1, e.window.data2, e.window.data1, e.window.data2);
            }
        }
        break;
    default:
        break;
    }
}

// Only the first letter is raised: player 2 with "leftshoulder" gives "Pad2 Leftshoulder".
// Look-ups ignore case, so other spellings match as well.
std::string InputSystem::padKeyName(int player, std::string_view button) {
    std::string name = "Pad" + std::to_string(player) + " ";
    // SDL names them "a", "start", "back": the key names capitalise them.
    for (std::size_t i = 0; i < button.size(); ++i)
        name += static_cast<char>(i == 0 && button[i] >= 'a' && button[i] <= 'z' ? button[i] - 'a' + 'A' : button[i]);
    return name;
}

void InputSystem::injectTouch(int fingerId, TouchPhase phase, Vec2 screenPosition) {
    pendingTouches_.push_back({fingerId, phase, screenPosition});
}

// Deltas of several calls add up, but the last position wins; beginFrame makes it the mouse
// position.
void InputSystem::injectScroll(Vec2 delta, Vec2 screenPosition) {
    pendingScroll_ += delta;
    pendingScrollAt_ = true;
    pendingScrollPosition_ = screenPosition;
}

void InputSystem::queueKey(std::string name, bool down) { pendingKeys_.push_back({std::move(name), down}); }

void InputSystem::injectKey(std::string_view name, bool down) { queueKey(std::string(name), down); }

// Values longer than 1 are shortened but keep their direction: (3, 4) has length 5 and becomes
// (0.6, 0.8).
void InputSystem::injectStick(StickSide side, Vec2 value) {
    const float len = value.length();
    if (len > 1.0f) value = value / len;
    injectedLive_[static_cast<int>(side)] = {true, value};
}

void InputSystem::releaseStick(StickSide side) { injectedLive_[static_cast<int>(side)] = {false, {}}; }

// A pad that is already attached keeps its slot, so repeated calls change nothing. Otherwise it
// takes the lowest free slot, which is also its player number minus one, after wiping old axis and
// d-pad values. Returns -1 when all slots are taken.
int InputSystem::attachGamepad(SDL_JoystickID instanceId) {
    for (int i = 0; i < static_cast<int>(pads_.size()); ++i)
        if (pads_[i].id == instanceId) return i;
    for (int i = 0; i < static_cast<int>(pads_.size()); ++i) {
        if (pads_[i].id >= 0) continue;
        pads_[i] = Pad{};
        pads_[i].id = instanceId;
        return i;
    }
    return -1;
}

void InputSystem::detachGamepad(SDL_JoystickID instanceId) {
    for (auto& p : pads_) {
        if (p.id != instanceId) continue;
        if (p.controller) SDL_GameControllerClose(p.controller);
        // The reset frees the slot for the next pad and also centres its stick and d-pad.
        p = Pad{};
    }
}

int InputSystem::gamepadCount() const {
    return static_cast<int>(std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return p.id >= 0; }));
}

void InputSystem::closeGamepads() {
    for (auto& p : pads_) {
        if (p.controller) SDL_GameControllerClose(p.controller);
        p = Pad{};
    }
}

// --- sampling

void InputSystem::beginFrame() {
    scroll_ = pendingScroll_;
    // Scroll lasts for one frame; without new wheel events the next frame reads zero.
    pendingScroll_ = {};
    if (pendingScrollAt_) mousePosition_ = pendingScrollPosition_;
    pendingScrollAt_ = false;
    sampleTouches();
    sampleKeys();
    // Must follow sampleKeys, because keyboardStick reads the held keys updated there.
    sampleSticks();
}

// Applies the queued events so that a finger shows at most one Began or one end per frame. An
// event that would break this is deferred and its finger blocked, so the finger's later events
// wait too and keep their order. Began, Ended, Began for one finger in a single frame come out as
// Began, Ended and Began in three successive frames.
void InputSystem::sampleTouches() {
    // Fingers lifted last frame are gone; the others stand still until an event moves them.
    std::erase_if(frameTouches_, [](const Touch& t) { return isEnd(t.phase); });
    for (auto& t : frameTouches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    blockedFingers_.clear();
    // Events held back last frame come first, then the new ones, in arrival order.
    pendingTouches_.swap(deferredTouches_);
    // After the swap, deferredTouches_ holds this frame's new events, which are appended behind
    // the held-back ones.
    pendingTouches_.insert(pendingTouches_.end(), deferredTouches_.begin(), deferredTouches_.end());
    deferredTouches_.clear();
    auto block = [&](const PendingTouch& e) {
        if (std::find(blockedFingers_.begin(), blockedFingers_.end(), e.fingerId) == blockedFingers_.end())
            blockedFingers_.push_back(e.fingerId);
        deferredTouches_.push_back(e);
    };
    for (const PendingTouch& e : pendingTouches_) {
        if (std::find(blockedFingers_.begin(), blockedFingers_.end(), e.fingerId) != blockedFingers_.end()) {
            deferredTouches_.push_back(e);
            continue;
        }
        Touch* t = findIn(frameTouches_, e.fingerId);
        if (e.phase == TouchPhase::Began) {
            if (!t) {
                frameTouches_.push_back({e.fingerId, TouchPhase::Began, e.position, {}});
            } else if (isEnd(t->phase)) {
                block(e);  // lifted this frame: the new touch begins next frame
            } else {
                // A second Began for a finger that is already down counts as a move, so no
                // duplicate entry arises.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
        } else if (isEnd(e.phase)) {
            // An end for a finger that is not down is dropped.
            if (!t) continue;
            if (t->phase == TouchPhase::Began) {
                block(e);  // began this frame: let every reader see it down once
                continue;
            }
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = e.phase;
            // Whatever follows the lift waits until the ended touch has left the list at the next
            // sample.
            blockedFingers_.push_back(e.fingerId);
        } else {
            if (!t) continue;
            const Vec2 d = e.position - t->position;
            t->deltaPosition += d;
            t->position = e.position;
            // A touch that moves in its first frame stays Began; the movement shows in its
            // position and delta only.
            if (t->phase != TouchPhase::Began && (d.x != 0 || d.y != 0)) t->phase = TouchPhase::Moved;
        }
    }
    pendingTouches_.clear();

    // The physics steps' view.
    for (const Touch& t : frameTouches_) {
        // A frame may run no physics step or several, so stepState_ collects changes across frames
        // until a step has seen them.
        auto s = std::find_if(stepState_.begin(), stepState_.end(),
                              [&](const StepTouch& st) { return st.touch.fingerId == t.fingerId; });
        if (t.phase == TouchPhase::Began) {
            StepTouch fresh;
            fresh.touch = t;
            fresh.beganPending = true;
            // A new touch with the same id takes over the existing entry and starts with fresh
            // flags.
            if (s != stepState_.end()) *s = fresh;
            else stepState_.push_back(fresh);
            continue;
        }
        if (s == stepState_.end()) continue;
        s->touch.position = t.position;
        // Movement adds up while no step runs: 3 pixels in one frame and 4 in the next reach the
        // step as 7.
        s->touch.deltaPosition += t.deltaPosition;
        if (t.phase == TouchPhase::Moved) s->moved = true;
        if (isEnd(t.phase)) {
            s->endPending = true;
            s->endPhase = t.phase;
        }
    }
    rebuildStepView();
}

// Picks one phase per touch: Began first, then the end, then moved or stationary. A touch that
// began and ended before any step ran is Began in the first step and ended in the second.
void InputSystem::rebuildStepView() {
    stepTouches_.clear();
    for (const StepTouch& s : stepState_) {
        Touch v = s.touch;
        if (s.beganPending) v.phase = TouchPhase::Began;
        else if (s.endPending) v.phase = s.endPhase;
        else v.phase = s.moved ? TouchPhase::Moved : TouchPhase::Stationary;
        stepTouches_.push_back(v);
    }
}

void InputSystem::afterFixedStep() {
    // What this step saw is not shown again.
    for (auto& s : stepState_) {
        // Retires one flag per call. The else keeps an end that was hidden behind Began, so the
        // next step still gets to see it.
        if (s.beganPending) s.beganPending = false;
        else if (s.endPending) s.touch.fingerId = -1;  // removed below
        s.moved = false;
        s.touch.deltaPosition = {};
    }
    // -1 is the removal mark, so it must not be used as a real finger id.
    std::erase_if(stepState_, [](const StepTouch& s) { return s.touch.fingerId == -1; });
    rebuildStepView();
    // Key edges go to the first step after they were sampled; further steps in the same frame do
    // not see them again.
    stepKeys_.clear();
}

// Folds only ASCII letters, so "w" equals "W" and other bytes must match exactly.
bool InputSystem::sameKeyName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool InputSystem::containsKey(const std::vector<std::string>& keys, std::string_view name) {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return sameKeyName(k, name); });
}

void InputSystem::eraseKey(std::vector<std::string>& keys, std::string_view name) {
    std::erase_if(keys, [&](const std::string& k) { return sameKeyName(k, name); });
}

// Allows each key one change per frame, as sampleTouches does for fingers. W down, up, down within
// one frame reads as down, up and down in three successive frames.
void InputSystem::sampleKeys() {
    downs_.clear();
    ups_.clear();
    pendingKeys_.swap(deferredKeys_);
    // The swap put the held-back events in front; the new ones are moved in behind them.
    pendingKeys_.insert(pendingKeys_.end(), std::make_move_iterator(deferredKeys_.begin()),
                        std::make_move_iterator(deferredKeys_.end()));
    deferredKeys_.clear();
    for (auto& k : pendingKeys_) {
        // A key pressed and released between two samples is down in one frame and up in the next.
        const bool blocked = std::any_of(deferredKeys_.begin(), deferredKeys_.end(),
                                         [&](const PendingKey& d) { return sameKeyName(d.name, k.name); });
        if (blocked) {
            // Once one event of a key is held back, its later ones must wait as well or they would
            // overtake it. Other keys go on.
            deferredKeys_.push_back(std::move(k));
            continue;
        }
        if (k.down) {
            // A down for a key already held changes nothing, and neither does an up for a key not
            // held; both are dropped.
            if (containsKey(held_, k.name)) continue;
            if (containsKey(ups_, k.name)) {
                deferredKeys_.push_back(std::move(k));
                continue;
            }
            held_.push_back(k.name);
            downs_.push_back(k.name);
            // stepKeys_ is not cleared with downs_ and ups_: in a frame without a physics step the
            // edges wait for the next one.
            stepKeys_.push_back({k.name, true});
        } else {
            if (!containsKey(held_, k.name)) continue;
            if (containsKey(downs_, k.name)) {
                deferredKeys_.push_back(std::move(k));
                continue;
            }
            eraseKey(held_, k.name);
            ups_.push_back(k.name);
            stepKeys_.push_back({k.name, false});
        }
    }
    pendingKeys_.clear();
}

// player counts from 0 here, unlike in playerStick: 0 reads WASD, 1 the arrow keys. The names must
// match those SDL gives the scancodes.
Vec2 InputSystem::keyboardStick(int player) const {
    static constexpr const char* kKeys[2][4] = {{"W", "S", "A", "D"}, {"Up", "Down", "Left", "Right"}};
    const auto& k = kKeys[player];
    Vec2 v{(key(k[3]) ? 1.0f : 0.0f) - (key(k[2]) ? 1.0f : 0.0f), (key(k[0]) ? 1.0f : 0.0f) - (key(k[1]) ? 1.0f : 0.0f)};
    // Opposite keys cancel out. W and D together give about (0.71, 0.71), so a diagonal is no
    // longer than a straight push.
    return v.normalized();
}

Vec2 InputSystem::padStick(int player) const {
    const Pad& p = pads_[player];
    if (p.id < 0) return {};
    const Vec2 raw{p.axisX, p.axisY};
    const float len = raw.length();
    if (len > deadZone_ && len > 1e-5f) {
        // Rescales so the output starts from 0 at the edge of the dead zone instead of jumping.
        // With a dead zone of 0.2, a tilt of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The min caps
        // corner positions longer than 1.
        const float scaled = std::min(1.0f, (len - deadZone_) / std::max(1e-5f, 1.0f - deadZone_));
        return raw * (scaled / len);
    }
    // The d-pad counts only while the analog stick rests inside the dead zone.
    const Vec2 dpad{(p.dpad[3] ? 1.0f : 0.0f) - (p.dpad[2] ? 1.0f : 0.0f), (p.dpad[0] ? 1.0f : 0.0f) - (p.dpad[1] ? 1.0f : 0.0f)};
    return dpad.normalized();
}

void InputSystem::sampleSticks() {
    // A copy taken once per frame, so an injection made during the frame shows only from the next
    // sample on.
    injected_ = injectedLive_;
    for (int p = 0; p < 2; ++p) {
        const Vec2 pad = padStick(p);
        const Vec2 keys = keyboardStick(p);
        // The longer vector wins and a tie goes to the pad: a held key has length 1 and beats a
        // half-tilted stick.
        playerSticks_[p] = pad.sqrLength() >= keys.sqrLength() ? pad : keys;
        // Index p serves as both player and stick side. An injected value replaces only the
        // virtual stick; playerSticks_ keeps the pad or keyboard value.
        if (injected_[p].held) sticks_[p] = {injected_[p].value, true, true};
        else sticks_[p] = {playerSticks_[p], playerSticks_[p].sqrLength() > 0, false};
    }
}

// --- queries

std::span<const Touch> InputSystem::touches() const {
    // findTouch goes through here too, so both follow the same view.
    if (Time::inFixedStep()) return stepTouches_;
    return frameTouches_;
}

const Touch* InputSystem::findTouch(int fingerId) const {
    for (const Touch& t : touches())
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Reads held_ in both views; only the pressed and released edges have a separate list for physics
// steps.
bool InputSystem::key(std::string_view name) const { return containsKey(held_, name); }

bool InputSystem::keyDown(std::string_view name) const {
    // stepKeys_ may hold edges from several frames if no step ran in between, so a press and a
    // release of one key can both be true in the same step.
    if (Time::inFixedStep())
        return std::any_of(stepKeys_.begin(), stepKeys_.end(),
                           [&](const StepKey& k) { return k.down && sameKeyName(k.name, name); });
    return containsKey(downs_, name);
}

bool InputSystem::keyUp(std::string_view name) const {
    if (Time::inFixedStep())
        return std::any_of(stepKeys_.begin(), stepKeys_.end(),
                           [&](const StepKey& k) { return !k.down && sameKeyName(k.name, name); });
    return containsKey(ups_, name);
}

bool InputSystem::anyKeyDown() const {
    if (Time::inFixedStep())
        return std::any_of(stepKeys_.begin(), stepKeys_.end(), [](const StepKey& k) { return k.down; });
    return !downs_.empty();
}

Vec2 InputSystem::playerStick(int player) const {
    // Players count from 1; other numbers read as a centred stick.
    if (player < 1 || player > 2) return {};
    return playerSticks_[player - 1];
}

}  // namespace engine
