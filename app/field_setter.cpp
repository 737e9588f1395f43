/*
 * Sets one component field from text by walking the component's own inspection. setField handles
 * "enabled" itself; for other names it passes a FieldAssigner to inspect(), whose callbacks
 * compare each reported name with the wanted one. The matching callback parses the text according
 * to the field's type and either writes through the reference or records an error. setField then
 * reads found() and error() to tell an unknown field from unsuitable text.
 */
#include "app/field_setter.h"

#include <charconv>
#include <cstring>
#include <sstream>
#include <vector>

#include "engine/core/component.h"

namespace app {
namespace {

// Brackets and commas become spaces, so "(1, 2)" is read as 1 then 2. The caller checks the count.
bool parseFloats(const std::string& text, std::vector<float>& out) {
    // Accepts "1.5", "1,2", "(1, 2, 3)" or "[1,2]".
    std::string cleaned;
    for (char c : text) cleaned += (c == ',' || c == '(' || c == ')' || c == '[' || c == ']') ? ' ' : c;
    std::istringstream in(cleaned);
    // The classic locale keeps the decimal point a dot whatever the global locale is.
    in.imbue(std::locale::classic());
    float v;
    while (in >> v) out.push_back(v);
    // Reading must stop at the end of the text, not at a bad character: "1,z" yields 1 but returns
    // false.
    return in.eof() && !out.empty();
}

// Holds references to the name and value strings, so it must not outlive them. A rejected value
// leaves the field as it was.
class FieldAssigner : public engine::Inspector {
public:
    FieldAssigner(const std::string& name, const std::string& value) : name_(name), value_(value) {}

    void field(const char* name, int& v) override {
        if (!matches(name)) return;
        int parsed = 0;
        auto [p, ec] = std::from_chars(value_.data(), value_.data() + value_.size(), parsed);
        // Requiring p at the end rejects "12x"; a number too large for int fails through ec.
        if (ec == std::errc{} && p == value_.data() + value_.size()) v = parsed;
        else error_ = "expects a whole number";
    }
    void boundedField(const char* name, int& v, int min, int max) override {
        if (!matches(name)) return;
        int parsed = 0;
        auto [p, ec] = std::from_chars(value_.data(), value_.data() + value_.size(), parsed);
        // Out-of-range values are refused, not clamped: with limits 0 to 10, "11" gives an error.
        if (ec == std::errc{} && p == value_.data() + value_.size() && parsed >= min && parsed <= max) v = parsed;
        else error_ = "expects a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    }
    void field(const char* name, float& v) override {
        if (!matches(name)) return;
        std::vector<float> f;
        if (parseFloats(value_, f) && f.size() == 1) v = f[0];
        else error_ = "expects a number";
    }
    void field(const char* name, bool& v) override {
        if (!matches(name)) return;
        if (value_ == "true" || value_ == "1") v = true;
        else if (value_ == "false" || value_ == "0") v = false;
        else error_ = "expects true or false";
    }
    void field(const char* name, std::string& v) override {
        if (matches(name)) v = value_;
    }
    void field(const char* name, engine::Vec2& v) override {
        if (!matches(name)) return;
        std::vector<float> f;
        if (parseFloats(value_, f) && f.size() == 2) v = {f[0], f[1]};
        else error_ = "expects x,y";
    }
    void field(const char* name, engine::Vec3& v) override {
        if (!matches(name)) return;
        std::vector<float> f;
        // Two numbers keep the current z: "4,5" turns (1,2,3) into (4,5,3).
        if (parseFloats(value_, f) && (f.size() == 3 || f.size() == 2)) v = {f[0], f[1], f.size() == 3 ? f[2] : v.z};
        else error_ = "expects x,y,z";
    }
    void field(const char* name, engine::Color& v) override {
        if (!matches(name)) return;
        std::vector<float> f;
        // Without a fourth number alpha becomes 1, not its previous value.
        if (parseFloats(value_, f) && (f.size() == 3 || f.size() == 4)) v = {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1};
        else error_ = "expects r,g,b[,a]";
    }
    void reference(const char* name, const engine::Object*) override {
        if (matches(name)) error_ = "is a reference and cannot be set from the command line";
    }

    bool found() const { return found_; }
    const std::string& error() const { return error_; }

private:
    // Claims the first field with the wanted name; later fields of that name are then ignored.
    bool matches(const char* name) {
        if (found_ || std::strcmp(name, name_.c_str()) != 0) return false;
        found_ = true;
        return true;
    }
    const std::string& name_;
    const std::string& value_;
    bool found_ = false;
    std::string error_;
};

}  // namespace

bool setField(engine::Component& component, const std::string& field, const std::string& value, std::string& error) {
    // Checked before inspection, so an inspected field also called "enabled" is not reached from
    // here.
    if (field == "enabled") {
        if (value != "true" && value != "false" && value != "1" && value != "0") {
            error = "enabled expects true or false";
            return false;
        }
        component.setEnabled(value == "true" || value == "1");
        return true;
    }
    FieldAssigner assigner(field, value);
    component.inspect(assigner);
    if (!assigner.found()) {
        error = std::string(component.typeName()) + " has no field '" + field + "'";
        return false;
    }
    if (!assigner.error().empty()) {
        // Joins the parts into text such as "Type.field expects a number, got 'abc'".
        error = std::string(component.typeName()) + "." + field + " " + assigner.error() + ", got '" + value + "'";
        return false;
    }
    return true;
}

}  // namespace app
