#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_rect.h"

namespace engine {

void Canvas::awake() { refresh(); }

void Canvas::inspect(Inspector& in) {
    in.field("referenceResolution", referenceResolution);
    in.field("matchWidthOrHeight", matchWidthOrHeight);
    in.field("sortingOrder", sortingOrder);
}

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

Vec2 Canvas::canvasToScreen(Vec2 p) const {
    const ScreenRect a = screenArea();
    const float s = scaleFactor();
    return {a.x + p.x * s, a.y + p.y * s};
}

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject().parent();
    return !p || !p->getComponentInParent<Canvas>();
}

void Canvas::refresh() {
    if (!isRootCanvas()) return;
    const ScreenRect a = screenArea();
    const float s = scaleFactor();
    Transform& t = transform();
    const Vec3 centre{a.x + a.width * 0.5f, a.y + a.height * 0.5f, t.localPosition().z};
    if (t.localPosition() != centre) t.setLocalPosition(centre);
    if (t.localScale() != Vec3{s, s, 1}) t.setLocalScale({s, s, 1});
    if (t.localRotation() != 0) t.setLocalRotation(0);
    UiRect::layoutBelow(gameObject());
}

std::vector<Canvas*> Canvas::rootCanvases() {
    std::vector<Canvas*> out;
    Scene* scene = Scene::current();
    if (!scene) return out;
    for (Canvas* c : scene->findObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas() && !c->isDestroyPending()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->serial() < b->serial();
    });
    return out;
}

namespace {
void collect(const GameObject& o, std::vector<UiGraphic*>& out) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<UiGraphic*>(c.get()); g && g->isActiveAndEnabled() && !g->isDestroyPending())
            out.push_back(g);
    for (const GameObject* child : o.children()) collect(*child, out);
}
}  // namespace

void Canvas::collectGraphics(std::vector<UiGraphic*>& out) const { collect(gameObject(), out); }

}  // namespace engine
