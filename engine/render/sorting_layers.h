#pragma once
#include <string>
#include <string_view>

namespace engine {

// Named sorting layers. A renderer's sorting layer is an int whose value orders the layers (lower
// draws first); names map to values: "Background" -100, "Default" 0, "Foreground" 100,
// "Effects" 200, "Overlay" 300. Games may define more.
class SortingLayers {
public:
    static void define(std::string_view name, int value);
    // The value of a named layer; false (value untouched) for an unknown name.
    static bool lookup(std::string_view name, int& value);
    // The value of a named layer, or 0 ("Default") for an unknown name.
    static int value(std::string_view name);
    // The name of a layer value, or the number as text when it has no name.
    static std::string nameOf(int value);
};

}  // namespace engine
