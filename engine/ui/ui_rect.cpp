/*
 * Turns anchors, pivot, offset and size into a local position, and converts between that local
 * space and the screen. Sizes are worked out on demand from the parent's box, through neighbours
 * cached by link(); only the position is stored, by applyLayout. lastLocal_ and synced_ remember
 * the last position written, which is how a move from outside is told from the layout's own.
 * Setters therefore call applyLayout before changing a field, then lay out the whole branch.
 */
#include "engine/ui/ui_rect.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"

namespace engine {

void UiRect::awake() { applyLayout(); }

void UiRect::inspect(Inspector& in) {
    in.field("anchorMin", anchorMin);
    in.field("anchorMax", anchorMax);
    in.field("pivot", pivot);
    in.field("anchoredPosition", anchoredPosition);
    in.field("sizeDelta", sizeDelta);
}

const UiRect::Links& UiRect::link() const {
    const std::uint64_t v = Scene::structureVersion();
    // The cached raw pointers are used only while the structure version stands still; a new
    // version makes all of them be looked up again.
    if (links_.version == v) return links_;
    links_.version = v;
    GameObject* p = gameObject().parent();
    links_.parentRect = p ? p->getComponent<UiRect>() : nullptr;
    auto* parentCanvas = p ? p->getComponent<Canvas>() : nullptr;
    links_.parentRootCanvas = parentCanvas && parentCanvas->isRootCanvas() ? parentCanvas : nullptr;
    auto* own = getComponent<Canvas>();
    links_.ownRootCanvas = own && own->isRootCanvas() ? own : nullptr;
    links_.canvas = gameObject().getComponentInParent<Canvas>();
    return links_;
}

UiRect* UiRect::parentRect() const { return link().parentRect; }

Canvas* UiRect::canvas() const { return link().canvas; }

void UiRect::onTransformChanged() {
    // Only a new local position is the layout's business (rotation, scale and moves of the
    // parents are not); the layout's own writes match lastLocal_.
    if (synced_ && transform().localPosition().xy() == lastLocal_) return;
    Canvas::layoutChanged();
}

UiBox UiRect::parentBox() const {
    const Links& l = link();
    // A root canvas is a rectangle of its own size around its centre, with or without a UiRect.
    if (l.parentRootCanvas) {
        const Vec2 s = l.parentRootCanvas->size();
        return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    }
    // Without a parent rectangle the box is empty, so the anchors add nothing: the size is
    // sizeDelta and the reference point is the parent's origin.
    return l.parentRect ? l.parentRect->rect() : UiBox{};
}

Vec2 UiRect::size() const {
    if (Canvas* own = link().ownRootCanvas) return own->size();
    const UiBox pb = parentBox();
    // With a parent 400 wide, anchors 0.25 and 0.75 and sizeDelta 20, the width is 400 * 0.5 + 20
    // = 220.
    return {pb.width * (anchorMax.x - anchorMin.x) + sizeDelta.x, pb.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

UiBox UiRect::rect() const {
    const Vec2 s = size();
    // A root canvas is centred on its origin whatever its pivot says, matching what parentBox
    // gives its children.
    if (isCanvasRoot()) return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 UiRect::anchorReference() const {
    const UiBox pb = parentBox();
    const Vec2 aMin{pb.x + pb.width * anchorMin.x, pb.y + pb.height * anchorMin.y};
    const Vec2 aMax{pb.x + pb.width * anchorMax.x, pb.y + pb.height * anchorMax.y};
    // The pivot picks the point within the anchors' span: if that runs from -100 to 100, pivot 0
    // gives -100 and pivot 0.5 gives 0.
    return {aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
}

void UiRect::applyLayout() {
    if (isCanvasRoot()) return;
    Transform& t = transform();
    const Vec3 local = t.localPosition();
    const Vec2 ref = anchorReference();
    // Before the first layout there is no earlier write to compare with, so the starting local
    // position is replaced, not taken back.
    if (synced_ && local.xy() != lastLocal_) anchoredPosition = local.xy() - ref;  // moved from outside
    const Vec2 want = ref + anchoredPosition;
    // Stored before the write below, so that onTransformChanged finds a match and does not report
    // a layout change.
    lastLocal_ = want;
    synced_ = true;
    if (want != local.xy()) t.setLocalPosition({want, local.z});
}

void UiRect::layoutBelow(const GameObject& o) {
    for (GameObject* child : o.children()) {
        if (auto* r = child->getComponent<UiRect>()) r->applyLayout();
        // Goes on through children that have no UiRect, so elements deeper down are still reached.
        layoutBelow(*child);
    }
}

void UiRect::applyLayoutRecursive() {
    applyLayout();
    layoutBelow(gameObject());
}

void UiRect::setAnchors(Vec2 min, Vec2 max) {
    applyLayout();  // keep outside writes made so far
    anchorMin = min;
    anchorMax = max;
    applyLayoutRecursive();
}

void UiRect::setPivot(Vec2 p) {
    applyLayout();
    // anchoredPosition is kept, so the rectangle shifts: a pinned element 100 wide going from
    // pivot 0.5 to 0 moves 50 to the right.
    pivot = p;
    applyLayoutRecursive();
}

void UiRect::setAnchoredPosition(Vec2 p) {
    applyLayout();
    anchoredPosition = p;
    applyLayoutRecursive();
}

void UiRect::setSizeDelta(Vec2 s) {
    applyLayout();
    sizeDelta = s;
    applyLayoutRecursive();
}

void UiRect::setSize(Vec2 s) {
    const UiBox pb = parentBox();
    // The inverse of size(): for a width of 220 with an anchor span of 200, sizeDelta becomes 20.
    setSizeDelta({s.x - pb.width * (anchorMax.x - anchorMin.x), s.y - pb.height * (anchorMax.y - anchorMin.y)});
}

void UiRect::stretch(float left, float bottom, float right, float top) {
    applyLayout();
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    // The pivot's offset from its reference point, so the margins hold for any pivot.
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
    applyLayoutRecursive();
}

void UiRect::place(Vec2 anchor, Vec2 position, Vec2 s, Vec2 p) {
    applyLayout();
    anchorMin = anchorMax = anchor;
    pivot = p;
    anchoredPosition = position;
    sizeDelta = s;
    applyLayoutRecursive();
}

bool UiRect::screenToLocal(Vec2 screen, Vec2& local) const {
    const Transform& t = transform();
    const Vec3 s = t.lossyScale();
    // A flattened axis cannot be inverted; local is left untouched here.
    if (std::abs(s.x) < 1e-8f || std::abs(s.y) < 1e-8f) return false;
    local = t.inverseTransformPoint(screen);
    return std::isfinite(local.x) && std::isfinite(local.y);
}

Vec2 UiRect::localToScreen(Vec2 local) const { return transform().transformPoint(local); }

bool UiRect::containsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return screenToLocal(screen, local) && rect().contains(local);
}

std::array<Vec2, 4> UiRect::screenCorners() const {
    const UiBox r = rect();
    return {localToScreen({r.x, r.y}), localToScreen({r.x, r.y + r.height}),
            localToScreen({r.x + r.width, r.y + r.height}), localToScreen({r.x + r.width, r.y})};
}

Vec2 UiRect::screenCenter() const { return localToScreen(rect().center()); }

}  // namespace engine
