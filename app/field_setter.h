#pragma once
#include <string>

namespace engine {
class Component;
}

namespace app {

// Writes one inspectable field from its text form. Returns false (with a reason) when the
// component has no such field or the text does not fit the field's kind.
bool setField(engine::Component& component, const std::string& field, const std::string& value, std::string& error);

}  // namespace app
