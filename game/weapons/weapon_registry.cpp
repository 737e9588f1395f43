#include "game/weapons/weapon_registry.h"

#include <map>

#include "game/weapons/grappin.h"
#include "game/weapons/hache.h"
#include "game/weapons/hammer.h"
#include "game/weapons/katana.h"
#include "game/weapons/knife.h"
#include "game/weapons/faux.h"
#include "game/weapons/lance.h"
#include "game/weapons/lancier.h"
#include "game/weapons/lightsab.h"
#include "game/weapons/pinceau.h"
#include "game/weapons/portal_gun.h"
#include "game/weapons/sci.h"
#include "game/weapons/sword.h"

namespace game {

namespace {

struct Tables {
    std::map<std::string, WeaponRegistry::Attach, std::less<>> weapons;
    std::map<std::string, WeaponRegistry::AttachSpare, std::less<>> spares;
};

Tables& storage() {
    static Tables t;
    return t;
}

// Every behaviour file fills its own entries, once, before the first look-up.
const Tables& tables() {
    static const bool filled = [] {
        Sword::addToWeapons();
        Hammer::addToWeapons();
        grappin::addToWeapons();
        PortalGun::addToWeapons();
        Pinceau::addToWeapons();
        Knife::addToWeapons();
        katana::addToWeapons();
        Faux::addToWeapons();
        SCi::addToWeapons();
        Hache::addToWeapons();
        Lance::addToWeapons();
        Lancier::addToWeapons();
        lightsab::addToWeapons();
        return true;
    }();
    (void)filled;
    return storage();
}

}  // namespace

void WeaponRegistry::add(std::string name, Attach attach) { storage().weapons[std::move(name)] = attach; }

void WeaponRegistry::addSpare(std::string name, AttachSpare attach) { storage().spares[std::move(name)] = attach; }

WeaponRegistry::Attach WeaponRegistry::find(std::string_view name) {
    const auto& w = tables().weapons;
    auto it = w.find(name);
    return it == w.end() ? nullptr : it->second;
}

WeaponRegistry::AttachSpare WeaponRegistry::findSpare(std::string_view name) {
    const auto& s = tables().spares;
    auto it = s.find(name);
    return it == s.end() ? nullptr : it->second;
}

std::string WeaponRegistry::names() {
    std::string out;
    for (const auto& [name, attach] : tables().weapons) out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace game
