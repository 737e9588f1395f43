/*
 * Keeps one process-wide list of enabled renderers, joined on enable and left on disable, and
 * passes sorting-layer names and inspected fields through.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <vector>

#include "engine/render/sorting_layers.h"

namespace engine {
namespace {
std::vector<Renderer*>& registry() {
    // Created on first use, so it is ready whichever static object asks first.
    static std::vector<Renderer*> list;
    return list;
}
}  // namespace

const std::vector<Renderer*>& Renderer::enabledRenderers() { return registry(); }

void Renderer::onEnable() { registry().push_back(this); }
void Renderer::onDisable() { std::erase(registry(), this); }

void Renderer::setSortingLayerName(const std::string& name) { SortingLayers::lookup(name, sortingLayer); }
std::string Renderer::sortingLayerName() const { return SortingLayers::nameOf(sortingLayer); }

void Renderer::inspect(Inspector& in) {
    in.field("color", color);
    in.field("sortingLayer", sortingLayer);
    in.field("sortingOrder", sortingOrder);
}

}  // namespace engine
