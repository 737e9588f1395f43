/*
 * Keeps weapon builders in one table keyed by class name; find() and names() run
 * installWeaponBehaviours() before they read it, add() does not, and adding a name again replaces
 * its builder.
 */
#include "game/weapons/weapon_registry.h"

#include <algorithm>
#include <map>

namespace game {

namespace {

std::map<std::string, WeaponRegistry::Builder, std::less<>>& table() {
    // Built on first use, so add() finds a ready map however early it is called.
    static std::map<std::string, WeaponRegistry::Builder, std::less<>> builders;
    return builders;
}

}  // namespace

void WeaponRegistry::add(std::string_view name, Builder builder) { table()[std::string(name)] = builder; }

WeaponRegistry::Builder WeaponRegistry::find(std::string_view name) {
    installWeaponBehaviours();
    const auto it = table().find(name);
    return it == table().end() ? nullptr : it->second;
}

std::vector<std::string> WeaponRegistry::names() {
    installWeaponBehaviours();
    std::vector<std::string> out;
    for (const auto& [name, builder] : table()) out.push_back(name);
    return out;
}

}  // namespace game
