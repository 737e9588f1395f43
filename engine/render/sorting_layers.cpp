/*
 * Maps layer names to sort values through one list shared by the whole program, which each call
 * searches from the front.
 */
#include "engine/render/sorting_layers.h"

#include <vector>

namespace engine {
namespace {

struct NamedLayer {
    std::string name;
    int value;
};

std::vector<NamedLayer>& layers() {
    // Built on first use, so a define() that runs during static initialisation already finds the
    // built-in names.
    static std::vector<NamedLayer> list{
        {"Background", -100}, {"Default", 0}, {"Foreground", 100}, {"Effects", 200}, {"Overlay", 300}};
    return list;
}

}  // namespace

void SortingLayers::define(std::string_view name, int value) {
    for (auto& l : layers())
        if (l.name == name) {
            l.value = value;
            return;
        }
    layers().push_back({std::string(name), value});
}

bool SortingLayers::lookup(std::string_view name, int& value) {
    for (const auto& l : layers())
        if (l.name == name) {
            value = l.value;
            return true;
        }
    return false;
}

int SortingLayers::value(std::string_view name) {
    int v = 0;
    lookup(name, v);
    return v;
}

std::string SortingLayers::nameOf(int value) {
    // Several names may share a value; the one listed first wins.
    for (const auto& l : layers())
        if (l.value == value) return l.name;
    return std::to_string(value);
}

}  // namespace engine
