/*
 * Keeps a row of items centred on a target by moving the content, never the viewport. Drags and
 * snapTo choose target_; update then closes the remaining distance a part at a time. target_ is
 * where the row is heading and selected_ is what listeners were last told, and select joins the
 * two as soon as a target is chosen, before the glide ends.
 */
#include "engine/ui/ui_snap_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void UiSnapList::inspect(Inspector& in) {
    in.field("content", content);
    in.field("spacing", spacing);
    in.field("layoutItems", layoutItems);
    in.field("snapSpeed", snapSpeed);
    in.field("flickSpeed", flickSpeed);
    in.readOnly("selectedIndex", selected_);
}

int UiSnapList::itemCount() const {
    int n = 0;
    if (UiRect* c = content.get())
        for (GameObject* ch : c->gameObject().children())
            if (ch->activeSelf() && ch->getComponent<UiRect>()) ++n;
    return n;
}

UiRect* UiSnapList::item(int index) const {
    UiRect* c = content.get();
    if (!c || index < 0) return nullptr;
    int n = 0;
    for (GameObject* ch : c->gameObject().children()) {
        if (!ch->activeSelf()) continue;
        UiRect* r = ch->getComponent<UiRect>();
        if (!r) continue;
        if (n++ == index) return r;
    }
    return nullptr;
}

float UiSnapList::canvasScale() const {
    const Vec3 s = transform().lossyScale();
    return std::abs(s.x) > 1e-6f ? std::abs(s.x) : 1.0f;
}

void UiSnapList::layout() {
    if (!layoutItems) return;
    float x = 0;
    const int n = itemCount();
    for (int i = 0; i < n; ++i) {
        UiRect* r = item(i);
        // Positions are item centres, the first at 0: widths 100 and 200 with spacing 20 put the
        // second at 50 + 20 + 100 = 170.
        const float w = r->size().x;
        if (i > 0) x += w * 0.5f;
        const Vec2 a{0.5f, 0.5f};
        if (r->anchorMin != a || r->anchorMax != a) r->setAnchors(a, a);
        // layout runs every frame, so unchanged items are not written again.
        if (r->anchoredPosition != Vec2{x, 0}) r->setAnchoredPosition({x, 0});
        x += w * 0.5f + spacing;
    }
}

float UiSnapList::offsetTo(int index) const {
    UiRect* r = item(index);
    auto* self = getComponent<UiRect>();
    if (!r || !self) return 0;
    Vec2 itemLocal, centreLocal;
    // Measured through the screen, so scales between item and viewport are accounted for. A
    // positive result moves the content right.
    if (!self->screenToLocal(r->screenCenter(), itemLocal)) return 0;
    centreLocal = self->rect().center();
    return centreLocal.x - itemLocal.x;
}

int UiSnapList::nearestIndex() const {
    const int n = itemCount();
    int best = 0;
    float bestD = INFINITY;
    for (int i = 0; i < n; ++i) {
        const float d = std::abs(offsetTo(i));
        // On a tie the lower index wins.
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

void UiSnapList::select(int index) {
    if (index == selected_) return;
    selected_ = index;
    // Runs on a copy, so a callback may add or remove listeners during the loop.
    auto actions = onSelectionChanged;
    for (auto& a : actions)
        if (a) a(index);
}

void UiSnapList::snapTo(int index, bool animate) {
    const int n = itemCount();
    if (n == 0) return;
    target_ = std::clamp(index, 0, n - 1);
    dragging_ = false;
    if (!animate) {
        // The jump is measured from item positions, so they must be up to date first.
        layout();
        if (UiRect* c = content.get()) c->setAnchoredPosition(c->anchoredPosition + Vec2{offsetTo(target_), 0});
    }
    select(target_);
}

bool UiSnapList::isSettled() const { return !dragging_ && std::abs(offsetTo(target_)) < 0.5f; }

void UiSnapList::start() {
    layout();
    const int n = itemCount();
    if (n > 0) {
        // Starting from selected_ keeps an item chosen with snapTo before start.
        target_ = std::clamp(selected_, 0, n - 1);
        if (UiRect* c = content.get()) c->setAnchoredPosition(c->anchoredPosition + Vec2{offsetTo(target_), 0});
    }
}

void UiSnapList::onPointerDown(PointerEventData&) { velocity_ = 0; }

void UiSnapList::onBeginDrag(PointerEventData&) {
    dragging_ = true;
    velocity_ = 0;
}

void UiSnapList::onDrag(PointerEventData& e) {
    UiRect* c = content.get();
    if (!c) return;
    // Pointer movement is in screen pixels: 30 pixels at scale 1.5 move the row 20 units.
    const float dx = e.delta.x / canvasScale();
    c->setAnchoredPosition(c->anchoredPosition + Vec2{dx, 0});
    const float dt = std::max(1e-3f, Time::unscaledDeltaTime());
    // Averages with the earlier speed to smooth out single jumpy frames; the floor on dt avoids
    // dividing by zero.
    velocity_ = math::lerp(velocity_, dx / dt, 0.5f);
}

void UiSnapList::onEndDrag(PointerEventData&) {
    dragging_ = false;
    const int n = itemCount();
    if (n == 0) return;
    int index = nearestIndex();
    // A flick moves on even when the finger did not get past half an item.
    if (std::abs(velocity_) > flickSpeed && index == target_) index += velocity_ < 0 ? 1 : -1;
    target_ = std::clamp(index, 0, n - 1);
    select(target_);
}

void UiSnapList::update() {
    layout();
    UiRect* c = content.get();
    if (!c || dragging_ || itemCount() == 0) return;
    // Items may have gone since the target was chosen.
    target_ = std::clamp(target_, 0, itemCount() - 1);
    const float off = offsetTo(target_);
    if (std::abs(off) < 0.01f) return;
    // Exponential easing, independent of frame rate: speed 12 at 1/60 second covers about 18
    // percent of the distance.
    const float k = 1 - std::exp(-snapSpeed * Time::unscaledDeltaTime());
    // A share of the distance never quite arrives, so the last half unit is taken in one step.
    const float stepX = std::abs(off) < 0.5f ? off : off * k;
    c->setAnchoredPosition(c->anchoredPosition + Vec2{stepX, 0});
}

}  // namespace engine
