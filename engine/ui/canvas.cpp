/*
 * Keeps a root canvas placed over the game's screen area and lays out the tree below it. Refresh
 * writes the canvas's transform, brings a flattened copy of the tree up to date, and applies
 * layout only if the placement, area, tree or layout epoch differs from the last pass. The node
 * and graphic lists are caches keyed by Scene::structureVersion, built in drawing order.
 * File-level state holds the enabled canvases, the sorted list of roots and a layout epoch shared
 * by all canvases.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_mask.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void Canvas::awake() { refresh(); }

void Canvas::inspect(Inspector& in) {
    in.field("referenceResolution", referenceResolution);
    in.field("matchWidthOrHeight", matchWidthOrHeight);
    in.field("sortingOrder", sortingOrder);
}

// Blends the two ratios as logarithms, so a doubled width and a halved height cancel out at match
// 0.5. For reference 1280x720 and screen 1920x720 at 0.5, the ratios 1.5 and 1 give the square
// root of 1.5, about 1.22. A size that is zero or negative returns 1, which keeps the logarithms
// finite and the divisions by the scale in size and screenToCanvas defined.
float Canvas::scaleFor(Vec2 screen, Vec2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float logW = std::log2(screen.x / reference.x);
    const float logH = std::log2(screen.y / reference.y);
    return std::exp2(math::lerp(logW, logH, math::clamp01(match)));
}

ScreenRect Canvas::screenArea() const { return Camera::gameArea(); }

float Canvas::scaleFactor() const {
    const ScreenRect a = screenArea();
    return scaleFor({a.width, a.height}, referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::size() const {
    const ScreenRect a = screenArea();
    const float s = scaleFactor();
    return {a.width / s, a.height / s};
}

Vec2 Canvas::screenToCanvas(Vec2 screen) const {
    const ScreenRect a = screenArea();
    const float s = scaleFactor();
    return {(screen.x - a.x) / s, (screen.y - a.y) / s};
}

// The inverse of screenToCanvas: scale first, then add the area's corner, because the area need
// not start at pixel 0.
Vec2 Canvas::canvasToScreen(Vec2 p) const {
    const ScreenRect a = screenArea();
    const float s = scaleFactor();
    return {a.x + p.x * s, a.y + p.y * s};
}

namespace {

// These are plain pointers that own nothing; onDisable has to remove a canvas before it goes away.
std::vector<Canvas*> gEnabled;  // enabled canvases of every scene
std::vector<Canvas*> gRoots;    // the last answer of rootCanvases
bool gEnabledChanged = true;
const Scene* gRootsScene = nullptr;
std::uint64_t gRootsVersion = 0;
// Starts at 1 while a canvas's laidOutEpoch_ starts at 0, so the first refresh of a root canvas
// lays out whatever the other conditions say.
std::uint64_t gLayoutEpoch = 1;

// The serial breaks ties, so canvases with equal sortingOrder keep one fixed order from call to
// call.
bool drawsBelow(const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->serial() < b->serial();
}

}  // namespace

void Canvas::onEnable() {
    gEnabled.push_back(this);
    gEnabledChanged = true;
}

void Canvas::onDisable() {
    std::erase(gEnabled, this);
    gEnabledChanged = true;
}

void Canvas::layoutChanged() { ++gLayoutEpoch; }

bool Canvas::isRootCanvas() const {
    const std::uint64_t v = Scene::structureVersion();
    if (rootVersion_ != v) {
        rootVersion_ = v;
        // The search starts at the parent so that the canvas does not find itself.
        GameObject* p = gameObject().parent();
        isRoot_ = !p || !p->getComponentInParent<Canvas>();
    }
    return isRoot_;
}

void Canvas::refresh() {
    if (!isRootCanvas()) return;
    const ScreenRect a = screenArea();
    const float s = scaleFactor();
    Transform& t = transform();
    // The position is the middle of the area, not its corner; z is carried over, so a depth set
    // elsewhere survives.
    const Vec3 centre{a.x + a.width * 0.5f, a.y + a.height * 0.5f, t.localPosition().z};
    bool placed = false;
    // Each part is compared before it is written, so an unchanged canvas causes no transform
    // writes and leaves placed false, which lets the early return below take effect.
    if (t.localPosition() != centre) {
        t.setLocalPosition(centre);
        placed = true;
    }
    if (t.localScale() != Vec3{s, s, 1}) {
        t.setLocalScale({s, s, 1});
        placed = true;
    }
    if (t.localRotation() != 0) {
        t.setLocalRotation(0);
        placed = true;
    }
    // Has to run before the comparison below, which reads treeVersion_. The layout loop then
    // starts at node 1, because node 0 is the canvas's own object and was placed above.
    syncTree();
    if (!placed && a == laidOutArea_ && laidOutTree_ == treeVersion_ && laidOutEpoch_ == gLayoutEpoch) return;
    // Depth first, so every element sees its parent's final rectangle.
    for (std::size_t i = 1; i < nodes_.size(); ++i)
        if (UiRect* r = nodes_[i].rect) r->applyLayout();
    laidOutArea_ = a;
    laidOutTree_ = treeVersion_;
    // Read after the loop, so layoutChanged calls made during this canvas's own layout do not
    // trigger another pass for it.
    laidOutEpoch_ = gLayoutEpoch;
}

// Returns a reference to one shared list that a later call may rebuild or reorder. With no current
// scene the list is empty. The insertion sort runs on each call and takes a single pass when the
// order already holds.
const std::vector<Canvas*>& Canvas::rootCanvases() {
    const Scene* scene = Scene::current();
    if (gEnabledChanged || gRootsScene != scene || gRootsVersion != Scene::structureVersion()) {
        gRoots.clear();
        for (Canvas* c : gEnabled)
            if (scene && &c->scene() == scene && c->isActiveAndEnabled() && !c->isDestroyPending() && c->isRootCanvas())
                gRoots.push_back(c);
        gEnabledChanged = false;
        gRootsScene = scene;
        gRootsVersion = Scene::structureVersion();
    }
    // Sorting orders may change at any time; the list is short and almost always in order already.
    for (std::size_t i = 1; i < gRoots.size(); ++i)
        for (std::size_t j = i; j > 0 && drawsBelow(gRoots[j], gRoots[j - 1]); --j) std::swap(gRoots[j], gRoots[j - 1]);
    return gRoots;
}

void Canvas::syncTree() const {
    const std::uint64_t v = Scene::structureVersion();
    if (treeVersion_ == v) return;
    treeVersion_ = v;
    nodes_.clear();
    graphics_.clear();
    addNode(gameObject(), -1);
}

// Appends the object before its children, so a parent's index is lower than its children's. A
// canvas with children A and C, where A has child B, gives canvas 0, A 1, B 2, C 3 with parents
// -1, 0, 1, 0. Parents are stored as indices because the vector may reallocate while the recursion
// appends to it.
void Canvas::addNode(GameObject& o, int parent) const {
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back({&o, o.getComponent<UiRect>(), o.getComponent<UiMask>(), parent});
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && !g->isDestroyPending()) graphics_.push_back({g, index});
    for (GameObject* child : o.children()) addNode(*child, index);
}

const std::vector<Canvas::Node>& Canvas::nodes() const {
    syncTree();
    return nodes_;
}

const std::vector<Canvas::Drawn>& Canvas::graphics() const {
    syncTree();
    return graphics_;
}

// Appends to out without clearing it. The cached list also holds inactive graphics, so activity is
// tested here on each call.
void Canvas::collectGraphics(std::vector<UiGraphic*>& out) const {
    syncTree();
    for (const Drawn& d : graphics_)
        if (nodes_[static_cast<std::size_t>(d.node)].object->activeInHierarchy() && d.graphic->isActiveAndEnabled())
            out.push_back(d.graphic);
}

}  // namespace engine
