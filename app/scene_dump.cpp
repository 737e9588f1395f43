/*
 * Writes a scene as one JSON record: its name, step and time, then a flat list of objects.
 * dumpScene starts dumpObject at the roots, and it appends an object before descending into its
 * children, so parents precede children. Component fields come from inspect, which calls back into
 * JsonFieldWriter. The ordered JSON type keeps keys in the order they were added.
 */
#include "app/scene_dump.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace app {
namespace {

using json = nlohmann::ordered_json;

// Non-finite floats have no JSON form; they are written as null.
json number(float v) { return std::isfinite(v) ? json(v) : json(nullptr); }

// Keeps a reference to out, so that object must outlive the writer. The fields arrive as non-const
// references but are only read.
class JsonFieldWriter : public engine::Inspector {
public:
    explicit JsonFieldWriter(json& out) : out_(out) {}
    void field(const char* name, int& v) override { out_[name] = v; }
    void field(const char* name, float& v) override { out_[name] = number(v); }
    void field(const char* name, bool& v) override { out_[name] = v; }
    void field(const char* name, std::string& v) override { out_[name] = v; }
    void field(const char* name, engine::Vec2& v) override { out_[name] = {number(v.x), number(v.y)}; }
    void field(const char* name, engine::Vec3& v) override { out_[name] = {number(v.x), number(v.y), number(v.z)}; }
    void field(const char* name, engine::Color& v) override {
        out_[name] = {number(v.r), number(v.g), number(v.b), number(v.a)};
    }
    void reference(const char* name, const engine::Object* target) override {
        // An object is written as its path, a component as the path, a colon and its type name. A
        // null target fails both casts and becomes null.
        if (auto* o = dynamic_cast<const engine::GameObject*>(target)) out_[name] = o->path();
        else if (auto* c = dynamic_cast<const engine::Component*>(target))
            out_[name] = c->gameObject().path() + ":" + c->typeName();
        else out_[name] = nullptr;
    }

private:
    json& out_;
};

void dumpObject(const engine::GameObject& o, json& list) {
    json entry;
    entry["path"] = o.path();
    entry["name"] = o.name();
    entry["tag"] = o.tag();
    entry["layer"] = o.layer();
    entry["active"] = o.activeInHierarchy();
    entry["activeSelf"] = o.activeSelf();
    const auto& t = o.transform();
    const auto p = t.position();
    const auto s = t.lossyScale();
    entry["position"] = {number(p.x), number(p.y), number(p.z)};
    entry["rotation"] = number(t.rotation());
    entry["scale"] = {number(s.x), number(s.y), number(s.z)};
    // Starts as an object so that having no components gives {} and not null.
    json comps = json::object();
    for (const auto& c : o.components()) {
        if (c->isDestroyPending()) continue;
        std::string key = c->typeName();
        // Keys must be unique or a later component would replace an earlier one. A third component
        // of type Foo finds Foo and Foo (2) taken and becomes Foo (3).
        for (int n = 2; comps.contains(key); ++n) key = std::string(c->typeName()) + " (" + std::to_string(n) + ")";
        json fields = json::object();
        JsonFieldWriter writer(fields);
        fields["enabled"] = c->enabled();
        c->inspect(writer);
        comps[key] = std::move(fields);
    }
    entry["components"] = std::move(comps);
    list.push_back(std::move(entry));
    for (const auto* child : o.children()) dumpObject(*child, list);
}

}  // namespace

json dumpScene(const engine::Scene& scene, const std::string& sceneName, long step, double time) {
    json out;
    out["scene"] = sceneName;
    out["step"] = step;
    out["time"] = time;
    json objects = json::array();
    for (const auto* root : scene.roots())
        if (!root->isDestroyPending()) dumpObject(*root, objects);
    out["objects"] = std::move(objects);
    return out;
}

}  // namespace app
