/*
 * Turns touches and wheel turns into calls on handler components. Each frame the canvases are laid
 * out first, then each touch is matched by finger id to a tracked pointer and goes through press,
 * move or release. Those steps raycast for the topmost graphic, search upwards from it for an
 * object with the wanted handler, and run the matching components there. The tracked pointer
 * carries the pressed, dragged and entered objects from one event to the next.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_mask.h"
#include "engine/ui/ui_rect.h"

namespace engine {
namespace {

EventSystem* gCurrentEventSystem = nullptr;

// The first object from `start` upwards with an enabled component implementing H.
template <class H>
GameObject* handlerObject(GameObject* start) {
    // An inactive object is passed over, but the search still goes on to its parents.
    for (GameObject* o = start; o; o = o->parent()) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->isDestroyPending()) return o;
    }
    return nullptr;
}

// Runs f on every enabled H of the object (a handler may destroy or disable the others).
template <class H, class F>
void execute(GameObject* o, F&& f) {
    if (!o) return;
    // The targets are gathered as Refs before any handler runs, so a handler that changes the
    // component list does not disturb the loop. Each one is checked again just before its call,
    // because an earlier handler may have destroyed or disabled it.
    Ref<GameObject> keep(o);
    std::vector<Ref<Component>> targets;
    for (auto& c : o->components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& t : targets) {
        Component* c = t.get();
        if (!c || !keep || !c->isActiveAndEnabled()) continue;
        f(*dynamic_cast<H*>(c));
    }
}

}  // namespace

EventSystem::EventSystem() { gCurrentEventSystem = this; }

EventSystem::~EventSystem() {
    // The most recently constructed system is the current one, so destroying an older one must not
    // clear the pointer.
    if (gCurrentEventSystem == this) gCurrentEventSystem = nullptr;
}

EventSystem* EventSystem::current() { return gCurrentEventSystem; }

bool EventSystem::pointerOverUi(int fingerId) {
    return gCurrentEventSystem && gCurrentEventSystem->isPointerOverUi(fingerId);
}

void EventSystem::beginFrame() {
    // Layout comes first so that the raycasts below test the rectangles of this frame's screen
    // area.
    layout();
    process(Input::touches());
    const Vec2 wheel = Input::scrollDelta();
    if (wheel.x != 0 || wheel.y != 0) scroll(Input::mousePosition(), wheel);
}

void EventSystem::scroll(Vec2 screen, Vec2 delta) {
    UiGraphic* g = raycast(screen);
    GameObject* target = handlerObject<IScrollHandler>(g ? &g->gameObject() : nullptr);
    if (!target) return;
    // A temporary event with the default finger id 0; the tracked pointers are not touched by
    // scrolling.
    PointerEventData p;
    p.position = screen;
    p.hit = Ref<GameObject>(&g->gameObject());
    p.scrollDelta = delta;
    execute<IScrollHandler>(target, [&](IScrollHandler& h) { h.onScroll(p); });
}

void EventSystem::layout() {
    const auto& canvases = Canvas::rootCanvases();
    for (std::size_t i = 0; i < canvases.size(); ++i) canvases[i]->refresh();
}

// A graphic is hit when it accepts raycasts, has a rectangle, is not let through by a canvas
// group, lies inside the mask clip and contains the point itself. The clip's edges count as
// inside: with lo.x at 100, a point at x 100 passes and one at 99 fails.
bool EventSystem::hits(const UiGraphic& g, Vec2 screen) const {
    if (!g.raycastTarget) return false;
    const UiRect* r = g.rect();
    if (!r) return false;
    if (!CanvasGroup::blocksRaycastsFor(g.gameObject())) return false;
    Vec2 lo, hi;
    if (UiMask::clipFor(g.gameObject(), lo, hi) &&
        (screen.x < lo.x || screen.y < lo.y || screen.x > hi.x || screen.y > hi.y))
        return false;
    Vec2 local;
    return r->screenToLocal(screen, local) && g.raycastContains(local);
}

// Both lists run bottom to top, so walking them backwards makes the first hit the topmost one.
// graphics_ is scratch space, refilled for each canvas, and holds nothing between calls.
UiGraphic* EventSystem::raycast(Vec2 screen) const {
    const auto& canvases = Canvas::rootCanvases();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        graphics_.clear();
        (*c)->collectGraphics(graphics_);
        for (auto g = graphics_.rbegin(); g != graphics_.rend(); ++g)
            if (hits(**g, screen)) return *g;
    }
    return nullptr;
}

std::vector<UiGraphic*> EventSystem::raycastAll(Vec2 screen) const {
    std::vector<UiGraphic*> out;
    const auto& canvases = Canvas::rootCanvases();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        graphics_.clear();
        (*c)->collectGraphics(graphics_);
        for (auto g = graphics_.rbegin(); g != graphics_.rend(); ++g)
            if (hits(**g, screen)) out.push_back(*g);
    }
    return out;
}

bool EventSystem::isPointerOverUi(int fingerId) const {
    const Touch* t = Input::findTouch(fingerId);
    return t && raycast(t->position) != nullptr;
}

// The result points into pointers_, so it must not be kept: presses and releases add and remove
// entries there.
const PointerEventData* EventSystem::pointer(int fingerId) const {
    for (const auto& p : pointers_)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

// Exit goes out before enter, while pointerEnter still names the old object. If the old and new
// objects lead up to the same exit handler, that handler gets no exit, since the pointer has not
// left its branch. A null hit leaves whatever was entered, which is how release ends the hover.
void EventSystem::updateEnter(PointerEventData& p, GameObject* hit) {
    GameObject* oldEnter = p.pointerEnter.get();
    GameObject* newEnter = handlerObject<IPointerEnterHandler>(hit);
    GameObject* oldExit = handlerObject<IPointerExitHandler>(oldEnter);
    if (oldEnter == newEnter) return;
    if (oldExit && oldExit != handlerObject<IPointerExitHandler>(newEnter))
        execute<IPointerExitHandler>(oldExit, [&](IPointerExitHandler& h) { h.onPointerExit(p); });
    p.pointerEnter = Ref<GameObject>(newEnter);
    if (newEnter) execute<IPointerEnterHandler>(newEnter, [&](IPointerEnterHandler& h) { h.onPointerEnter(p); });
}

// Fills in the whole pointer state before the down handler runs, so the handler can already see
// the drag target and can clear useDragThreshold without having it reset afterwards.
void EventSystem::press(PointerEventData& p) {
    UiGraphic* g = raycast(p.position);
    GameObject* hit = g ? &g->gameObject() : nullptr;
    p.hit = Ref<GameObject>(hit);
    p.pressPosition = p.position;
    p.delta = {};
    p.dragging = false;
    p.eligibleForClick = true;
    p.useDragThreshold = true;
    updateEnter(p, hit);
    GameObject* down = handlerObject<IPointerDownHandler>(hit);
    GameObject* click = handlerObject<IPointerClickHandler>(hit);
    // An object with only a click handler is remembered too; otherwise release would have nothing
    // to compare for the click.
    p.pointerPress = Ref<GameObject>(down ? down : click);
    p.pointerDrag = Ref<GameObject>(handlerObject<IDragHandler>(hit));
    if (down) execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.onPointerDown(p); });
}

void EventSystem::move(PointerEventData& p) {
    UiGraphic* g = raycast(p.position);
    GameObject* hit = g ? &g->gameObject() : nullptr;
    p.hit = Ref<GameObject>(hit);
    updateEnter(p, hit);
    GameObject* drag = p.pointerDrag.get();
    if (!drag) return;
    if (!p.dragging) {
        // Measured from the press position, not from the last event, so slow movement adds up: two
        // steps of 6 pixels in one direction make 12 and pass a threshold of 10. Exactly 10 also
        // starts the drag.
        const float d = Vec2::distance(p.position, p.pressPosition);
        if (p.useDragThreshold && d < dragThreshold) return;
        p.dragging = true;
        // From here on the release cannot click, even if the pointer comes back to where it was
        // pressed.
        p.eligibleForClick = false;
        execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.onBeginDrag(p); });
        // A drag taken over by a parent (a list under a button) releases the pressed child.
        GameObject* press = p.pointerPress.get();
        if (press && press != drag) {
            execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.onPointerUp(p); });
            // Cleared so that release does not send a second up event to this object.
            p.pointerPress.reset();
        }
    }
    // Read again because the begin handler may have destroyed the object or changed the target.
    // The event that starts a drag also delivers its first onDrag.
    if (GameObject* d = p.pointerDrag.get())
        execute<IDragHandler>(d, [&](IDragHandler& h) { h.onDrag(p); });
}

// Sends up, then click, then end of drag, then exit. A canceled touch still gets up and end of
// drag, so handlers can undo their pressed state, but no click.
void EventSystem::release(PointerEventData& p, bool canceled) {
    UiGraphic* g = raycast(p.position);
    GameObject* hit = g ? &g->gameObject() : nullptr;
    p.hit = Ref<GameObject>(hit);
    GameObject* press = p.pointerPress.get();
    if (press) execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.onPointerUp(p); });
    // The click needs the first click handler above the release point to be the very object that
    // took the press.
    if (!canceled && press && p.eligibleForClick && handlerObject<IPointerClickHandler>(hit) == press)
        execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.onPointerClick(p); });
    if (p.dragging)
        if (GameObject* d = p.pointerDrag.get())
            execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.onEndDrag(p); });
    p.dragging = false;
    p.pointerPress.reset();
    p.pointerDrag.reset();
    updateEnter(p, nullptr);
}

void EventSystem::process(std::span<const Touch> touches) {
    // Fingers that vanished without an end (a new input system): drop them quietly.
    std::erase_if(pointers_, [&](const PointerEventData& p) {
        return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == p.fingerId; });
    });
    for (const Touch& t : touches) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(),
                               [&](const PointerEventData& p) { return p.fingerId == t.fingerId; });
        if (t.phase == TouchPhase::Began) {
            // A finger id that begins again while still tracked reuses its entry, reset to
            // defaults so that nothing of the earlier press remains.
            if (it == pointers_.end()) {
                pointers_.emplace_back();
                it = pointers_.end() - 1;
            }
            *it = PointerEventData{};
            it->fingerId = t.fingerId;
            it->position = t.position;
            press(*it);
            continue;
        }
        // A touch whose beginning was not seen here has no press to continue, so it is ignored.
        if (it == pointers_.end()) continue;
        PointerEventData& p = *it;
        const Vec2 previous = p.position;
        p.position = t.position;
        p.delta = t.position - previous;
        // A touch that ends at a new position is moved there first, so a drag receives its last
        // step and a quick swipe can still pass the threshold before the release.
        if (t.phase == TouchPhase::Moved || ((t.phase == TouchPhase::Ended) && (p.delta.x != 0 || p.delta.y != 0)))
            move(p);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Handlers may have started new presses; find this pointer again.
            auto again = std::find_if(pointers_.begin(), pointers_.end(),
                                      [&](const PointerEventData& q) { return q.fingerId == t.fingerId; });
            if (again == pointers_.end()) continue;
            release(*again, t.phase == TouchPhase::Canceled);
            // Erased only after release returns, because release works on a reference to this
            // entry.
            pointers_.erase(again);
        }
    }
}

}  // namespace engine
