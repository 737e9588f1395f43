/*
 * Maps prop type names to the functions that check and build them. A registered stunt prop is
 * tried first, and only a name missing from the table goes on to ArenaBuilder; if that does not
 * know it either, the error lists the usable names. The table fills itself on first access, so
 * callers need no set-up call.
 */
#include "game/stunt/stunt_props.h"

#include <algorithm>
#include <map>

#include "game/arena/arena_builder.h"

namespace game {

namespace {

struct Entry {
    StuntProps::Builder build;
    StuntProps::Check check;
};

std::map<std::string, Entry>& registry() {
    static std::map<std::string, Entry> entries;
    static bool installing = false;
    if (!installing) {
        installing = true;  // stays set: the registrations re-enter this function
        installStuntProps();
    }
    return entries;
}

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

}  // namespace

void StuntProps::registerProp(std::string type, Builder builder, Check check) {
    // Registering a type again replaces its earlier entry.
    registry()[std::move(type)] = Entry{std::move(builder), std::move(check)};
}

void StuntProps::check(const std::string& type, const DataNode& params) {
    auto it = registry().find(type);
    if (it != registry().end()) {
        // The check is optional: a prop registered with an empty one passes here without its
        // parameters being looked at.
        if (it->second.check) it->second.check(params);
        return;
    }
    if (!ArenaBuilder::checkHazard(type, params)) params.fail("type", "\"" + type + "\" is not one of " + joined(types()));
}

void StuntProps::build(const std::string& type, engine::GameObject& slot, const DataNode& params) {
    auto it = registry().find(type);
    if (it != registry().end()) {
        it->second.build(slot, params);
        return;
    }
    if (!ArenaBuilder::buildHazard(type, slot, params)) params.fail("type", "\"" + type + "\" is not one of " + joined(types()));
}

std::vector<std::string> StuntProps::types() {
    std::vector<std::string> names = ArenaBuilder::hazardTypes();
    for (const auto& [name, entry] : registry()) names.push_back(name);
    std::sort(names.begin(), names.end());
    // A name can come from both sources, and unique() removes only neighbouring duplicates, so the
    // sort has to come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace game
